#include "shell/books/address_select_rules.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/program_state.h"
#include "platform/ini_file.h"
#include "shell/books/address_books.h"
#include "tests/shell/books/book_records.h"
#include "tests/support/message_box_recorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Outcome = TAddressSelectRules::OkOutcome;
using RenameOutcome = TAddressSelectRules::RenameOutcome;

class AddressSelectRulesTest : public testing::Test {
protected:
    void SetUp() override {
        state.setDataFolder(root.path() + "/data/");
        QDir().mkpath(state.AdrsFolder);
    }

    void addBook(const char* name, std::uint8_t bookState = AddressBookEntry::Normal) {
        const AnsiString ansi = toAnsi(QString::fromUtf8(name));
        state.AddressBooks.push_back(
            {bookState == AddressBookEntry::DeletePending ? AnsiString() : ansi, ansi, bookState});
        QDir().mkpath(state.AdrsFolder + QString::fromUtf8(name));
    }

    TAddressSelectRules rules(const char* current, int mode = TAddressSelectRules::ModeSwitch) {
        TAddressSelectRules r(state, nullptr);
        r.BookName = toAnsi(QString::fromUtf8(current));
        r.SetMode(mode);
        return r;
    }

    QString pending(const char* section, const char* key) const {
        const IniFile ini(state.AdrsFolder + PendingOperationsFileName);
        return toWide(ini.ReadString(section, key, AnsiString()));
    }

    QStringList captions() {
        QStringList listed;
        for (const TAddressSelectRules::Item& item : rules("Z").Items())
            listed << item.caption;
        return listed;
    }

    // "from>to" renames a book; "+name=code" makes a book and gives it a record with the code.
    void takeStep(const QString& step) {
        auto r = rules("Z");
        if (!step.startsWith('+')) {
            const auto result =
                r.RenameBook(step.section('>', 0, 0), step.section('>', 1), captions());
            ASSERT_EQ(result.outcome, RenameOutcome::Renamed);
            return;
        }
        const QString name = step.mid(1).section('=', 0, 0);
        ASSERT_EQ(r.AcceptNew(name, captions()), Outcome::Close);
        const auto book =
            std::find_if(state.AddressBooks.begin(), state.AddressBooks.end(),
                         [&](const AddressBookEntry& entry) { return toWide(entry.Name) == name; });
        ASSERT_NE(book, state.AddressBooks.end());
        AddBookRecord(state, toWide(book->Folder), step.section('=', 1).toLatin1().constData());
    }

    QTemporaryDir root;
    ProgramState state;
};

TEST_F(AddressSelectRulesTest, WithoutBooksEveryModeOpensAsCreate) {
    for (int mode : {0, 1, 9}) {
        auto r = rules("アドレス", mode);
        EXPECT_TRUE(r.CreateChecked());
        EXPECT_EQ(r.Caption(), "アドレス帳の作成");
        EXPECT_EQ(r.Mode, mode);
    }
    addBook("A");
    EXPECT_EQ(rules("A", 9).Caption(), "アドレス帳の切り替え");
    EXPECT_TRUE(rules("A", 0).CreateChecked());
}

TEST_F(AddressSelectRulesTest, TypingAnExistingNameOpensItOnYesAndStaysOnNo) {
    addBook("Work");
    addBook("Home");
    {
        MessageBoxRecorder boxes(MessageBoxResult::No);
        auto r = rules("Home");
        EXPECT_EQ(r.AcceptNew("work", {"Work", "Home"}), Outcome::FocusNewName);
        ASSERT_EQ(boxes.requests.size(), 1u);
        EXPECT_EQ(boxes.requests[0].text, "アドレス帳 'Work' は存在します  \r\n開きますか？  ");
        EXPECT_EQ(boxes.requests[0].flags, 36u);
    }
    MessageBoxRecorder boxes(MessageBoxResult::Yes);
    auto r = rules("Home");
    EXPECT_EQ(r.AcceptNew(" work ", {"Work", "Home"}), Outcome::Close);
    EXPECT_EQ(r.BookName.bytes(), "Work");
    EXPECT_TRUE(r.BookChanged);
    auto same = rules("Home");
    EXPECT_EQ(same.AcceptNew("HOME", {"Work", "Home"}), Outcome::Close);
    EXPECT_FALSE(same.BookChanged);
    EXPECT_EQ(state.AddressBooks.size(), 2u);
}

