#pragma once

#include "base/ansi_string.h"
#include "common/data/pending_renames.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class IniFile;
class QWidget;
struct AddressBookEntry;
struct ProgramState;

// What the address-book chooser decides: the mode it opens in, which books it lists, and what
// delete, rename, move and OK do to AddressBooks and AdrsOp.ini (a book whose folder stands in
// the place of a file beside the books has its folder renamed at once). Refusals and questions go
// through the program's message box with the chooser as owner.
class TAddressSelectRules {
public:
    TAddressSelectRules(ProgramState& state, QWidget* owner);

    // The modes a caller asks for.
    static constexpr int ModeCreate = 0;
    static constexpr int ModeSwitch = 1;
    static constexpr int ModeStartup = 9;

    // The mode the dialog opens in (create when there are no books) and its caption; Mode
    // keeps the requested value for the close question.
    int SetMode(int mode);
    QString Caption() const;
    bool CreateChecked() const { return effectiveMode_ == ModeCreate; }

    struct Item {
        QString caption;
        int index; // into AddressBooks
    };
    // The books not waiting for deletion, in list order.
    std::vector<Item> Items() const;

    // Records the deletion of the listed book `caption`; false when refused or not confirmed.
    bool DeleteBook(const QString& caption);

    enum class RenameOutcome { Unchanged, Refused, EditAgain, Renamed };
    struct RenameResult {
        RenameOutcome outcome;
        QString caption; // the caption to show, or to edit again
    };
    // The end of a caption edit of `oldCaption` with `text`, read as a new book's name is (blanks
    // at either end dropped); `captions` are the list's captions.
    RenameResult RenameBook(const QString& oldCaption, const QString& text,
                            const QStringList& captions);

    // Swaps the entries behind list items `item` and `item + delta`.
    bool MoveBook(int item, int delta);

    enum class OkOutcome { Close, FocusNewName, FocusList };
    // OK with "create" checked and the typed name; `captions` are the list's captions.
    OkOutcome AcceptNew(const QString& typed, const QStringList& captions);
    // OK with "open" checked and the selected caption, if any.
    OkOutcome AcceptOpen(const QString* selected);

    // Whether a Cancel may close the dialog (at start-up only after the quit question).
    bool CancelAllowed();

    int Mode = ModeSwitch;
    AnsiString BookName;
    bool BookChanged = false;

private:
    int information(const char* text) const;
    // Creating a book and renaming one refuse a name alike; `emptyMessage` tells each its own
    // way that the name is empty (or was blanks only).
    bool nameRefused(const QString& name, const char* emptyMessage) const;
    // Makes `change` to AdrsOp.ini's `section` and saves the file. False, after telling the
    // operation, the file and why, when the file cannot be written: the section is then as it
    // was, and the caller changes nothing.
    bool recordPending(const char* section, const std::function<void(IniFile&)>& change,
                       const QString& operation) const;
    bool recordDeletion(const AnsiString& folder, const QString& operation) const;
    // Puts `renames` in place of the renames waiting in AdrsOp.ini.
    bool recordRenames(const PendingRenames& renames, const QString& operation) const;
    // Renames the book's folder at once; false, after telling the operation, the folder and why,
    // when it cannot be renamed: the book is then as it was.
    bool moveFolderNow(AddressBookEntry& book, const QString& newFolder,
                       const QString& operation) const;
    // The entry of a book name: the one spelt so, else the first that differs only in letter
    // case; -1 for none.
    int findEntryByName(const AnsiString& name) const;
    // Whether the caption names the open book (BookName); a case twin of it is another book.
    bool isOpenBook(const QString& caption) const;
    // Adds the book `name`, typed to be made, to AddressBooks; false, after telling why, when it
    // cannot be.
    bool addNewBook(const QString& name);
    // A folder name for a book called `name` that no entry of the books' folder bears and no
    // pending rename names.
    QString freeFolderName(const QString& name, const PendingRenames& renames) const;

    ProgramState& state_;
    QWidget* owner_;
    int effectiveMode_ = ModeSwitch;
};

// The characters a book name may not hold, as the refusal lists them.
inline constexpr const char* ForbiddenBookNameCharacters = "\\/:;*?\"<>|";
