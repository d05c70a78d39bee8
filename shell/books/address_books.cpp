#include "shell/books/address_books.h"

#include "base/cp932_codec.h"
#include "common/app/folder_helpers.h"
#include "common/app/program_state.h"
#include "common/text/japanese_text.h"
#include "common/text/text_helpers.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <string>

namespace {

struct PendingOperations {
    std::vector<AnsiString> deletions;
    PendingRenames renames;
};

using NameList = std::vector<AnsiString>;

bool sameName(const AnsiString& a, const AnsiString& b) {
    return equalsAnsiNoCase(a.view(), b.view());
}

// A name's own spelling first: books restored from elsewhere may differ only in letter case,
// and each of them is a book of its own.
NameList::iterator findName(NameList& names, const AnsiString& name) {
    const auto exact = std::find(names.begin(), names.end(), name);
    if (exact != names.end())
        return exact;
    return std::find_if(names.begin(), names.end(),
                        [&](const AnsiString& entry) { return sameName(entry, name); });
}

QString bookFolder(const ProgramState& state, const AnsiString& name) {
    return state.AdrsFolder + toWide(name) + "/";
}

bool isLink(const QString& folder) {
    return QFileInfo(withoutTrailingSlash(folder)).isSymLink();
}

NameList readBookOrder(const ProgramState& state) {
    const IniFile ini(state.AdrsFolder + BookOrderFileName);
    NameList order;
    for (int key = 1;; ++key) {
        const std::string keyName = std::to_string(key);
        if (!ini.ValueExists("SORT", keyName))
            break;
        const AnsiString name = ini.ReadString("SORT", keyName, AnsiString());
        if (std::find(order.begin(), order.end(), name) == order.end())
            order.push_back(name);
    }
    return order;
}

PendingOperations readPendingOperations(const ProgramState& state) {
    const IniFile ini(state.AdrsFolder + PendingOperationsFileName);
    PendingOperations pending;
    for (int key : NumberedKeys(ini, "DELETE")) {
        const AnsiString name = ini.ReadString("DELETE", std::to_string(key), AnsiString());
        const QString folder = bookFolder(state, name);
        if (IsBookFolderName(name) && (QFileInfo(folder).isDir() || isLink(folder)))
            pending.deletions.push_back(name);
    }
    pending.renames = ComposeRenames(ReadRenameEntries(ini));
    // The deletions go first at the start: a book deleted has nothing left to rename, and its
    // new name must not carry anything into a folder of that name made since.
    std::erase_if(pending.renames, [&](const PendingRename& rename) {
        return std::find(pending.deletions.begin(), pending.deletions.end(), rename.folder) !=
               pending.deletions.end();
    });
    return pending;
}

// Removes the files of the book folder (links as links; subfolders are not entered, so a
// folder holding one stays, and with it the pending deletion) and then the folder itself.
// A book folder that is a link goes as a link: nothing it points at is touched.
bool deleteBookFolder(const QString& folder) {
    if (isLink(folder))
        return QFile::remove(withoutTrailingSlash(folder));
    QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !entry.isDir())
            QFile::remove(entry.absoluteFilePath());
    }
    return QDir().rmdir(folder);
}

bool holdsAddressTable(const QString& folder) {
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    return std::any_of(files.begin(), files.end(), [](const QString& file) {
        return file.compare("Adrs.DB", Qt::CaseInsensitive) == 0;
    });
}

// A folder of the new name may hold what a move cut short left there, and the move goes on into
// it; but while both folders hold a table they are two books, and nothing is merged.
bool renameBookFolder(const QString& oldFolder, const QString& newFolder) {
    if (isLink(oldFolder))
        return !QFileInfo::exists(withoutTrailingSlash(newFolder)) &&
               QDir().rename(withoutTrailingSlash(oldFolder), withoutTrailingSlash(newFolder));
    if (!QFileInfo(oldFolder).isDir())
        return true;
    if (isLink(newFolder) || (holdsAddressTable(oldFolder) && holdsAddressTable(newFolder)))
        return false;
    if (!QDir().mkpath(newFolder))
        return false;
    QDir dir(oldFolder);
    for (const QString& entry :
         dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (!QDir().rename(oldFolder + entry, newFolder + entry))
            return false;
    }
    return QDir().rmdir(oldFolder);
}