TEST_F(AddressSelectRulesTest, ANewBookGetsItsFolderAndAFolderWaitingForDeletionGetsANumber) {
    MessageBoxRecorder boxes;
    addBook("Old", AddressBookEntry::DeletePending);
    QDir().mkpath(state.AdrsFolder + "Old（1）");
    auto r = rules("A");
    EXPECT_EQ(r.AcceptNew("Old", {}), Outcome::Close);
    ASSERT_EQ(state.AddressBooks.size(), 2u);
    EXPECT_EQ(toWide(state.AddressBooks[1].Folder), "Old（2）");
    EXPECT_EQ(state.AddressBooks[1].State, AddressBookEntry::RenamePending);
    EXPECT_EQ(pending("RENAME", "1"), "Old（2）/Old");
    EXPECT_TRUE(QFileInfo(state.AdrsFolder + "Old（2）").isDir());

    EXPECT_EQ(r.AcceptNew("新しい本", {}), Outcome::Close);
    EXPECT_TRUE(QFileInfo(state.AdrsFolder + "新しい本").isDir());
    EXPECT_TRUE(r.BookChanged);
    EXPECT_TRUE(boxes.requests.empty());
}

// A name as long as a book's name may be leaves no room in its folder's name for the number: the
// new book's folder, beside one waiting for deletion, is the name cut between characters to bear
// it, and is renamed to the name at the next start as any other.
TEST_F(AddressSelectRulesTest, ANewBookOfALongestNameBesideAFolderWaitingForDeletionGetsAFolder) {
    MessageBoxRecorder boxes;
    const QString name(85, QChar(u'ｱ'));
    const QString folder = QString(82, QChar(u'ｱ')) + "（1）";
    addBook(name.toUtf8().constData(), AddressBookEntry::DeletePending);
    auto r = rules("A");
    EXPECT_EQ(r.AcceptNew(name, {}), Outcome::Close);
    ASSERT_EQ(state.AddressBooks.size(), 2u);
    EXPECT_EQ(toWide(state.AddressBooks[1].Folder), folder);
    EXPECT_EQ(pending("RENAME", "1"), folder + "/" + name);
    EXPECT_TRUE(QFileInfo(state.AdrsFolder + folder).isDir());
    EXPECT_TRUE(boxes.requests.empty());
}

