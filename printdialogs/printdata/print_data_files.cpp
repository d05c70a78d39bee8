/*
 * Finds one kind's print-data documents in a folder and reads the JPEG thumbnail a document stores
 * behind its header. A file is listed when its name ends exactly with the kind's extension, is
 * more than the extension, and its leading bytes match the kind's magic once complemented. The
 * list is sorted by path ignoring case and gives each document's title and modification day.
 * PrintDataPath builds the path that the list's delete and rename act on. ReadPrintDataThumbnail
 * seeks to the offset thumbnailLengthOffset computes and validates the stored length before
 * reading.
 */
#include "printdialogs/printdata/print_data_files.h"

#include "base/binary_document.h"
#include "base/little_endian.h"
#include "layoutobjects/imaging/jpeg_image.h"
#include "printdialogs/printdata/print_data_kind.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// Reads exactly as many bytes as the magic has. A shorter file fails. The bytes read are
// complemented before the comparison, so the file holds each magic byte complemented.
bool startsWithMagic(const QString& path, std::string_view magic) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(static_cast<qint64>(magic.size()));
    return static_cast<std::size_t>(head.size()) == magic.size() &&
           complementBytes(std::string_view(head.constData(), magic.size())) == magic;
}

} // namespace

std::vector<TPrintDataEntry> ListPrintDataFiles(const QString& folder, TPrintDataKind kind) {
    const QString extension = QString::fromLatin1(printDataKindInfo(kind).Extension);
    // Hidden and system files are listed too.
    QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    // The extension is matched exactly: the dialogs open and rename folder + title + extension.
    files.erase(std::remove_if(files.begin(), files.end(),
                               [&](const QFileInfo& file) {
                                   // A file named only the extension would give an empty title, so
                                   // it is dropped.
                                   return !file.fileName().endsWith(extension, Qt::CaseSensitive) ||
                                          file.fileName().size() == extension.size();
                               }),
                files.end());
    // Files share one folder, so ordering by path amounts to ordering by file name without regard
    // to case.
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.filePath().compare(b.filePath(), Qt::CaseInsensitive) < 0;
    });
    std::vector<TPrintDataEntry> entries;
    for (const QFileInfo& file : files) {
        // The magic is checked per file after sorting; files that fail it are skipped without
        // changing the order of the rest.
        if (!startsWithMagic(file.filePath(), printDataKindInfo(kind).Magic))
            continue;
        entries.push_back({file.fileName().chopped(extension.size()),
                           file.lastModified().toString(QStringLiteral("yyyy/MM/dd"))});
    }
    return entries;
}

QString PrintDataPath(const QString& folder, const QString& title, TPrintDataKind kind) {
    // Plain concatenation: the folder must already end with a separator, as printDataFolder's
    // folders do.
    return folder + title + QString::fromLatin1(printDataKindInfo(kind).Extension);
}

std::optional<QImage> ReadPrintDataThumbnail(const QString& path, TPrintDataKind kind) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(thumbnailLengthOffset(kind)))
        return std::nullopt;
    const QByteArray field = file.read(4);
    const std::optional<std::int32_t> length =
        LittleEndianReader(
            std::string_view(field.constData(), static_cast<std::size_t>(field.size())))
            .readInt32();
    // The length is checked against what remains in the file before any read, so an absurd length
    // allocates nothing.
    if (!length || *length < 0 || *length > file.size() - file.pos())
        return std::nullopt;
    const QByteArray bytes = file.read(*length);
    // A short read, for instance from a file truncated meanwhile, gives no thumbnail.
    if (bytes.size() != *length)
        return std::nullopt;
    std::optional<TJpegImage> picture = TJpegImage::fromData(bytes);
    if (!picture)
        return std::nullopt;
    return picture->picture();
}
