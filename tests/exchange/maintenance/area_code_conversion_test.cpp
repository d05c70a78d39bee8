/*
 * Tests the area-code conversion that rewrites old telephone, fax and mobile numbers in the
 * address book and in the sender table. Fixture helpers fill the number fields, giving each book
 * record an earlier update stamp. The tests then call TConvertKykbnRules::ConvertBookNumbers and
 * ConvertSenderNumbers directly, or drive the TConvertKykbn dialog. They check the returned
 * counts, the stored columns and the update stamps against a fixed clock. The dialog test also
 * checks the safety copy taken before converting, and that a failed copy leaves the tables
 * unchanged.
 */
#include "exchange/maintenance/convert_kykbn.h"

#include "tests/exchange/maintenance/maintenance_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/screenshots.h"

#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The clock is fixed to this moment, so a converted record's stamp can be compared with now.
const QDateTime ConversionTime(QDate(2026, 12, 13), QTime(10, 30));
// Every book record starts with this stamp, so a record that still holds it after conversion was
// not posted.
constexpr double EarlierStamp = 45000.0;

// The four number fields of one record as ASCII text; addSenders writes only tel and fax.
struct Numbers {
    const char* tel;
    const char* fax;
    const char* portable1;
    const char* portable2;
};

class AreaCodeConversionTest : public MaintenanceFixture {
public:
    void addBook(const std::vector<Numbers>& records) {
        addRecords(book(), static_cast<int>(records.size()), [&](TableCursor& cursor, int i) {
            const Numbers& n = records[static_cast<std::size_t>(i)];
            adrsField(cursor, AdrsField::Tel).setString(ascii(n.tel));
            adrsField(cursor, AdrsField::Fax).setString(ascii(n.fax));
            adrsField(cursor, AdrsField::Portable1).setString(ascii(n.portable1));
            adrsField(cursor, AdrsField::Portable2).setString(ascii(n.portable2));
            adrsField(cursor, AdrsField::UpdDateTime).setDateTime(EarlierStamp);
        });
    }

    // Sender records get no update stamp, and the sender table is reached only through
    // withSenderTable.
    void addSenders(const std::vector<Numbers>& records) {
        withSenderTable([&](Table& sender) {
            addRecords(sender, static_cast<int>(records.size()), [&](TableCursor& cursor, int i) {
                const Numbers& n = records[static_cast<std::size_t>(i)];
                senderField(cursor, SenderField::Tel).setString(ascii(n.tel));
                senderField(cursor, SenderField::Fax).setString(ascii(n.fax));
            });
        });
    }

    // Reads one sender column back as raw bytes, in record order.
    std::vector<std::string> senderColumn(const char* field) {
        std::vector<std::string> values;
        withSenderTable([&](Table& sender) { values = column(sender, field); });
        return values;
    }

    // Kept as a member so the clock stays fixed for the whole test; now is the stamp a converted
    // record must carry.
    const FixedClock clock{ConversionTime};
    const double now = dateTimeFromQDateTime(ConversionTime);
};

} // namespace

TEST_F(AreaCodeConversionTest, EveryNumberFieldIsConvertedAndOnlyChangedRecordsArePosted) {
    addBook({
        {"061234567", "", "0101234567", "09012345678"}, // Osaka and an old mobile
        {"0312345678", "", "", "09012345678"},          // all current
        {"", "0720123456", "", ""},                     // the 0720 exchange
        {"61234567", "1234", "abc", "06"},              // nothing begins with an old 0
        {"0501234567", "0601234567", "0801234567", ""}, // PHS and a ten-digit 080
    });
    // Only records 1, 3 and 5 change. For example, Tel "061234567" gains a 6 to become
    // "0661234567", and the mobile "0101234567" becomes "09011234567".
    const std::int64_t converted = TConvertKykbnRules::ConvertBookNumbers(book(), {});
    EXPECT_EQ(converted, 3);
    EXPECT_EQ(column(book(), "Tel"), (std::vector<std::string>{"0661234567", "0312345678", "",
                                                               "61234567", "07051234567"}));
    EXPECT_EQ(column(book(), "Fax"),
              (std::vector<std::string>{"", "", "0728123456", "1234", "07061234567"}));
    EXPECT_EQ(column(book(), "Portable1"),
              (std::vector<std::string>{"09011234567", "", "", "abc", "09081234567"}));
    EXPECT_EQ(column(book(), "Portable2"),
              (std::vector<std::string>{"09012345678", "09012345678", "", "06", ""}));
    // Only the three converted records take the new stamp; records 2 and 4 keep EarlierStamp.
    EXPECT_EQ(stamps(), (std::vector<double>{now, EarlierStamp, now, EarlierStamp, now}));
}

TEST_F(AreaCodeConversionTest, ABookOfCurrentNumbersPostsNothing) {
    addBook({{"0312345678", "0312345679", "09012345678", ""}, {"", "", "", ""}});
    addSenders({{"0612345678", "", "", ""}});
    // Every post would fail: none is tried.
    book().setPostsRefused(true);
    EXPECT_EQ(TConvertKykbnRules::ConvertBookNumbers(book(), {}), 0);
    EXPECT_EQ(TConvertKykbnRules::ConvertSenderNumbers({}), 0);
    EXPECT_EQ(stamps(), (std::vector<double>{EarlierStamp, EarlierStamp}));
}