TEST_F(AddressSelectRulesTest, BadNamesAreRefusedWithTheirMessages) {
    MessageBoxRecorder boxes;
    auto r = rules("A");
    struct Case {
        QString typed;
        QString message;
    };
    const QString bad = "アドレス帳には次の文字は使えません\r\n \\ / : ; * ? \" < > |   ";
    std::vector<Case> cases = {{"  ", "作成するアドレス帳の名前を入力してください  "},
                               {".hidden", "' . ' で始まる名前は指定できません  "}};
    // The refusal names what was typed.
    for (QChar c : QString("\\/:;*?\"<>|"))
        cases.push_back({QString("a") + c + "b",
                         QString("アドレス帳の名前に「") + c + "」は使えません  \r\n\r\n" + bad});
    cases.push_back({"a*b?c", "アドレス帳の名前に「*」「?」は使えません  \r\n\r\n" + bad});
    // A character the code page lacks is named with that reason.
    const auto lacking = [](const QString& c, const char* code) {
        return "アドレス帳の名前に「" + c + "」（U+" + code +
               "）は使えません  \r\nシフトJISにない文字のため、保存できません  ";
    };
    cases.push_back({"𠮷田家", lacking("𠮷", "20BB7")});
    cases.push_back({"a😀", lacking("😀", "1F600")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        boxes.requests.clear();
        EXPECT_EQ(r.AcceptNew(c.typed, {}), Outcome::FocusNewName);
        ASSERT_EQ(boxes.requests.size(), 1u);
        EXPECT_EQ(boxes.requests[0].text, c.message);
        EXPECT_EQ(boxes.requests[0].flags, 64u);
    }
    EXPECT_TRUE(state.AddressBooks.empty());

    // One rule for both: a rename is refused the same way, only a name of nothing but blanks is
    // told as a rename tells it.
    addBook("A");
    cases.push_back({"\t　 ", "作成するアドレス帳の名前を入力してください  "});
    cases.push_back({" .x", "' . ' で始まる名前は指定できません  "});
    cases.push_back({"..", "' . ' で始まる名前は指定できません  "});
    const auto control = [&](const char* code) {
        return QString("アドレス帳の名前に制御文字（U+") + code + "）は使えません  \r\n\r\n" + bad;
    };
    // A line break pasted into the name would break the lines of the book list files.
    cases.push_back({"家\n族", control("000A")});
    cases.push_back({QString("家") + QChar(0) + "族", control("0000")});
    cases.push_back({QString("家") + QChar(0x7F), control("007F")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        boxes.requests.clear();
        EXPECT_EQ(r.AcceptNew(c.typed, {"A"}), Outcome::FocusNewName);
        ASSERT_EQ(boxes.requests.size(), 1u);
        EXPECT_EQ(boxes.requests[0].text, c.message);
        EXPECT_EQ(r.RenameBook("A", c.typed, {"A"}).outcome, RenameOutcome::Refused);
        ASSERT_EQ(boxes.requests.size(), 2u);
        EXPECT_EQ(boxes.requests[1].text, c.message.startsWith("作成する")
                                              ? "空白の名前に変更することはできません  "
                                              : c.message);
    }
    ASSERT_EQ(state.AddressBooks.size(), 1u);
    EXPECT_EQ(toWide(state.AddressBooks[0].Name), "A");
    EXPECT_FALSE(QFileInfo::exists(state.AdrsFolder + PendingOperationsFileName));
}

// A new name is read as a new book's is: blanks at either end, half- or full-width, are dropped
// (a name of blanks alone is no name), and what is left is compared with the other books.
TEST_F(AddressSelectRulesTest, ARenameDropsOuterBlanksAsCreationDoes) {
    addBook("A");
    addBook("Club");
    MessageBoxRecorder boxes;
    auto r = rules("Z");
    for (const char* blanks : {"   ", "　　", " 　\t", ""}) {
        SCOPED_TRACE(blanks);
        boxes.requests.clear();
        const auto result = r.RenameBook("A", blanks, {"A", "Club"});
        EXPECT_EQ(result.outcome, RenameOutcome::Refused);
        EXPECT_EQ(result.caption, "A");
        ASSERT_EQ(boxes.requests.size(), 1u);
        EXPECT_EQ(boxes.requests[0].text, "空白の名前に変更することはできません  ");
    }
    EXPECT_EQ(r.RenameBook("A", "  A　", {"A", "Club"}).outcome, RenameOutcome::Unchanged);
    EXPECT_FALSE(QFileInfo::exists(state.AdrsFolder + PendingOperationsFileName));

    boxes.requests.clear();
    const auto taken = r.RenameBook("A", "　club ", {"A", "Club"});
    EXPECT_EQ(taken.outcome, RenameOutcome::EditAgain);
    EXPECT_EQ(taken.caption, "A");
    EXPECT_EQ(boxes.requests.back().text, "指定された名前のアドレス帳は既に存在します  ");

    const auto renamed = r.RenameBook("A", "　家 族 ", {"A", "Club"});
    EXPECT_EQ(renamed.outcome, RenameOutcome::Renamed);
    EXPECT_EQ(renamed.caption, "家 族");
    EXPECT_EQ(toWide(state.AddressBooks[0].Name), "家 族");
    EXPECT_EQ(pending("RENAME", "1"), "A/家 族");
    EXPECT_EQ(pending("RENAME", "Count"), "1");
}

// A book renamed again before the start waits for one rename, to the name it bears now, and
// none once it bears its folder's name again.
TEST_F(AddressSelectRulesTest, ABookRenamedAgainWaitsForOneRenameAndTheOpenBookIsKept) {
    addBook("A");
    addBook("Open");
    MessageBoxRecorder boxes;
    auto r = rules("open");
    auto result = r.RenameBook("A", "B", {"A", "Open"});
    EXPECT_EQ(result.outcome, RenameOutcome::Renamed);
    result = r.RenameBook("B", "C", {"B", "Open"});
    EXPECT_EQ(result.outcome, RenameOutcome::Renamed);
    EXPECT_EQ(pending("RENAME", "Count"), "1");
    EXPECT_EQ(pending("RENAME", "1"), "A/C");
    EXPECT_EQ(toWide(state.AddressBooks[0].Name), "C");
    EXPECT_EQ(toWide(state.AddressBooks[0].Folder), "A");
    EXPECT_EQ(state.AddressBooks[0].State, AddressBookEntry::RenamePending);

    EXPECT_EQ(r.RenameBook("C", "A", {"C", "Open"}).outcome, RenameOutcome::Renamed);
    EXPECT_EQ(pending("RENAME", "Count"), "0");
    EXPECT_EQ(state.AddressBooks[0].State, AddressBookEntry::Normal);
    EXPECT_EQ(r.RenameBook("A", "C", {"A", "Open"}).outcome, RenameOutcome::Renamed);

    EXPECT_EQ(r.RenameBook("Open", "X", {"C", "Open"}).outcome, RenameOutcome::Refused);
    EXPECT_EQ(boxes.requests.back().text, "現在編集中のアドレス帳の名前は変更できません  ");
    EXPECT_EQ(r.RenameBook("C", "open", {"C", "Open"}).outcome, RenameOutcome::EditAgain);
    EXPECT_EQ(boxes.requests.back().text, "指定された名前のアドレス帳は既に存在します  ");
    EXPECT_FALSE(r.DeleteBook("OPEN"));
    EXPECT_EQ(boxes.requests.back().text, "現在編集中のアドレス帳は削除できません  ");
}

// Book3 renamed R13 and then Old2, then a new book R13 with a record: each book is listed once
// under the name it was given, and the start keeps each book's records under it.
TEST_F(AddressSelectRulesTest, ABookRenamedTwiceAndANewBookUnderTheNameItPassedStayApart) {
    AddBookRecord(state, "Book3", "c3");
    EnumerateAddressBooks(state, true);
    MessageBoxRecorder boxes;
    EXPECT_EQ(rules("Z").RenameBook("Book3", "R13", {"Book3"}).outcome, RenameOutcome::Renamed);
    EXPECT_EQ(rules("Z").RenameBook("R13", "Old2", {"R13"}).outcome, RenameOutcome::Renamed);
    EXPECT_EQ(pending("RENAME", "Count"), "1");
    EXPECT_EQ(pending("RENAME", "1"), "Book3/Old2");
    auto made = rules("Z");
    ASSERT_EQ(made.AcceptNew("R13", {"Old2"}), Outcome::Close);
    EXPECT_EQ(made.BookName.bytes(), "R13");
    AddBookRecord(state, toWide(state.AddressBooks[1].Folder), "n13");
    EXPECT_TRUE(boxes.requests.empty());

    const std::vector<std::string> named = {"Old2:c3", "R13:n13"};
    EXPECT_EQ(ListedBookRecords(state), named) << "in the chooser";
    EnumerateAddressBooks(state, false);
    EXPECT_EQ(ListedBookRecords(state), named) << "listed before the start";
    EnumerateAddressBooks(state, true);
    EXPECT_EQ(ListedBookRecords(state), named) << "after the start";
    EXPECT_EQ(BookRecords(state, AnsiString::fromAscii("Old2")), "c3");
    EXPECT_EQ(BookRecords(state, AnsiString::fromAscii("R13")), "n13");
}

// Chains of renames made in the chooser ("from>to"), and new books with a record ("+name=code"),
// some over a chain that a previous version left in AdrsOp.ini: the chooser, the list before the
// start and the list after it show each book's records under the name the user gave it.
TEST_F(AddressSelectRulesTest, ChainsOfRenamesKeepEveryBooksRecordsUnderItsName) {
    struct Case {
        const char* what;
        BookCodes books;
        std::vector<const char*> previousEntries;
        std::vector<const char*> steps;
        std::vector<std::string> named;
    } cases[] = {
        {"renamed back", {{"A", "a"}}, {}, {"A>X", "X>A", "+X=x"}, {"A:a", "X:x"}},
        {"renamed back to an earlier name",
         {{"A", "a"}},
         {},
         {"A>X", "X>Y", "Y>X", "+Y=y", "+A=n"},
         {"A:n", "X:a", "Y:y"}},
        {"two books swap names via a third",
         {{"A", "a"}, {"B", "b"}},
         {},
         {"A>T", "B>A", "T>B"},
         {"A:b", "B:a"}},
        {"a swap and a new book under the third name",
         {{"A", "a"}, {"B", "b"}},
         {},
         {"A>T", "B>A", "T>B", "+T=t"},
         {"A:b", "B:a", "T:t"}},
        {"three books in a ring",
         {{"A", "a"}, {"B", "b"}, {"C", "c"}},
         {},
         {"A>T", "B>A", "C>B", "T>C"},
         {"A:b", "B:c", "C:a"}},
        {"a new book under the folder name a rename frees",
         {{"Book3", "c3"}},
         {},
         {"Book3>Old2", "+Book3=n"},
         {"Book3:n", "Old2:c3"}},
        {"a book takes the name another leaves, a new book the first's",
         {{"A", "a"}, {"B", "b"}},
         {},
         {"B>C", "A>B", "+A=n"},
         {"A:n", "B:a", "C:b"}},
        {"a new book under a name a previous version's chain passes",
         {{"Book3", "c3"}},
         {"Book3/R13", "R13/Old2"},
         {"+R13=n"},
         {"Old2:c3", "R13:n"}},
        {"a book of a previous version's chain renamed again",
         {{"Book3", "c3"}, {"B", "b"}},
         {"Book3/R13", "R13/Old2"},
         {"B>R13", "Old2>B", "+Old2=n"},
         {"B:c3", "Old2:n", "R13:b"}},
    };
    MessageBoxRecorder boxes;
    int folder = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(
            MakeBooksWithRenames(state, root.path() + "/data" + QString::number(++folder) + "/",
                                 c.books, c.previousEntries));
        EnumerateAddressBooks(state, false);
        for (const char* step : c.steps)
            ASSERT_NO_FATAL_FAILURE(takeStep(step)) << step;
        EXPECT_TRUE(boxes.requests.empty());

        EXPECT_EQ(ListedBookRecords(state), c.named) << "in the chooser";
        EnumerateAddressBooks(state, false);
        EXPECT_EQ(ListedBookRecords(state), c.named) << "listed before the start";
        EnumerateAddressBooks(state, true);
        EXPECT_EQ(ListedBookRecords(state), c.named) << "after the start";
        EXPECT_EQ(RenameEntryCount(state), 0);
    }
}

// A rename over the limit is told and edited again with the name as typed, for the user to
// shorten; the book keeps its name.
TEST_F(AddressSelectRulesTest, ALongRenameIsToldAndEditedAgainAsTyped) {
    addBook("A");
    MessageBoxRecorder boxes;
    auto r = rules("Z");
    for (const QString& name : {QString(101, 'x'), "x" + QString(50, QChar(0x6F22))}) {
        const auto result = r.RenameBook("A", name, {"A"});
        EXPECT_EQ(result.outcome, RenameOutcome::EditAgain);
        EXPECT_EQ(result.caption, name);
        EXPECT_EQ(boxes.requests.back().text, "アドレス帳の名前の長さは全角で５０文字分までです  ");
        EXPECT_EQ(toWide(state.AddressBooks[0].Name), "A");
    }
    EXPECT_FALSE(QFileInfo::exists(state.AdrsFolder + PendingOperationsFileName));
}

// A new book's name is held to the limit a rename is, and its refusal names that limit.
TEST_F(AddressSelectRulesTest, ANewBooksNameOverTheLimitIsRefusedNamingIt) {
    addBook("A");
    MessageBoxRecorder boxes;
    auto r = rules("A");
    for (const QString& name :
         {QString(51, QChar(0x9AD9)), "x" + QString(50, QChar(0x9AD9)), QString(101, 'x')}) {
        SCOPED_TRACE(name.toStdString());
        boxes.requests.clear();
        EXPECT_EQ(r.AcceptNew(name, {"A"}), Outcome::FocusNewName);
        ASSERT_EQ(boxes.requests.size(), 1u);
        EXPECT_EQ(boxes.requests[0].text, "アドレス帳の名前の長さは全角で５０文字分までです  ");
    }
    EXPECT_EQ(state.AddressBooks.size(), 1u);
    EXPECT_EQ(QDir(state.AdrsFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"A"});
    // 50 full-width characters, blanks around them dropped, are a book's name.
    EXPECT_EQ(r.AcceptNew(" " + QString(50, QChar(0x9AD9)) + "　", {"A"}), Outcome::Close);
    EXPECT_EQ(toWide(r.BookName), QString(50, QChar(0x9AD9)));
}

// A name is weighed in code-page bytes, where a half-width kana takes one. A book's folder bears
// its name, though, and a file name here holds 255 bytes of UTF-8, where a half-width kana takes
// three: a name of many half-width kana that the folder cannot bear is refused saying so, not
// as over 全角で５０文字分.
TEST_F(AddressSelectRulesTest, HalfWidthKanaCountAsHalfAndAFolderTooLongIsToldAsSuch) {
    addBook("A");
    MessageBoxRecorder boxes;
    auto r = rules("Z");
    const QString folderTooLong =
        "この名前はアドレス帳のフォルダーの名前には長すぎます  \r\n"
        "フォルダーの名前では半角カナ１文字が全角１文字と同じ長さになります"
        "（半角カナだけの名前は８５文字まで）  ";
    const QString hundred(100, QChar(0xFF71)); // 100 bytes in the code page, 300 in UTF-8
    EXPECT_EQ(r.AcceptNew(hundred, {"A"}), Outcome::FocusNewName);
    EXPECT_EQ(boxes.requests.back().text, folderTooLong);
    EXPECT_EQ(state.AddressBooks.size(), 1u);
    auto result = r.RenameBook("A", hundred, {"A"});
    EXPECT_EQ(result.outcome, RenameOutcome::EditAgain);
    EXPECT_EQ(result.caption, hundred);
    EXPECT_EQ(boxes.requests.back().text, folderTooLong);
    // What a folder can bear is taken: 85 half-width kana, or 60 of them with 20 kanji (100
    // bytes in the code page, 240 in UTF-8).
    const QString mixed = QString(60, QChar(0xFF71)) + QString(20, QChar(0x6F22));
    result = r.RenameBook("A", mixed, {"A"});
    EXPECT_EQ(result.outcome, RenameOutcome::Renamed);
    boxes.requests.clear();
    EXPECT_EQ(r.AcceptNew(QString(85, QChar(0xFF71)), {mixed}), Outcome::Close);
    EXPECT_TRUE(boxes.requests.empty());
    EXPECT_TRUE(QFileInfo(state.AdrsFolder + QString(85, QChar(0xFF71))).isDir());
}

// The files the program keeps beside the books are no book's name, in any letter case: a book's
// folder would take the file's place.
TEST_F(AddressSelectRulesTest, TheProgramsOwnFilesBesideTheBooksAreNoBooksName) {
    addBook("A");
    MessageBoxRecorder boxes;
    auto r = rules("Z");
    const struct {
        const char* typed;
        const char* file;
    } cases[] = {{"AdrsOp.ini", "AdrsOp.ini"},
                 {" adrsop.INI ", "AdrsOp.ini"},
                 {"AdrsMng.ini", "AdrsMng.ini"},
                 {"ADRSMNG.ini", "AdrsMng.ini"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString message =
            QString("「%1」はプログラムがアドレス帳の横に置くファイルの名前です  "
                    "\r\nアドレス帳の名前には使えません  ")
                .arg(c.file);
        boxes.requests.clear();
        EXPECT_EQ(r.AcceptNew(c.typed, {"A"}), Outcome::FocusNewName);
        ASSERT_EQ(boxes.requests.size(), 1u);
        EXPECT_EQ(boxes.requests[0].text, message);
        const auto result = r.RenameBook("A", c.typed, {"A"});
        EXPECT_EQ(result.outcome, RenameOutcome::Refused);
        EXPECT_EQ(result.caption, "A");
        EXPECT_EQ(boxes.requests.back().text, message);
    }
    EXPECT_EQ(state.AddressBooks.size(), 1u);
    EXPECT_EQ(toWide(state.AddressBooks[0].Name), "A");
    EXPECT_EQ(QDir(state.AdrsFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"A"});
    // A name that only begins so is a name like any other.
    EXPECT_EQ(r.AcceptNew("AdrsOp.ini 2", {"A"}), Outcome::Close);
}

// When AdrsOp.ini cannot be written, a deletion, a renaming and a new book that needs a pending
// renaming are told, naming the file and why, and change nothing; once it can, the next one is
// recorded alone.
TEST_F(AddressSelectRulesTest, AnOperationThatCannotBeRecordedIsToldAndChangesNothing) {
    addBook("A");
    addBook("B");
    addBook("Old", AddressBookEntry::DeletePending);
    const QString file = state.AdrsFolder + PendingOperationsFileName;
    ASSERT_TRUE(QDir().mkpath(file));
    const auto before = state.AddressBooks;
    MessageBoxRecorder boxes(MessageBoxResult::Yes);
    auto r = rules("B");
    const QString why = "を記録できませんでした  \r\n" + QDir::toNativeSeparators(file) +
                        "  \r\n同じ名前のフォルダーがあります  \r\nアドレス帳は元のままです  ";
    EXPECT_FALSE(r.DeleteBook("A"));
    EXPECT_EQ(boxes.requests.back().text, "アドレス帳 'A' の削除" + why);
    EXPECT_EQ(boxes.requests.back().flags, MessageBoxFlags::Stop);
    const auto renamed = r.RenameBook("A", "C", {"A", "B"});
    EXPECT_EQ(renamed.outcome, RenameOutcome::Refused);
    EXPECT_EQ(renamed.caption, "A");
    EXPECT_EQ(boxes.requests.back().text, "アドレス帳 'A' の名前の変更" + why);
    EXPECT_EQ(r.AcceptNew("Old", {"A", "B"}), Outcome::FocusNewName);
    EXPECT_EQ(boxes.requests.back().text, "アドレス帳 'Old' の作成" + why);
    EXPECT_EQ(r.Items().size(), 2u);
    ASSERT_EQ(state.AddressBooks.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(state.AddressBooks[i].Name, before[i].Name);
        EXPECT_EQ(state.AddressBooks[i].State, before[i].State);
    }
    EXPECT_EQ(r.BookName.bytes(), "B");

    ASSERT_TRUE(QDir().rmdir(file));
    EXPECT_TRUE(r.DeleteBook("A"));
    EXPECT_EQ(pending("DELETE", "Count"), "1");
    EXPECT_EQ(pending("DELETE", "1"), "A");
    EXPECT_EQ(pending("RENAME", "Count"), "");
}

// A data folder as the previous version leaves it: books named as the files beside the books,
// their folders standing in the files' places. Such a book, not open, is renamed or deleted at
// once, its data kept by a rename; afterwards the other books' operations are recorded again.
TEST_F(AddressSelectRulesTest, ABookNamedAsAFileBesideTheBooksIsRenamedOrDeletedAtOnce) {
    for (const char* name : {"A", PendingOperationsFileName, BookOrderFileName}) {
        QDir().mkpath(state.AdrsFolder + name);
        QFile table(state.AdrsFolder + name + "/Adrs.DB");
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        table.write(name);
    }
    EnumerateAddressBooks(state, true);
    ASSERT_EQ(state.AddressBooks.size(), 3u);
    MessageBoxRecorder boxes(MessageBoxResult::Yes);
    auto r = rules("A");
    const QString pendingFile = state.AdrsFolder + PendingOperationsFileName;

    // While the book stands in the file's place, another book's deletion cannot be recorded; the
    // refusal names the book that blocks it.
    EXPECT_FALSE(r.DeleteBook(BookOrderFileName));
    EXPECT_TRUE(boxes.requests.back().text.contains(
        "同じ名前のアドレス帳 'AdrsOp.ini' のフォルダーがあります  \r\n"
        "先にそのアドレス帳の名前を変更するか、削除してください  \r\nアドレス帳は元のままです  "));

    // A rename onto a folder that exists moves nothing.
    QDir().mkpath(state.AdrsFolder + "Taken");
    auto result =
        r.RenameBook(PendingOperationsFileName, "Taken", {"A", "AdrsMng.ini", "AdrsOp.ini"});
    EXPECT_EQ(result.outcome, RenameOutcome::Refused);
    EXPECT_EQ(
        boxes.requests.back().text,
        "アドレス帳 'AdrsOp.ini' の名前の変更ができませんでした  \r\n" +
            QDir::toNativeSeparators(pendingFile) +
            "  \r\n「Taken」という名前のフォルダーが既にあります  \r\nアドレス帳は元のままです  ");
    EXPECT_TRUE(QFileInfo::exists(pendingFile + "/Adrs.DB"));

    boxes.requests.clear();
    result = r.RenameBook(PendingOperationsFileName, "仕事", {"A", "AdrsMng.ini", "AdrsOp.ini"});
    EXPECT_EQ(result.outcome, RenameOutcome::Renamed);
    EXPECT_EQ(result.caption, "仕事");
    EXPECT_TRUE(boxes.requests.empty());
    EXPECT_FALSE(QFileInfo::exists(pendingFile));
    QFile moved(state.AdrsFolder + "仕事/Adrs.DB");
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), "AdrsOp.ini");

    // The file's place is free: a deletion moves the other such book's folder aside and waits
    // for the start, as a rename of a book does.
    EXPECT_TRUE(r.DeleteBook(BookOrderFileName));
    EXPECT_FALSE(QFileInfo::exists(state.AdrsFolder + BookOrderFileName));
    EXPECT_TRUE(QFileInfo::exists(state.AdrsFolder + "AdrsMng.ini（1）/Adrs.DB"));
    EXPECT_EQ(pending("DELETE", "1"), "AdrsMng.ini（1）");
    ASSERT_EQ(r.Items().size(), 2u);
    EXPECT_EQ(r.RenameBook("仕事", "家", {"A", "仕事"}).outcome, RenameOutcome::Renamed);
    EXPECT_EQ(pending("RENAME", "1"), "仕事/家");
    EXPECT_TRUE(QFileInfo::exists(state.AdrsFolder + "仕事/Adrs.DB"));
    EXPECT_TRUE(SaveBookOrder(state));

    // The next start finds the books under their new names, with their data.
    EnumerateAddressBooks(state, true);
    ASSERT_EQ(state.AddressBooks.size(), 2u);
    EXPECT_EQ(toWide(state.AddressBooks[0].Name), "A");
    EXPECT_EQ(toWide(state.AddressBooks[1].Name), "家");
    EXPECT_TRUE(QFileInfo::exists(state.AdrsFolder + "家/Adrs.DB"));
    EXPECT_FALSE(QFileInfo::exists(state.AdrsFolder + "AdrsMng.ini（1）"));
}

