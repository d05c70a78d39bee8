/*
 * Holds the steps of the mark export apart from its window: collecting entries from address
 * records, the messages, binding the two libraries and writing the marks. Writing first goes into
 * a temporary file, which the mark library fills by name; when appending, the old file's contents
 * are copied in first. The real file is replaced with that copy only after at least one mark was
 * saved.
 */
#include "links/maps/mark_export_rules.h"

#include "base/cp932_codec.h"
#include "base/file_replace.h"
#include "common/app/app_message_box.h"
#include "common/codecs/text_codecs.h"
#include "common/data/address_record_mapper.h"
#include "common/data/record_service.h"
#include "links/maps/views/atlas_mate_libraries.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// PrivCorp set picks the person's name, converted from its wide form to the ANSI label; otherwise
// the organisation's name goes in as stored.
AnsiString markLabel(const TAddressRecord& record) {
    if (record.PrivCorp)
        return toAnsi(DecodeWideText(record.NameKanji.text()));
    return record.CorpKanji.text();
}

// The file the map library writes the marks into: the old marks when appending, nothing
// otherwise. False when it cannot be made.
bool startCopy(QTemporaryFile& copy, const QString& FileName, bool Append) {
    if (!copy.open())
        return false;
    QFile old(FileName);
    // A missing old file is not an error when appending; the copy then starts empty, as it always
    // does when replacing.
    if (Append && old.exists() && !(old.open(QIODevice::ReadOnly) && copyDeviceContents(old, copy)))
        return false;
    // The copy is closed so the library can open it by name, and a close error counts as failure.
    copy.close();
    return copy.error() == QFileDevice::NoError;
}

} // namespace

std::vector<TMarkEntry> CollectMarkEntries(Table& AdrsTable,
                                           const std::vector<std::int32_t>& RecNos) {
    TRecordService records(AdrsTable);
    std::vector<TMarkEntry> entries;
    for (const std::int32_t recNo : RecNos) {
        records.Find(recNo, [&entries](TableCursor& cursor) {
            const TAddressRecord record = ReadAddressRecord(cursor);
            // A zero or negative coordinate leaves the record out.
            if (record.Latitude > 0 && record.Longitude > 0)
                entries.push_back({record.Latitude, record.Longitude, markLabel(record)});
        });
    }
    return entries;
}

QString NoMarkEntriesMessage(TDataSelect Mode) {
    const QString tail = QStringLiteral("  \r\n地図情報を持つデータがありませんでした  ");
    switch (Mode) {
    case TDataSelect::NumericRange:
        return QStringLiteral("指定した範囲のデータの中には") + tail;
    case TDataSelect::AllRows:
        return QStringLiteral("一覧に表示されているデータの中には") + tail;
    case TDataSelect::SelectedRows:
        // Selected rows, and any value not listed, fall through to the selection's text.
        break;
    }
    return QStringLiteral("一覧で選択したデータの中には") + tail;
}

QString ConfirmMarkExportMessage(std::size_t EntryCount) {
    return QStringLiteral("地図情報を持つ ") + QString::number(EntryCount) +
           QStringLiteral(
               " 件のデータを  \r\nマークファイルとして出力します  \r\nよろしいですか？  ");
}

QString MarkExportDoneMessage(int RowCount, int WrittenCount) {
    return QStringLiteral("マークファイルの出力が完了しました  \r\n\r\n対象件数 : ") +
           QString::number(RowCount) + QStringLiteral(" 件  \r\n出力件数 : ") +
           QString::number(WrittenCount) + QStringLiteral(" 件  ");
}

std::int32_t BindMarkLibraries(AtlasMateLibraries& Libraries) {
    for (const auto bind :
         {&AtlasMateLibraries::LoadAtlasLibrary, &AtlasMateLibraries::LoadMarkLibrary}) {
        const std::int32_t result = (Libraries.*bind)();
        // Only a missing file needs a message here; Load has already shown the other failures.
        if (result == MapLibraryResult::FileMissing)
            Libraries.ShowMessage(MessageBoxFlags::Information, AtlasMateNotInstalledMessage);
        if (result != LibraryResult::Loaded)
            return result;
    }
    return LibraryResult::Loaded;
}

int WriteMarkFile(AtlasMateLibraries& Libraries, const QString& FileName, bool Append,
                  const std::vector<TMarkEntry>& Entries, const std::function<void()>& Progress) {
    QTemporaryFile copy;
    if (!startCopy(copy, FileName, Append))
        return 0;
    int written = 0;
    for (const TMarkEntry& entry : Entries) {
        const auto mesh = Libraries.MeshFromPosition(entry.Latitude, entry.Longitude);
        // A position that maps to no mesh, or a failed save, skips the entry, but the progress
        // still advances.
        if (mesh && Libraries.SaveMark(copy.fileName(), *mesh, entry.Label))
            ++written;
        if (Progress)
            Progress();
    }
    // Nothing is replaced: QTemporaryFile's destructor removes the copy and the old file stays as
    // it was.
    if (written == 0)
        return 0;
    QFile marks(copy.fileName());
    const bool replaced = replaceFileWhole(FileName, false, [&marks](QIODevice& file) {
        return marks.open(QIODevice::ReadOnly) && copyDeviceContents(marks, file);
    });
    // A failed replace answers 0 even though marks went into the copy.
    return replaced ? written : 0;
}

TOutputFileChoice MarkFileChoice() {
    TOutputFileChoice choice;
    choice.Filter = QStringLiteral("マークファイル (*.mri)|*.mri|すべてのファイル (*.*)|*.*");
    choice.DefaultName = QStringLiteral("Mark01.mri");
    choice.Extend = [](const QString& Name, int) {
        // Example: "Mark01" becomes "Mark01.mri", while "Mark01.txt" is kept as chosen.
        return QFileInfo(Name).suffix().isEmpty() ? Name + QStringLiteral(".mri") : Name;
    };
    return choice;
}
