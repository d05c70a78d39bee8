#include "exchange/import/import_held_copies_rules.h"

#include "base/cp932_codec.h"
#include "common/app/folder_helpers.h"
#include "common/app/program_state.h"
#include "exchange/backup/backup_layout.h"
#include "exchange/backup/file_set_copy.h"
#include "exchange/backup/held_safety_copies.h"
#include "exchange/backup/safety_folder_marks.h"
#include "exchange/import/import_engine.h"
#include "exchange/maintenance/maintenance_steps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <algorithm>
#include <map>

namespace {

struct KnownBook {
    QString Name;
    bool Deleted = false;
};

// The book a copy was made of, among the books of the data folder: the one that carries its
// identity, whatever it is called now. A book deleted since, even one made again under the same
// name, is none of them.
KnownBook bookOf(const ProgramState& state, const std::map<QString, BookIdentity>& identities,
                 const SafetyCopyRun& run) {
    for (const auto& [folder, identity] : identities) {
        if (run.BookId.isEmpty() || identity.Id != run.BookId)
            continue;
        for (const AddressBookEntry& entry : state.AddressBooks) {
            if (toWide(entry.Folder) == folder)
                return {toWide(entry.Name), false};
        }
    }
    return {run.BookName, true};
}

// Whether the entry was made after the time, as far as the file system tells: a book folder made
// after an earlier version marked a copy is not the book copied, whatever its name.
bool madeAfter(const QString& path, const struct timespec& time) {
    struct statx status {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW, STATX_BTIME,
                &status) != 0 ||
        !(status.stx_mask & STATX_BTIME))
        return false;
    return status.stx_btime.tv_sec > time.tv_sec ||
           (status.stx_btime.tv_sec == time.tv_sec && status.stx_btime.tv_nsec > time.tv_nsec);
}

// The identity of the book an earlier version's copy named, as the book bears it now: the live
// book of that name whose folder stood when the copy was marked, given an identity when it has
// none; else an identity no book carries, so that the copy is shown, and comes back, as a deleted
// book's.
QString legacyBookId(const ProgramState& state, const QString& bookName,
                     const struct timespec& marked) {
    const QStringList folders = LiveBookFolders(state);
    for (const AddressBookEntry& entry : state.AddressBooks) {
        const QString folder = BookFolderPath(state, entry);
        if (entry.State == AddressBookEntry::DeletePending ||
            BackupBookName(entry).compare(bookName, Qt::CaseInsensitive) != 0 ||
            madeAfter(withoutTrailingSlash(folder), marked))
            continue;
        const std::map<QString, BookIdentity> identities =
            BookIdentitiesIn(state.AdrsFolder, folders);
        if (const auto known = identities.find(toWide(entry.Folder)); known != identities.end())
            return known->second.Id;
        const BookIdentity made{NewBookId(), 0};
        if (WriteBookIdentity(folder, made))
            return made.Id;
    }
    return NewBookId();
}

// A copy that an earlier version of the program held by the book's name alone is held on as a
// run of its own, earlier than every run counted on its book. The mark goes only once the hold is
// written, and a record left by an adoption that could not be held is held on its own.
void adoptLegacyHold(const ProgramState& state, const QString& folder) {
    const QString path = state.DataFolder + folder;
    const QString mark = path + QString::fromLatin1(LegacyHoldFile);
    struct stat marked {};
    if (QFileInfo(withoutTrailingSlash(path)).isSymLink() || !IsPlainFile(mark) ||
        ::lstat(QFile::encodeName(mark).constData(), &marked) != 0)
        return;
    std::optional<SafetyCopyRun> run = ReadSafetyCopyRun(path);
    if (!run) {
        const QString bookName = CopiedBookFolder(path);
        if (bookName.isEmpty())
            return;
        run = SafetyCopyRun{NewBookId(), legacyBookId(state, bookName, marked.st_mtim), bookName,
                            QFileInfo(mark).lastModified(), 0};
        if (!WriteSafetyCopyRun(path, *run))
            return;
    }
    if (HoldCopy(state.DataFolder, folder, *run))
        QFile::remove(mark);
}

bool isImportsOwn(const ProgramState& state, int number) {
    const QString path = state.DataFolder + ImportSafetyFolderName(number);
    // The first folder is the import's whatever it holds; the others are taken only where
    // nothing of the user's stands.
    return number == 1 || IsOwnSafetyFolder(path);
}