// The book in the pending-operations file's place, deleted, frees the place for its own
// deletion; a refused deletion changes nothing.
TEST_F(AddressSelectRulesTest, DeletingTheBookInTheOperationsFilesPlaceRecordsItsDeletion) {
    const QString folder = state.AdrsFolder + PendingOperationsFileName;
    addBook("A");
    addBook(PendingOperationsFileName);
    {
        MessageBoxRecorder boxes(MessageBoxResult::No);
        EXPECT_FALSE(rules("A").DeleteBook("AdrsOp.ini"));
        EXPECT_TRUE(QFileInfo(folder).isDir());
    }
    MessageBoxRecorder boxes(MessageBoxResult::Yes);
    auto r = rules("A");
    EXPECT_TRUE(r.DeleteBook("adrsop.INI"));
    EXPECT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(pending("DELETE", "1"), "AdrsOp.ini（1）");
    EXPECT_TRUE(QFileInfo(state.AdrsFolder + "AdrsOp.ini（1）").isDir());
    EXPECT_EQ(toWide(state.AddressBooks[1].Folder), "AdrsOp.ini（1）");
    EXPECT_EQ(state.AddressBooks[1].State, AddressBookEntry::DeletePending);
    ASSERT_EQ(r.Items().size(), 1u);
}