TEST_F(AreaCodeConversionTest, AFailingPostIsCancelledAndNotCounted) {
    addBook({{"061234567", "", "", ""}});
    book().setPostsRefused(true);
    int steps = 0;
    // The refused post is cancelled and not counted, but the progress callback still runs once for
    // the record.
    EXPECT_EQ(TConvertKykbnRules::ConvertBookNumbers(book(), [&] { ++steps; }), 0);
    EXPECT_EQ(steps, 1);
    book().setPostsRefused(false);
    EXPECT_EQ(column(book(), "Tel"), std::vector<std::string>{"061234567"});
    EXPECT_EQ(stamps(), std::vector<double>{EarlierStamp});
}

TEST_F(AreaCodeConversionTest, RecordsArePostedInBatchesAndAllCount) {
    // Two full batches plus 17 records, so the final partial batch must be posted and counted as
    // well.
    constexpr int Count = 2 * ConversionBatchSize + 17;
    addBook(std::vector<Numbers>(Count, Numbers{"061234567", "", "", ""}));
    int steps = 0;
    EXPECT_EQ(TConvertKykbnRules::ConvertBookNumbers(book(), [&] { ++steps; }), Count);
    EXPECT_EQ(steps, Count);
    EXPECT_EQ(column(book(), "Tel"), std::vector<std::string>(Count, "0661234567"));
}

// The sender editor makes a contact line of the telephone or fax number (TEL, FAX, TEL/FAX): a
// line that gives the old number, as stored or typed with hyphens, is converted with it, so the
// postcard prints the number that exists. A line of another number or with words stays.
TEST_F(AreaCodeConversionTest, ASendersContactLinesOfItsOldNumbersAreConvertedWithThem) {
    // Heads and additions of four contact lines. The TEL line and the hyphenated FAX line match
    // the stored numbers. The mobile number matches neither, and the TEL/FAX line carries words.
    const std::array<std::pair<const char*, const char*>, 4> lines = {{
        {"TEL", "061234567"},
        {"FAX", "0720-12-3456"},
        {"携帯", "0101234567"},
        {"TEL/FAX", "06-123-4567 内線1"},
    }};
    withSenderTable([&](Table& sender) {
        addRecords(sender, 1, [&](TableCursor& cursor, int) {
            senderField(cursor, SenderField::Tel).setString(ascii("061234567"));
            senderField(cursor, SenderField::Fax).setString(ascii("0720123456"));
            for (std::size_t i = 0; i < lines.size(); ++i) {
                senderField(cursor, SenderHeadFields[i]).setString(sjis(lines[i].first));
                senderField(cursor, SenderAdditionFields[i]).setString(sjis(lines[i].second));
            }
        });
    });
    // The single sender record counts once, although its Tel, Fax and two contact lines all
    // change.
    EXPECT_EQ(TConvertKykbnRules::ConvertSenderNumbers({}), 1);
    EXPECT_EQ(senderColumn("Tel"), std::vector<std::string>{"0661234567"});
    EXPECT_EQ(senderColumn("Fax"), std::vector<std::string>{"0728123456"});
    const std::array<const char*, 4> converted = {"0661234567", "0728123456", "0101234567",
                                                  "06-123-4567 内線1"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string name = "Addition" + std::to_string(i + 1);
        // Additions are stored as Shift-JIS, so the expected text is compared in that encoding.
        // The converted lines lose their hyphens, while the last two lines stay as typed.
        EXPECT_EQ(senderColumn(name.c_str()), std::vector<std::string>{sjis(converted[i]).bytes()})
            << name;
    }
}

TEST_F(AreaCodeConversionTest, TheDialogCopiesConvertsBothTablesAndCountsThem) {
    addBook({{"061234567", "", "", ""}, {"0312345678", "", "", ""}});
    addSenders(
        {{"0720123456", "0312345678", "", ""}, {"", "", "", ""}, {"0201234567", "", "", ""}});
    TConvertKykbn dialog(nullptr, [] { return true; });
    saveScreenshot(dialog, "TConvertKykbn");
    EXPECT_EQ(dialog.windowTitle(), "局番変換");

    // A safety copy that cannot be made changes nothing.
    QFile blocker(safetyPath("backup.kyk", ""));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    boxes.expect(TConvertKykbnRules::QuestionText, MessageBoxResult::Yes)
        .expect(SafetyCopyFailedText);
    dialog.btnConvert->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(column(book(), "Tel"), (std::vector<std::string>{"061234567", "0312345678"}));
    blocker.remove();

    boxes.expect(TConvertKykbnRules::QuestionText, MessageBoxResult::Yes)
        .expect("局番変換が完了しました  \r\n\r\n  処理件数 = 5 件  \r\n  変換件数 = 3 件  ");
    dialog.btnConvert->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The progress bar's range equals the number of records processed across both tables, and it
    // ends full.
    EXPECT_EQ(dialog.pgbarConvert->maximum(), 5);
    EXPECT_EQ(dialog.pgbarConvert->value(), 5);
    EXPECT_EQ(column(book(), "Tel"), (std::vector<std::string>{"0661234567", "0312345678"}));
    EXPECT_EQ(senderColumn("Tel"), (std::vector<std::string>{"0728123456", "", "09021234567"}));
    // The safety copy holds both tables as they were before conversion.
    EXPECT_EQ(columnOfFile(safetyPath("backup.kyk/", "Adrs/Book1/Adrs.DB"), "Tel"),
              (std::vector<std::string>{"061234567", "0312345678"}));
    EXPECT_EQ(columnOfFile(safetyPath("backup.kyk/", "Other/Sender.DB"), "Tel"),
              (std::vector<std::string>{"0720123456", "", "0201234567"}));
    // The module's counters show the address table opened once and the sender table never opened
    // through it.
    EXPECT_EQ(module->AdrsOpenCount, 1);
    EXPECT_EQ(module->SenderOpenCount, 0);
}