void carryOutDeletions(const ProgramState& state, PendingOperations& pending, NameList& order) {
    std::vector<AnsiString> failed;
    for (const AnsiString& name : pending.deletions) {
        if (!deleteBookFolder(bookFolder(state, name))) {
            failed.push_back(name);
            continue;
        }
        if (auto listed = findName(order, name); listed != order.end())
            order.erase(listed);
    }
    pending.deletions = failed;
}

// Whether an entry of AdrsFolder bears the name, so that no rename passes a book through it.
std::function<bool(const AnsiString&)> folderStands(const ProgramState& state) {
    return [&state](const AnsiString& name) {
        const QString folder = bookFolder(state, name);
        return QFileInfo::exists(withoutTrailingSlash(folder)) || isLink(folder);
    };
}

bool folderOfABook(const PendingRenames& books, const AnsiString& folder) {
    return std::any_of(books.begin(), books.end(),
                       [&](const PendingRename& book) { return book.folder == folder; });
}

// A step whose folder was to be freed by a step that failed waits with it for the next start:
// the books stay each in its own folder, under the names they are to bear.
void carryOutRenames(const ProgramState& state, PendingOperations& pending, NameList& order) {
    PendingRenames books = pending.renames;
    for (const PendingRename& step : RenameSteps(pending.renames, folderStands(state))) {
        const auto book =
            std::find_if(books.begin(), books.end(), [&](const PendingRename& waiting) {
                return waiting.folder == step.folder;
            });
        if (book == books.end() || folderOfABook(books, step.name) ||
            !renameBookFolder(bookFolder(state, step.folder), bookFolder(state, step.name)))
            continue;
        if (auto listed = findName(order, step.folder); listed != order.end())
            *listed = step.name;
        book->folder = step.name;
    }
    std::erase_if(books, [](const PendingRename& book) { return book.folder == book.name; });
    pending.renames = books;
}

void writePendingOperations(const ProgramState& state, const PendingOperations& pending) {
    const QString fileName = state.AdrsFolder + PendingOperationsFileName;
    QFile::remove(fileName);
    if (pending.deletions.empty() && pending.renames.empty())
        return;
    IniFile ini(fileName);
    ini.WriteInteger("DELETE", "Count", static_cast<std::int32_t>(pending.deletions.size()));
    for (std::size_t i = 0; i < pending.deletions.size(); ++i)
        ini.WriteString("DELETE", std::to_string(i + 1), pending.deletions[i]);
    WritePendingRenames(ini, state, pending.renames);
}

NameList findBooks(const ProgramState& state) {
    NameList books;
    const QDir folder(state.AdrsFolder);
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const AnsiString ansi = toAnsi(name);
        if (toWide(ansi) == name && holdsAddressTable(folder.filePath(name)))
            books.push_back(ansi);
    }
    std::sort(books.begin(), books.end(), [](const AnsiString& a, const AnsiString& b) {
        return compareAnsiNoCase(a.view(), b.view()) < 0;
    });
    return books;
}

// The books named in the order file come first, in its order; the others follow sorted.
NameList orderBooks(NameList books, const NameList& order) {
    std::size_t position = 0;
    for (const AnsiString& name : order) {
        auto book = findName(books, name);
        if (book == books.end())
            continue;
        std::rotate(books.begin() + static_cast<std::ptrdiff_t>(position), book, book + 1);
        ++position;
    }
    return books;
}

AddressBookEntry entryFor(const AnsiString& folder, const PendingOperations& pending) {
    AddressBookEntry entry{folder, folder, AddressBookEntry::Normal};
    // The pending operations name the folders as they are spelt, so a book's case twin is not
    // taken for it.
    const bool deleting = std::find(pending.deletions.begin(), pending.deletions.end(), folder) !=
                          pending.deletions.end();
    if (deleting)
        return {AnsiString(), folder, AddressBookEntry::DeletePending};
    const auto renamed =
        std::find_if(pending.renames.begin(), pending.renames.end(),
                     [&](const PendingRename& rename) { return rename.folder == folder; });
    if (renamed != pending.renames.end())
        entry = {renamed->name, folder, AddressBookEntry::RenamePending};
    return entry;
}

} // namespace

