#include "exchange/maintenance/address_libraries.h"
#include "exchange/maintenance/convert_adrs_pos.h"

#include "base/exceptions.h"
#include "tests/exchange/maintenance/maintenance_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/screenshots.h"

#include <QFileInfo>
#include <QPushButton>
#include <map>

namespace {

const QDateTime Now(QDate(2026, 12, 13), QTime(10, 30));
constexpr double Earlier = 45000.0;

// The seven fields in UTF-8, as a test writes and reads them.
struct Address {
    std::string tdfkn, adrs1, adrs2, adrs3, pos, jisCode, adrsKana;
    friend bool operator==(const Address&, const Address&) = default;
};

void PrintTo(const Address& a, std::ostream* os) {
    *os << "{" << a.tdfkn << "|" << a.adrs1 << "|" << a.adrs2 << "|" << a.adrs3 << "|" << a.pos
        << "|" << a.jisCode << "|" << a.adrsKana << "}";
}

std::string repeat(const std::string& text, int count) {
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// The postal-code look-up: the codes it knows with their large-volume offices.
class FakeLookUp : public PostalCodeLookUp {
public:
    explicit FakeLookUp(std::map<std::string, int> offices) : offices_(std::move(offices)) {}
    std::optional<int> FirstCityOffices(const AnsiString& code) override {
        const auto found = offices_.find(code.bytes());
        if (found == offices_.end())
            return std::nullopt;
        return found->second;
    }

private:
    std::map<std::string, int> offices_;
};

PostalCodeLookUpFactory fakeLookUp() {
    return [] {
        return std::make_unique<FakeLookUp>(
            std::map<std::string, int>{{"1008901", 1}, {"1000005", 0}, {"1000000", 0}});
    };
}

class AddressConversionTest : public MaintenanceFixture {
public:
    void addAddresses(const std::vector<Address>& records) {
        addRecords(book(), static_cast<int>(records.size()), [&](TableCursor& cursor, int i) {
            const Address& a = records[static_cast<std::size_t>(i)];
            const std::pair<AdrsField, const std::string*> fields[] = {
                {AdrsField::Tdfkn, &a.tdfkn},      {AdrsField::Adrs1, &a.adrs1},
                {AdrsField::Adrs2, &a.adrs2},      {AdrsField::Adrs3, &a.adrs3},
                {AdrsField::Pos, &a.pos},          {AdrsField::JisCode, &a.jisCode},
                {AdrsField::AdrsKana, &a.adrsKana}};
            for (const auto& [field, text] : fields)
                adrsField(cursor, field).setString(sjis(*text));
            adrsField(cursor, AdrsField::UpdDateTime).setDateTime(Earlier);
        });
    }

    std::vector<Address> addresses() {
        std::vector<Address> list;
        TableCursor cursor(book());
        const auto text = [&](AdrsField field) {
            return toWide(adrsField(cursor, field).asString()).toStdString();
        };
        for (cursor.first(); !cursor.eof(); cursor.next())
            list.push_back({text(AdrsField::Tdfkn), text(AdrsField::Adrs1), text(AdrsField::Adrs2),
                            text(AdrsField::Adrs3), text(AdrsField::Pos), text(AdrsField::JisCode),
                            text(AdrsField::AdrsKana)});
        return list;
    }

    // A new folder holding copies of some of the program folder's libraries under given names
    // (new, since the system keeps a library it has loaded once by its path).
    QString libraryFolder(std::initializer_list<std::pair<const char*, const char*>> copies) {
        const QString folder = root + QStringLiteral("/libraries%1/").arg(++libraryFolders);
        QDir().mkpath(folder);
        for (const auto& [from, to] : copies)
            EXPECT_TRUE(QFile::copy(programState().ExeFolder + from, folder + to));
        return folder;
    }

    const FixedClock clock{Now};
    const double now = dateTimeFromQDateTime(Now);
    int libraryFolders = 0;
};

const Address MergedInPrefecture{"埼玉県", "北足立郡芝川町", "栄町３－４", "", "3330000", "", ""};
const Address OutdatedPostalCode{"東京都",  "千代田区", "丸の内一丁目１－１", "",
                                 "1000000", "13101",    "ﾄｳｷﾖｳﾄﾁﾖﾀﾞｸ"};

} // namespace

TEST_F(AddressConversionTest, MergedAddressesTakeTheNewMunicipalityAndItsCodes) {
    // An address whose text crosses a double-byte character at byte 184 (a tab before it
    // makes the characters after it start on odd bytes), and one whose converted rest crosses
    // one at byte 100.
    const std::string longRest = "丸の内一丁目\t" + repeat("一", 30);
    const std::string splitRest = "丸の内一丁目\t" + repeat("一", 34);
    const std::vector<Address> before{
        MergedInPrefecture,
        {"神奈川県", "津久井郡境川村", "旭町１２", "ＡＢビル", "", "", ""},
        {"兵庫県", "武庫郡三宮村", "一丁目５番", "", "6500000", "", ""},
        OutdatedPostalCode,
        {"東京都", "千代田区", "丸の内一丁目１－１", "", "1008901", "13101", ""},
        {"東京都", "千代田区", "丸の内一丁目１－１", "", "1000005", "13101", ""},
        {"", "", "", "", "1234567", "", ""},
        {"北海道", "見本町", "１－１", "", "0000000", "", ""},
        {"鳥取県", "架空郡見本村", "大字上見本字下見本" + longRest, repeat("二", 50), "", "", ""},
        {"鳥取県", "架空郡見本村", "大字上見本字下見本" + splitRest, repeat("ｱ", 40), "", "", ""},
        {"埼玉県", "北足立郡芝川町", "栄町" + repeat("1", 50), "ビル", "", "", ""},
    };
    const std::vector<Address> after{
        {"埼玉県", "川口市", "栄町３－４", "", "3320017", "11203", "ｻｲﾀﾏｹﾝｶﾜｸﾞﾁｼｻｶｴﾁﾖｳ"},
        {"東京都", "八王子市", "旭町１２", "ＡＢビル", "1920083", "13201", "ﾄｳｷﾖｳﾄﾊﾁｵｳｼﾞｼｱｻﾋﾁﾖｳ"},
        {"兵庫県", "神戸市", "三宮町一丁目５番", "", "6500021", "28100",
         "ﾋﾖｳｺﾞｹﾝｺｳﾍﾞｼｻﾝﾉﾐﾔﾁﾖｳ1ﾁﾖｳﾒ"},
        {"東京都", "千代田区", "丸の内一丁目１－１", "", "1000005", "13101", "ﾄｳｷﾖｳﾄﾁﾖﾀﾞｸ"},
        before[4], // a large-volume office's code is still known
        before[5], // the code is current
        before[6], // no address
        before[7], // an address no library knows
        // Adrs3 ends the converted rest and stays; the overflow past byte 184 is kept.
        {"東京都", "千代田区", longRest, repeat("二", 50), "1000005", "13101",
         "ﾄｳｷﾖｳﾄﾁﾖﾀﾞｸﾏﾙﾉｳﾁ1ﾁﾖｳﾒ"},
        // The width-converted Adrs3 no longer matches: the rest is split before byte 100.
        {"東京都", "千代田区", splitRest + repeat("ア", 9), repeat("ア", 31), "1000005", "13101",
         "ﾄｳｷﾖｳﾄﾁﾖﾀﾞｸﾏﾙﾉｳﾁ1ﾁﾖｳﾒ"},
        // Adrs3 ends the rest, but the widened text before it no longer fits into Adrs2: the
        // rest is split instead of cut.
        {"埼玉県", "川口市", "栄町" + repeat("１", 48), "１１ビル", "3320017", "11203",
         "ｻｲﾀﾏｹﾝｶﾜｸﾞﾁｼｻｶｴﾁﾖｳ"},
    };
    addAddresses(before);
    TConvertAdrsPosRules rules(programState(), fakeLookUp());
    int steps = 0;
    EXPECT_EQ(rules.Convert(book(), [&] { ++steps; }), 7);
    EXPECT_EQ(steps, 11);
    const std::vector<Address> converted = addresses();
    ASSERT_EQ(converted.size(), after.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(converted[i], after[i]) << "record " << i + 1;
    EXPECT_EQ(stamps(), (std::vector<double>{now, now, now, now, Earlier, Earlier, Earlier, Earlier,
                                             now, now, now}));
}

// A converted address that would not fit its fields is never cut: the record stays as it was,
// is not counted, and the completion message says how many were left so. One would not fit
// the table's fields; the other's converted rest (172 bytes) does not fit the 152-byte field
// the library hands it back in.
TEST_F(AddressConversionTest, AnAddressThatWouldNotFitIsLeftWholeAndCounted) {
    const Address tooLongForTheTable{
        "埼玉県", "北足立郡芝川町", repeat("1", 96), repeat("a", 116), "", "", ""};
    const Address tooLongForTheLibrary{
        "兵庫県", "武庫郡三宮村", repeat("一", 50), repeat("二", 53), "6500000", "", ""};
    addAddresses({tooLongForTheTable, MergedInPrefecture, tooLongForTheLibrary});
    TConvertAdrsPosRules rules(programState(), fakeLookUp());
    EXPECT_EQ(rules.Convert(book(), [] {}), 1);
    EXPECT_EQ(rules.NotKeptCount, 2);
    const std::vector<Address> converted = addresses();
    ASSERT_EQ(converted.size(), 3u);
    EXPECT_EQ(converted[0], tooLongForTheTable);
    EXPECT_EQ(converted[1].adrs1, "川口市");
    EXPECT_EQ(converted[2], tooLongForTheLibrary);
    EXPECT_EQ(stamps(), (std::vector<double>{Earlier, now, Earlier}));
    EXPECT_EQ(TConvertAdrsPosRules::CompletionText(3, 1, rules.NotKeptCount),
              "住所・郵便番号変換が完了しました  \r\n\r\n  処理件数 = 3 件  \r\n  変換件数 = 1 件  "
              "\r\n  住所が長すぎて変換できなかった件数 = 2 件  ");
}

// A library that cannot be loaded or lacks an entry is told with its own message and converts
// nothing; the other library's step still runs.
TEST_F(AddressConversionTest, AMissingLibraryStopsOnlyItsOwnStep) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<const char*, const char*>> libraries;
        std::vector<std::pair<QString, QString>> messages; // text, caption
        Address merged;
        Address outdated;
    };
    Address mergedCityOnly = MergedInPrefecture;
    mergedCityOnly.adrs1 = "川口市";
    Address current = OutdatedPostalCode;
    current.pos = "1000005";
    const Case cases[] = {
        {"neither",
         {},
         {{"Nerabel.dll\r\nDLLのロードに失敗しました", "Nerabel.dll LoadLibrary Error"},
          {"Gasvelt.dll\r\nDLLのロードに失敗しました", "Gasvelt.dll LoadLibrary Error"}},
         MergedInPrefecture,
         OutdatedPostalCode},
        {"postal codes only",
         {{"Gasvelt.dll", "Gasvelt.dll"}},
         {{"Nerabel.dll\r\nDLLのロードに失敗しました", "Nerabel.dll LoadLibrary Error"}},
         MergedInPrefecture,
         current},
        {"addresses only, the postal library without its entries",
         {{"Nerabel.dll", "Nerabel.dll"}, {"Nerabel.dll", "Gasvelt.dll"}},
         {{"YZipTo\r\n関数の割り当てに失敗しました", "Gasvelt.dll GetProcAddress Error"}},
         mergedCityOnly,
         OutdatedPostalCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableCursor cursor(book());
        while (!(cursor.first(), cursor.eof()))
            cursor.deleteRecord();
        addAddresses({MergedInPrefecture, OutdatedPostalCode});
        TConvertAdrsPosRules rules(programState(), fakeLookUp());
        rules.LibraryFolder = libraryFolder(c.libraries);
        for (const auto& [text, caption] : c.messages)
            boxes.expect(text);
        const std::size_t shownBefore = boxes.requests().size();
        rules.Convert(book(), {});
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            const MessageBoxRequest& shown = boxes.requests().at(shownBefore + i);
            EXPECT_EQ(shown.caption, c.messages[i].second);
            EXPECT_EQ(shown.flags, MessageBoxFlags::Stop);
        }
        const std::vector<Address> converted = addresses();
        ASSERT_EQ(converted.size(), 2u);
        EXPECT_EQ(converted[0].adrs1, c.merged.adrs1);
        EXPECT_EQ(converted[0].pos, c.merged.pos);
        EXPECT_EQ(converted[1], c.outdated);
    }
    // Afterwards both are unloaded again.
    std::int32_t resultCode = 0;
    TNerabelOutput nerabelOut{};
    EXPECT_FALSE(CallCvtAdrs(TNerabelInput{}, nerabelOut, resultCode));
    EXPECT_EQ(resultCode, 103);
    TGasveltOutput gasveltOut{};
    EXPECT_FALSE(CallYAdrsTo(TGasveltInput{}, gasveltOut, resultCode));
    EXPECT_EQ(resultCode, 103);
}