TEST_F(AddressSelectRulesTest, DeletingAsksWithNoAsDefaultAndRecordsTheFolder) {
    addBook("A");
    addBook("B");
    {
        MessageBoxRecorder boxes(MessageBoxResult::No);
        EXPECT_FALSE(rules("B").DeleteBook("A"));
        EXPECT_EQ(boxes.requests[0].text, "アドレス帳 'A' を削除します  \r\nよろしいですか？  ");
        EXPECT_EQ(boxes.requests[0].flags, 292u);
    }
    MessageBoxRecorder boxes(MessageBoxResult::Yes);
    auto r = rules("B");
    EXPECT_TRUE(r.DeleteBook("a"));
    EXPECT_EQ(state.AddressBooks[0].State, AddressBookEntry::DeletePending);
    EXPECT_EQ(pending("DELETE", "1"), "A");
    ASSERT_EQ(r.Items().size(), 1u);
    EXPECT_EQ(r.Items()[0].caption, "B");
}

TEST_F(AddressSelectRulesTest, CancellingAtStartAsksFirst) {
    addBook("A");
    {
        MessageBoxRecorder boxes(MessageBoxResult::No);
        EXPECT_FALSE(rules("A", 9).CancelAllowed());
        EXPECT_EQ(boxes.requests[0].text,
                  "キャンセルした場合アドレス帳が開けませんので  \r\n"
                  "Moxtiel2017 Ver.21.5 を終了することになります  \r\nよろしいですか？  ");
    }
    MessageBoxRecorder boxes(MessageBoxResult::Yes);
    EXPECT_TRUE(rules("A", 9).CancelAllowed());
    EXPECT_TRUE(rules("A", 1).CancelAllowed());
    EXPECT_EQ(boxes.requests.size(), 1u);
}