void EnumerateAddressBooks(ProgramState& state, bool atStart) {
    state.AddressBooks.clear();
    state.CurrentBook = -1;
    NameList order = readBookOrder(state);
    PendingOperations pending = readPendingOperations(state);
    if (atStart) {
        carryOutDeletions(state, pending, order);
        carryOutRenames(state, pending, order);
        writePendingOperations(state, pending);
    }
    for (const AnsiString& folder : orderBooks(findBooks(state), order))
        state.AddressBooks.push_back(entryFor(folder, pending));
}

PendingRenames ReadRenameEntries(const ProgramState& state) {
    return ReadRenameEntries(IniFile(state.AdrsFolder + PendingOperationsFileName));
}

PendingRenames ReadPendingRenames(const ProgramState& state) {
    return readPendingOperations(state).renames;
}

void WritePendingRenames(IniFile& ini, const ProgramState& state, const PendingRenames& renames) {
    WriteRenameEntries(ini, renames, folderStands(state));
}

void LoadGroupNames(ProgramState& state) {
    state.GroupNames[0] = toAnsi(QStringLiteral("指定なし"));
    QString fileName;
    if (state.CurrentBook >= 0 && state.CurrentBook < static_cast<int>(state.AddressBooks.size()))
        fileName =
            bookFolder(state, state.AddressBooks[state.CurrentBook].Folder) + GroupNamesFileName;
    const IniFile ini(fileName);
    for (int group = 1; group < GroupCount; ++group) {
        const AnsiString defaultName = ToFullWidth(AnsiString::fromBytes(
            toAnsi(QStringLiteral("グループ")).bytes() + std::to_string(group)));
        state.GroupNames[group] =
            TruncateMbcs(ini.ReadString("GROUP", "Group" + std::to_string(group), defaultName),
                         GroupNameMaxBytes);
    }
}

bool SaveBookOrder(const ProgramState& state) {
    if (state.AddressBooks.empty())
        return true;
    IniFile ini(state.AdrsFolder + BookOrderFileName);
    ini.EraseSection("SORT");
    for (std::size_t i = 0; i < state.AddressBooks.size(); ++i)
        ini.WriteString("SORT", std::to_string(i + 1), state.AddressBooks[i].Folder);
    return ini.UpdateFile();
}

QString BookOrderUnsavedMessage(const ProgramState& state) {
    return "アドレス帳の並び順を保存できませんでした  \r\n" +
           QDir::toNativeSeparators(state.AdrsFolder + BookOrderFileName) + "  \r\n" +
           BookFileUnwritableReason(state, BookOrderFileName) + "  ";
}

QString BookFileUnwritableReason(const ProgramState& state, const char* file) {
    const QFileInfo info(state.AdrsFolder + file);
    if (info.isDir()) {
        const AnsiString folder = AnsiString::fromAscii(file);
        for (const AddressBookEntry& book : state.AddressBooks)
            if (book.Folder == folder && book.State != AddressBookEntry::DeletePending)
                return "同じ名前のアドレス帳 '" + toWide(book.Name) +
                       "' のフォルダーがあります  \r\n"
                       "先にそのアドレス帳の名前を変更するか、削除してください";
        return "同じ名前のフォルダーがあります";
    }
    if (info.exists() && !info.isWritable())
        return "ファイルが読み取り専用です";
    if (!QFileInfo(info.absolutePath()).isWritable())
        return "フォルダーに書き込む権限がありません";
    return "ファイルに書き込めませんでした";
}

bool RenameBookFolderNow(const ProgramState& state, const AnsiString& folder,
                         const AnsiString& newFolder) {
    // One move of the whole folder: it is done or not, and nothing is merged into a folder that
    // exists already.
    const QString target = withoutTrailingSlash(bookFolder(state, newFolder));
    return !QFileInfo::exists(target) && !QFileInfo(target).isSymLink() &&
           QDir().rename(withoutTrailingSlash(bookFolder(state, folder)), target);
}
