#include "shell/books/address_select_rules.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/book_name_length.h"
#include "common/app/program_state.h"
#include "common/controls/unkept_characters.h"
#include "common/text/text_helpers.h"
#include "platform/ini_file.h"
#include "shell/books/address_books.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>

namespace {

constexpr const char* InUseDeleteMessage = "現在編集中のアドレス帳は削除できません  ";
constexpr const char* EmptyRenameMessage = "空白の名前に変更することはできません  ";
constexpr const char* LeadingDotMessage = "' . ' で始まる名前は指定できません  ";
constexpr const char* BadCharacterMessage =
    "アドレス帳には次の文字は使えません\r\n \\ / : ; * ? \" < > |   ";
constexpr const char* InUseRenameMessage = "現在編集中のアドレス帳の名前は変更できません  ";
constexpr const char* TooLongMessage = "アドレス帳の名前の長さは全角で５０文字分までです  ";
// A book's folder bears its name, and a file name of this system holds 255 bytes of UTF-8, where
// a half-width kana takes three as a full-width character does.
constexpr const char* FolderTooLongMessage =
    "この名前はアドレス帳のフォルダーの名前には長すぎます  \r\n"
    "フォルダーの名前では半角カナ１文字が全角１文字と同じ長さになります"
    "（半角カナだけの名前は８５文字まで）  ";
constexpr const char* NameTakenMessage = "指定された名前のアドレス帳は既に存在します  ";
constexpr const char* NameMissingMessage = "作成するアドレス帳の名前を入力してください  ";
constexpr const char* CannotCreateMessage = "アドレス帳を作成できませんでした  ";
constexpr const char* NothingChosenMessage = "アドレス帳を選択してください  ";
constexpr const char* QuitAtStartupMessage =
    "キャンセルした場合アドレス帳が開けませんので  \r\n"
    "Moxtiel2017 Ver.21.5 を終了することになります  \r\nよろしいですか？  ";

// The files the program keeps beside the books: a book's folder of that name would take the
// file's place.
constexpr std::array<const char*, 2> ProgramFileNames = {BookOrderFileName,
                                                         PendingOperationsFileName};

// A section of AdrsOp.ini as it stands, to put back when a change to it cannot be saved.
using SectionValues = std::vector<std::pair<std::string, AnsiString>>;

SectionValues valuesOf(const IniFile& ini, const char* section) {
    SectionValues values;
    for (const AnsiString& key : ini.ReadSection(section))
        values.emplace_back(key.bytes(), ini.ReadLineString(section, key.bytes(), AnsiString()));
    return values;
}

void putBack(IniFile& ini, const char* section, const SectionValues& values) {
    ini.EraseSection(section);
    for (const auto& [key, value] : values)
        ini.WriteString(section, key, value);
}

bool sameBook(const QString& a, const QString& b) {
    return equalsAnsiNoCase(toAnsi(a).view(), toAnsi(b).view());
}

constexpr const char* NameSubject = "アドレス帳の名前";

bool isControlCharacter(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

// Why the name's characters cannot make a book name, naming the characters typed; empty when
// they can.
QString badCharacterMessage(const QString& name) {
    QString typed;
    for (const char* c = ForbiddenBookNameCharacters; *c; ++c)
        if (name.contains(QLatin1Char(*c)))
            typed += QString("「%1」").arg(QLatin1Char(*c));
    if (!typed.isEmpty())
        return NameSubject + ("に" + typed) + "は使えません  \r\n\r\n" + BadCharacterMessage;
    // A NUL ends every name of the book list, and a line break pasted into the name would break
    // the lines of AdrsOp.ini and AdrsMng.ini that hold it.
    if (const auto control = std::find_if(name.begin(), name.end(), isControlCharacter);
        control != name.end())
        return NameSubject +
               QString("に制御文字（U+%1）は使えません  \r\n\r\n")
                   .arg(QString::number(control->unicode(), 16).toUpper().rightJustified(4, '0')) +
               BadCharacterMessage;
    // The book list keeps names in CP932, and "?" cannot stand in for a character in a name that
    // is also a folder's.
    if (const std::optional<UnkeptCharacter> found = FirstUnkeptCharacter(name))
        return UnkeptCharacterRefusal(NameSubject, found->character);
    return {};
}

// Why a name is too long for a book, or nothing when it fits. Creating a book and renaming one
// hold the name to one rule.
const char* tooLongMessage(const QString& name) {
    switch (BookNameLengthOf(name)) {
    case BookNameLength::OverBookList:
        return TooLongMessage;
    case BookNameLength::OverFolder:
        return FolderTooLongMessage;
    case BookNameLength::Fits:
        break;
    }
    return nullptr;
}

// The program's file beside the books that the name would take the place of, if any; letter
// case counts for nothing, as the book list compares names.
const char* programFileNamed(const QString& name) {
    for (const char* file : ProgramFileNames)
        if (equalsAnsiNoCase(toAnsi(name).view(), std::string_view(file)))
            return file;
    return nullptr;
}

// A name as typed, for creating a book or renaming one: blanks at either end, half- or
// full-width, belong to no folder name, and a name of blanks alone is no name.
QString bookNameOf(const QString& typed) {
    return typed.trimmed();
}

} // namespace

TAddressSelectRules::TAddressSelectRules(ProgramState& state, QWidget* owner)
    : state_(state), owner_(owner) {}

int TAddressSelectRules::information(const char* text) const {
    return AppMessageBox(owner_, QString::fromUtf8(text), ProductTitle,
                         MessageBoxFlags::Information);
}

int TAddressSelectRules::SetMode(int mode) {
    Mode = mode;
    const bool noBooks = state_.AddressBooks.empty();
    effectiveMode_ = (mode == ModeCreate || noBooks) ? ModeCreate : ModeSwitch;
    return effectiveMode_;
}

QString TAddressSelectRules::Caption() const {
    return effectiveMode_ == ModeCreate ? "アドレス帳の作成" : "アドレス帳の切り替え";
}

std::vector<TAddressSelectRules::Item> TAddressSelectRules::Items() const {
    std::vector<Item> items;
    for (std::size_t i = 0; i < state_.AddressBooks.size(); ++i) {
        const AddressBookEntry& book = state_.AddressBooks[i];
        if (book.State != AddressBookEntry::DeletePending)
            items.push_back({toWide(book.Name), static_cast<int>(i)});
    }
    return items;
}

int TAddressSelectRules::findEntryByName(const AnsiString& name) const {
    const std::vector<AddressBookEntry>& books = state_.AddressBooks;
    for (std::size_t i = 0; i < books.size(); ++i)
        if (books[i].Name == name)
            return static_cast<int>(i);
    for (std::size_t i = 0; i < books.size(); ++i)
        if (equalsAnsiNoCase(books[i].Name.view(), name.view()))
            return static_cast<int>(i);
    return -1;
}

bool TAddressSelectRules::isOpenBook(const QString& caption) const {
    const int open = findEntryByName(BookName);
    const int named = findEntryByName(toAnsi(caption));
    if (open >= 0 && named >= 0)
        return open == named;
    return sameBook(caption, toWide(BookName));
}

bool TAddressSelectRules::recordDeletion(const AnsiString& folder, const QString& operation) const {
    return recordPending(
        "DELETE",
        [&](IniFile& ini) {
            const int count = ini.ReadInteger("DELETE", "Count", 0);
            ini.WriteInteger("DELETE", "Count", count + 1);
            ini.WriteString("DELETE", std::to_string(count + 1), folder);
        },
        operation);
}

bool TAddressSelectRules::recordRenames(const PendingRenames& renames,
                                        const QString& operation) const {
    return recordPending(
        "RENAME", [&](IniFile& ini) { WritePendingRenames(ini, state_, renames); }, operation);
}

bool TAddressSelectRules::recordPending(const char* section,
                                        const std::function<void(IniFile&)>& change,
                                        const QString& operation) const {
    const QString fileName = state_.AdrsFolder + PendingOperationsFileName;
    IniFile ini(fileName);
    const SectionValues before = valuesOf(ini, section);
    change(ini);
    if (ini.UpdateFile())
        return true;
    // The file in memory goes back to what it held, so no later write records the operation
    // the user is told was not done.
    putBack(ini, section, before);
    AppMessageBox(owner_,
                  operation + "を記録できませんでした  \r\n" + QDir::toNativeSeparators(fileName) +
                      "  \r\n" + BookFileUnwritableReason(state_, PendingOperationsFileName) +
                      "  \r\nアドレス帳は元のままです  ",
                  ProductTitle, MessageBoxFlags::Stop);
    return false;
}

bool TAddressSelectRules::DeleteBook(const QString& caption) {
    if (isOpenBook(caption)) {
        information(InUseDeleteMessage);
        return false;
    }
    const QString question = "アドレス帳 '" + caption + "' を削除します  \r\nよろしいですか？  ";
    if (AppMessageBox(owner_, question, ProductTitle, MessageBoxFlags::YesNoDefaultNo) !=
        MessageBoxResult::Yes)
        return false;
    const int entry = findEntryByName(toAnsi(caption));
    if (entry < 0)
        return false;
    AddressBookEntry& book = state_.AddressBooks[entry];
    const AnsiString folder = book.Folder;
    const QString operation = "アドレス帳 '" + caption + "' の削除";
    // A folder in the place of a file beside the books is first moved aside, so that its
    // deletion can be recorded and wait for the start as any other does.
    const bool inFilesPlace = programFileNamed(toWide(folder)) != nullptr;
    if (inFilesPlace &&
        !moveFolderNow(book, freeFolderName(toWide(folder), ReadRenameEntries(state_)), operation))
        return false;
    if (!recordDeletion(book.Folder, operation)) {
        if (inFilesPlace && RenameBookFolderNow(state_, book.Folder, folder))
            book.Folder = folder;
        return false;
    }
    book.Name = AnsiString();
    book.State = AddressBookEntry::DeletePending;
    return true;
}

bool TAddressSelectRules::moveFolderNow(AddressBookEntry& book, const QString& newFolder,
                                        const QString& operation) const {
    if (RenameBookFolderNow(state_, book.Folder, toAnsi(newFolder))) {
        book.Folder = toAnsi(newFolder);
        return true;
    }
    const QFileInfo target(state_.AdrsFolder + newFolder);
    const QString why = target.exists() || target.isSymLink()
                            ? "「" + newFolder + "」という名前のフォルダーが既にあります"
                            : QString("フォルダーの名前を変更できませんでした");
    AppMessageBox(owner_,
                  operation + "ができませんでした  \r\n" +
                      QDir::toNativeSeparators(state_.AdrsFolder + toWide(book.Folder)) + "  \r\n" +
                      why + "  \r\nアドレス帳は元のままです  ",
                  ProductTitle, MessageBoxFlags::Stop);
    return false;
}

bool TAddressSelectRules::nameRefused(const QString& name, const char* emptyMessage) const {
    if (name.isEmpty()) {
        information(emptyMessage);
        return true;
    }
    if (name.startsWith('.')) {
        information(LeadingDotMessage);
        return true;
    }
    if (const QString message = badCharacterMessage(name); !message.isEmpty()) {
        AppMessageBox(owner_, message, ProductTitle, MessageBoxFlags::Information);
        return true;
    }
    if (const char* file = programFileNamed(name)) {
        AppMessageBox(owner_,
                      QString("「%1」はプログラムがアドレス帳の横に置くファイルの名前です  \r\n"
                              "アドレス帳の名前には使えません  ")
                          .arg(QString::fromUtf8(file)),
                      ProductTitle, MessageBoxFlags::Information);
        return true;
    }
    return false;
}

TAddressSelectRules::RenameResult TAddressSelectRules::RenameBook(const QString& oldCaption,
                                                                  const QString& text,
                                                                  const QStringList& captions) {
    const QString name = bookNameOf(text);
    if (name == oldCaption)
        return {RenameOutcome::Unchanged, oldCaption};
    if (nameRefused(name, EmptyRenameMessage))
        return {RenameOutcome::Refused, oldCaption};
    if (isOpenBook(oldCaption)) {
        information(InUseRenameMessage);
        return {RenameOutcome::Refused, oldCaption};
    }
    // The name stays as typed for the user to shorten.
    if (const char* message = tooLongMessage(name)) {
        information(message);
        return {RenameOutcome::EditAgain, name};
    }
    for (const QString& other : captions) {
        if (other != oldCaption && sameBook(other, name)) {
            information(NameTakenMessage);
            return {RenameOutcome::EditAgain, oldCaption};
        }
    }
    const int entry = findEntryByName(toAnsi(oldCaption));
    if (entry < 0)
        return {RenameOutcome::Refused, oldCaption};
    AddressBookEntry& book = state_.AddressBooks[entry];
    // A folder in the place of a file beside the books is renamed at once: nothing could be
    // recorded while it stands there.
    if (programFileNamed(toWide(book.Folder))) {
        if (!moveFolderNow(book, name, "アドレス帳 '" + oldCaption + "' の名前の変更"))
            return {RenameOutcome::Refused, oldCaption};
        book.Name = toAnsi(name);
        book.State = AddressBookEntry::Normal;
        return {RenameOutcome::Renamed, name};
    }
    // A book renamed again before the start keeps one rename, to the name it bears now.
    PendingRenames renames = ReadPendingRenames(state_);
    SetPendingRename(renames, book.Folder, toAnsi(name));
    if (!recordRenames(renames, "アドレス帳 '" + oldCaption + "' の名前の変更"))
        return {RenameOutcome::Refused, oldCaption};
    book.Name = toAnsi(name);
    book.State =
        book.Name == book.Folder ? AddressBookEntry::Normal : AddressBookEntry::RenamePending;
    return {RenameOutcome::Renamed, name};
}

bool TAddressSelectRules::MoveBook(int item, int delta) {
    const std::vector<Item> items = Items();
    const int other = item + delta;
    if (item < 0 || other < 0 || item >= static_cast<int>(items.size()) ||
        other >= static_cast<int>(items.size()))
        return false;
    std::swap(state_.AddressBooks[items[item].index], state_.AddressBooks[items[other].index]);
    return true;
}

QString TAddressSelectRules::freeFolderName(const QString& name,
                                            const PendingRenames& renames) const {
    for (int k = 1;; ++k) {
        // A name at the limit leaves no room for the number: the folder's name is cut to bear it.
        const QString candidate = NumberedBookName(name, k);
        if (!QFileInfo::exists(state_.AdrsFolder + candidate) &&
            !NamedByRenames(renames, toAnsi(candidate)))
            return candidate;
    }
}

bool TAddressSelectRules::addNewBook(const QString& name) {
    if (const char* message = tooLongMessage(name)) {
        information(message);
        return false;
    }
    const auto byFolder = std::find_if(
        state_.AddressBooks.begin(), state_.AddressBooks.end(), [&](const AddressBookEntry& b) {
            return equalsAnsiNoCase(b.Folder.view(), toAnsi(name).view());
        });
    // A folder of that name that waits for its deletion, or that a pending rename names, would be
    // taken at the start for the book those mean: the new book is made in a free folder and
    // waits, as they do, to take its name. Every name an entry passes through counts, as other
    // readers follow a chain of the previous version from folder to folder.
    const PendingRenames entries = ReadRenameEntries(state_);
    const bool folderWaits =
        (byFolder != state_.AddressBooks.end() && byFolder->State != AddressBookEntry::Normal) ||
        NamedByRenames(entries, toAnsi(name));
    if (folderWaits) {
        const QString folder = freeFolderName(name, entries);
        PendingRenames renames = ReadPendingRenames(state_);
        SetPendingRename(renames, toAnsi(folder), toAnsi(name));
        if (!recordRenames(renames, "アドレス帳 '" + name + "' の作成"))
            return false;
        state_.AddressBooks.push_back(
            {toAnsi(name), toAnsi(folder), AddressBookEntry::RenamePending});
    } else if (byFolder == state_.AddressBooks.end()) {
        state_.AddressBooks.push_back({toAnsi(name), toAnsi(name), AddressBookEntry::Normal});
    }
    return true;
}

TAddressSelectRules::OkOutcome TAddressSelectRules::AcceptNew(const QString& typed,
                                                              const QStringList& captions) {
    QString name = bookNameOf(typed);
    if (nameRefused(name, NameMissingMessage))
        return OkOutcome::FocusNewName;
    bool listed = false;
    auto caption = std::find(captions.begin(), captions.end(), name);
    if (caption == captions.end())
        caption = std::find_if(captions.begin(), captions.end(), [&](const QString& listedName) {
            return sameBook(listedName, name);
        });
    if (caption != captions.end()) {
        const QString question = "アドレス帳 '" + *caption + "' は存在します  \r\n開きますか？  ";
        if (AppMessageBox(owner_, question, ProductTitle, MessageBoxFlags::YesNo) !=
            MessageBoxResult::Yes)
            return OkOutcome::FocusNewName;
        name = *caption;
        listed = true;
    }
    if (!listed && !addNewBook(name))
        return OkOutcome::FocusNewName;
    BookChanged = !isOpenBook(name);
    BookName = toAnsi(name);
    const int entry = findEntryByName(BookName);
    const QString folder =
        state_.AdrsFolder + toWide(entry >= 0 ? state_.AddressBooks[entry].Folder : BookName);
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        return OkOutcome::Close;
    information(CannotCreateMessage);
    return OkOutcome::FocusList;
}

TAddressSelectRules::OkOutcome TAddressSelectRules::AcceptOpen(const QString* selected) {
    if (!selected) {
        information(NothingChosenMessage);
        return OkOutcome::FocusList;
    }
    BookChanged = !isOpenBook(*selected);
    BookName = toAnsi(*selected);
    return OkOutcome::Close;
}

bool TAddressSelectRules::CancelAllowed() {
    if (Mode != ModeStartup)
        return true;
    return AppMessageBox(owner_, QString::fromUtf8(QuitAtStartupMessage), ProductTitle,
                         MessageBoxFlags::YesNoDefaultNo) == MessageBoxResult::Yes;
}