// What follows a deleted book's name.
QString deletedMark(const HeldImportSafetyCopy& copy) {
    return copy.BookDeleted ? QString::fromUtf8(DeletedBookMark) : QString();
}

// The held copies, one a line.
QString heldCopyLines(const std::vector<HeldImportSafetyCopy>& held) {
    QString lines;
    for (const HeldImportSafetyCopy& copy : held)
        lines += HeldCopyLine(copy) + QStringLiteral("\r\n");
    return lines;
}

bool anyBookTwice(const std::vector<HeldImportSafetyCopy>& held) {
    std::map<QString, int> copies;
    for (const HeldImportSafetyCopy& copy : held) {
        if (!copy.BookDeleted && ++copies[copy.Book] > 1)
            return true;
    }
    return false;
}

bool anyDeleted(const std::vector<HeldImportSafetyCopy>& held) {
    return std::any_of(held.begin(), held.end(),
                       [](const HeldImportSafetyCopy& copy) { return copy.BookDeleted; });
}

// What restoring the copies undoes, and what becomes of a deleted book's.
QString restoreNotes(const ImportSafetyFolderChoice& choice) {
    const std::vector<HeldImportSafetyCopy>& held = choice.Held;
    QString text;
    if (choice.ListDamaged)
        text += QStringLiteral("取り込み前のデータの一覧（%1）を読めなかったため  \r\n"
                               "復元が必要かもしれないデータをすべて残しています  \r\n")
                    .arg(QString::fromLatin1(HeldCopiesFile));
    if (anyBookTwice(held))
        text +=
            QStringLiteral("同じアドレス帳のデータが複数あるときは  \r\n"
                           "古いデータから復元するとその後の取り込みもすべて元に戻ります  \r\n");
    if (anyDeleted(held))
        text += QStringLiteral("削除したアドレス帳のデータは  \r\n"
                               "復元すると新しいアドレス帳として戻ります  \r\n");
    return text;
}

} // namespace

QString ImportSafetyFolderName(int number) {
    const QString first = QString::fromLatin1(ImportSafetyFolder);
    return number == 1 ? first : first.chopped(1) + QString::number(number) + QLatin1Char('/');
}

QStringList LiveBookFolders(const ProgramState& state) {
    QStringList folders;
    for (const AddressBookEntry& entry : state.AddressBooks) {
        if (entry.State != AddressBookEntry::DeletePending)
            folders << toWide(entry.Folder);
    }
    return folders;
}

void AdoptLegacyHolds(const ProgramState& state) {
    for (int number = 1; number <= ImportSafetyFoldersMax; ++number) {
        if (isImportsOwn(state, number))
            adoptLegacyHold(state, ImportSafetyFolderName(number));
    }
}

ImportSafetyFolderChoice ChooseImportSafetyFolder(const ProgramState& state) {
    AdoptLegacyHolds(state);
    std::vector<QString> heldFolders;
    ImportSafetyFolderChoice choice;
    const HeldCopiesNow held = ReadHeldCopies(state.DataFolder);
    choice.ListDamaged = held.ListDamaged;
    const std::map<QString, BookIdentity> identities =
        BookIdentitiesIn(state.AdrsFolder, LiveBookFolders(state));
    for (const HeldCopy& copy : held.Held) {
        const KnownBook book = bookOf(state, identities, copy.Run);
        choice.Held.push_back({copy.Folder, book.Name, book.Deleted, copy.Run.Made, copy.Run.Run});
        heldFolders.push_back(copy.Folder);
    }
    for (int number = 1; number <= ImportSafetyFoldersMax && choice.Folder.isEmpty(); ++number) {
        const QString name = ImportSafetyFolderName(number);
        const bool held =
            std::find(heldFolders.begin(), heldFolders.end(), name) != heldFolders.end();
        const bool free = isImportsOwn(state, number) ||
                          !EntryPresent(withoutTrailingSlash(state.DataFolder + name));
        if (!held && free)
            choice.Folder = name;
    }
    return choice;
}

QString HeldCopyBookText(const HeldImportSafetyCopy& copy) {
    return copy.Book + deletedMark(copy);
}