TEST_F(AddressSelectRulesTest, MovingSwapsTheBooksBehindTheItems) {
    addBook("A");
    addBook("Gone", AddressBookEntry::DeletePending);
    addBook("C");
    auto r = rules("A");
    EXPECT_FALSE(r.MoveBook(0, -1));
    EXPECT_TRUE(r.MoveBook(1, -1));
    EXPECT_EQ(toWide(state.AddressBooks[0].Name), "C");
    EXPECT_EQ(toWide(state.AddressBooks[2].Name), "A");
    EXPECT_FALSE(r.MoveBook(1, 1));
}

} // namespace

// Books restored from a backup made elsewhere may differ only in letter case: each is a book of
// its own, to open, and to delete while the other is open.
TEST_F(AddressSelectRulesTest, CaseTwinsAreBooksOfTheirOwn) {
    addBook("Abc");
    addBook("abc");
    MessageBoxRecorder boxes(MessageBoxResult::Yes);
    const QString twin = "abc";
    auto chosen = rules("Abc");
    EXPECT_EQ(chosen.AcceptOpen(&twin), Outcome::Close);
    EXPECT_TRUE(chosen.BookChanged);
    EXPECT_EQ(chosen.BookName.bytes(), "abc");

    auto typed = rules("Abc");
    EXPECT_EQ(typed.AcceptNew("abc", {"Abc", "abc"}), Outcome::Close);
    EXPECT_EQ(boxes.requests.back().text, "アドレス帳 'abc' は存在します  \r\n開きますか？  ");
    EXPECT_TRUE(typed.BookChanged);
    EXPECT_EQ(typed.BookName.bytes(), "abc");

    auto again = rules("Abc");
    const QString open = "Abc";
    EXPECT_EQ(again.AcceptOpen(&open), Outcome::Close);
    EXPECT_FALSE(again.BookChanged);

    auto deleting = rules("Abc");
    EXPECT_TRUE(deleting.DeleteBook("abc"));
    EXPECT_EQ(state.AddressBooks[0].State, AddressBookEntry::Normal);
    EXPECT_EQ(state.AddressBooks[1].State, AddressBookEntry::DeletePending);
    EXPECT_EQ(pending("DELETE", "1"), "abc");
}