TEST_F(AddressConversionTest, ALookUpThatCannotBeCreatedConvertsNothing) {
    addAddresses({MergedInPrefecture});
    TConvertAdrsPosRules rules(programState(), []() -> std::unique_ptr<PostalCodeLookUp> {
        throw Exception(QStringLiteral("no postal dictionary"));
    });
    EXPECT_THROW(rules.Convert(book(), {}), Exception);
    EXPECT_EQ(addresses(), std::vector<Address>{MergedInPrefecture});
    std::int32_t resultCode = 0;
    TNerabelOutput out{};
    EXPECT_FALSE(CallCvtAdrs(TNerabelInput{}, out, resultCode)) << "the library is freed again";
}

TEST_F(AddressConversionTest, TheDialogCopiesTheBookOnlyAndCountsTheRecords) {
    addAddresses({MergedInPrefecture, OutdatedPostalCode, {"", "", "", "", "", "", ""}});
    TConvertAdrsPos dialog(
        nullptr, [] { return true; }, fakeLookUp());
    saveScreenshot(dialog, "TConvertAdrsPos");
    boxes.expect(TConvertAdrsPosRules::QuestionText, MessageBoxResult::Yes)
        .expect(
            "住所・郵便番号変換が完了しました  \r\n\r\n  処理件数 = 3 件  \r\n  変換件数 = 2 件  ");
    dialog.btnConvert->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(QFileInfo::exists(safetyPath("backup.cap/", "Adrs/Book1/Adrs.DB")));
    EXPECT_FALSE(QFileInfo::exists(safetyPath("backup.cap/", "Other")));
    EXPECT_EQ(addresses().at(0).adrs1, "川口市");
}