QString HeldCopyLine(const HeldImportSafetyCopy& copy) {
    return QStringLiteral("「%1」%2 : %3 フォルダー（%4 の取り込みの前）  ")
        .arg(copy.Book, deletedMark(copy), withoutTrailingSlash(copy.Folder),
             SafetyCopyRunTimeText(copy.Made));
}

QString ImportSafetyCopyElsewhereText(const ImportSafetyFolderChoice& choice,
                                      const QString& openBook) {
    QString notes = restoreNotes(choice);
    const bool openBookHeld =
        std::any_of(choice.Held.begin(), choice.Held.end(), [&](const HeldImportSafetyCopy& copy) {
            return !copy.BookDeleted && copy.Book == openBook;
        });
    if (openBookHeld)
        notes += QStringLiteral("アドレス帳「%1」をこれらのデータから復元すると  \r\n"
                                "これから取り込むデータも元に戻ります  \r\n")
                     .arg(openBook);
    // One blank line between the paragraphs, whichever of them are told.
    return QStringLiteral("取り込みが途中で止まったアドレス帳の取り込み前のデータが  \r\n"
                          "まだ復元されずにデータフォルダーに残っています  \r\n") +
           (notes.isEmpty() ? QString() : QStringLiteral("\r\n") + notes) +
           QStringLiteral("\r\nこのデータはそのまま残し  \r\n"
                          "アドレス帳「%1」の取り込み前のデータは  \r\n"
                          "%2 フォルダーに保存します  ")
               .arg(openBook, withoutTrailingSlash(choice.Folder));
}

QString ImportSafetyFoldersHeldText(const ImportSafetyFolderChoice& choice, bool withLines) {
    const QString head =
        QStringLiteral("取り込みが途中で止まったアドレス帳の取り込み前のデータが  \r\n"
                       "まだ復元されずにデータフォルダーに残っているため  \r\n"
                       "取り込み前のデータを保存するフォルダーがありません  \r\n");
    const QString notes = restoreNotes(choice);
    const QString restore =
        (notes.isEmpty() ? QString() : notes + QStringLiteral("\r\n")) +
        QStringLiteral(
            "取り込み前に戻すアドレス帳は  \r\n"
            "オプションの「復元」で復元元にそのフォルダーを指定して復元してください  \r\n");
    // Beside the list, the user lets copies go and goes on.
    if (!withLines)
        return head + QStringLiteral("\r\n") + restore +
               QStringLiteral("復元する必要のないデータを解放すると取り込めます  ");
    return head + QStringLiteral("何も取り込んでいません  \r\n\r\n") + heldCopyLines(choice.Held) +
           QStringLiteral("\r\n") + restore +
           QStringLiteral("復元する必要のないデータは「解放」で解放してから  \r\n"
                          "取り込んでください  ");
}

QString HeldCopiesReviewText(const ImportSafetyFolderChoice& choice, const QString& openBook) {
    if (choice.Held.empty())
        return QStringLiteral("復元されていない取り込み前のデータはありません  \r\n"
                              "アドレス帳「%1」の取り込み前のデータは  \r\n"
                              "%2 フォルダーに保存します  ")
            .arg(openBook, withoutTrailingSlash(choice.Folder));
    return choice.Folder.isEmpty() ? ImportSafetyFoldersHeldText(choice, false)
                                   : ImportSafetyCopyElsewhereText(choice, openBook);
}

QString ReleaseHeldCopyQuestion(const HeldImportSafetyCopy& copy) {
    return QStringLiteral("「%1」%2 : %3 フォルダー  \r\n"
                          "（%4 の取り込みの前のデータ）  \r\n\r\n"
                          "このデータを解放します  \r\n"
                          "解放したデータからは復元するように案内しなくなり  \r\n"
                          "このフォルダーは後の取り込みで上書きされます  \r\n"
                          "よろしいですか？  ")
        .arg(copy.Book, deletedMark(copy), withoutTrailingSlash(copy.Folder),
             SafetyCopyRunTimeText(copy.Made));
}

QString HeldCopiesUnwrittenText(const ProgramState& state) {
    return QStringLiteral("取り込み前のデータの一覧を書き込めませんでした  \r\n%1  ")
        .arg(QDir::toNativeSeparators(state.DataFolder + QString::fromLatin1(HeldCopiesFile)));
}

bool ReleaseHeldCopy(const ProgramState& state, const HeldImportSafetyCopy& copy) {
    return ReleaseCopy(state.DataFolder, copy.Run);
}
