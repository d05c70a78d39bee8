#include "phonesearch/dictionaries/adrs_search.h"
#include "phonesearch/dictionaries/pos_search.h"

#include "base/cp932_codec.h"
#include "tests/support/test_environment.h"

#include <QString>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>

namespace {

QString programDir() {
    return QString::fromStdString(programFolder());
}

QString dictionaryDir() {
    return programDir() + "Dic/";
}

template <std::size_t N> QString text(const char (&field)[N]) {
    return toWide(recordFieldText(field, N));
}

AnsiString ansi(const char* utf8) {
    return ansiFromUtf8(utf8);
}

// What the stand-in of a library records, reached by name in the loaded library.
class StandInProbe {
public:
    explicit StandInProbe(const std::string& library, const std::string& prefix)
        : handle_(dlopen((programFolder() + library).c_str(), RTLD_NOW | RTLD_NOLOAD)),
          prefix_(prefix) {}
    ~StandInProbe() {
        if (handle_)
            dlclose(handle_);
    }
    StandInProbe(const StandInProbe&) = delete;
    StandInProbe& operator=(const StandInProbe&) = delete;

    std::int32_t calls() const { return entry<std::int32_t (*)()>("StandInCalls")(); }
    std::int32_t openHandles() const { return entry<std::int32_t (*)()>("StandInOpenHandles")(); }
    std::string lastInput() const { return entry<const char* (*)()>("StandInLastInput")(); }

private:
    template <typename F> F entry(const std::string& name) const {
        const auto f = reinterpret_cast<F>(dlsym(handle_, (prefix_ + name).c_str()));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    void* handle_;
    std::string prefix_;
};

template <typename Error, typename Call> QString messageOf(Call call) {
    try {
        call();
    } catch (const Error& error) {
        return error.message();
    }
    return {};
}

TEST(PosSearch, CodeWithOrWithoutHyphenSearchesAlikeAndIsWrittenBack) {
    TPosSearch search(programDir(), dictionaryDir());
    for (const char* code : {"100-0005", "1000005"}) {
        char formatted[9] = "xxxxxxx";
        ASSERT_EQ(search.Search(AnsiString::fromAscii(code), formatted), 0) << code;
        EXPECT_STREQ(formatted, "100-0005");
        ASSERT_EQ(search.CityCount(), 1);
        EXPECT_EQ(text(search.GetCity(0).JisCode), "13101");
        EXPECT_EQ(text(search.GetCity(0).Name), QStringLiteral("東京都千代田区"));
        EXPECT_EQ(search.GetCity(0).TownCount, 2);
    }
}

TEST(PosSearch, AnswersAndFailures) {
    TPosSearch search(programDir(), dictionaryDir());
    EXPECT_EQ(messageOf<EPosSearchError>([&] { search.Search(ansi("〒ー")); }),
              QStringLiteral("検索郵便番号が未入力です"));
    EXPECT_EQ(search.Search(AnsiString::fromAscii("12")), 4);
    EXPECT_EQ(search.Search(AnsiString::fromAscii("9999999")), 8);
    EXPECT_EQ(messageOf<EPosSearchError>([&] { search.GetCity(0); }),
              QStringLiteral("市区郡町村検索の結果がありません"));
    EXPECT_EQ(messageOf<EPosSearchError>([&] { search.GetTown(0); }),
              QStringLiteral("町大字検索の結果がありません"));
    EXPECT_EQ(messageOf<EPosSearchError>([&] { search.GetOffice(0); }),
              QStringLiteral("大口事業所検索の結果がありません"));
}

TEST(PosSearch, ASecondSearchClosesTheLookUpBeforeAndDestroyClosesTheLast) {
    {
        TPosSearch search(programDir(), dictionaryDir());
        const StandInProbe probe("Quendor.dll", "Quendor");
        for (const char* code : {"1000005", "12", "9999999", "1010051"}) {
            search.Search(AnsiString::fromAscii(code));
            EXPECT_EQ(probe.openHandles(), 1) << code;
            EXPECT_EQ(probe.lastInput(), code);
        }
    }
    TPosSearch other(programDir(), dictionaryDir());
    const StandInProbe probe("Quendor.dll", "Quendor");
    EXPECT_EQ(probe.openHandles(), 0);
}

TEST(PosSearch, TownAndOfficeModesRebuildTheListsAndTheSameAskMakesNoCall) {
    TPosSearch search(programDir(), dictionaryDir());
    const StandInProbe probe("Quendor.dll", "Quendor");
    ASSERT_EQ(search.Search(AnsiString::fromAscii("100")), 0);
    ASSERT_EQ(search.CityCount(), 1);
    EXPECT_EQ(search.GetCity(0).OfficeCount, 2);

    ASSERT_EQ(search.SearchTowns(0, false), 0);
    EXPECT_EQ(search.TownCount(), 4);
    EXPECT_EQ(search.OfficeCount(), 0);
    const std::int32_t calls = probe.calls();
    EXPECT_EQ(search.SearchTowns(0, false), 0);
    EXPECT_EQ(probe.calls(), calls);

    ASSERT_EQ(search.SearchTowns(0, true), 0);
    ASSERT_EQ(search.TownCount(), 2);
    ASSERT_EQ(search.OfficeCount(), 2);
    EXPECT_EQ(text(search.GetTown(1).PostalCode), "1008902");
    EXPECT_EQ(text(search.GetOffice(1).Name), QStringLiteral("見本通信株式会社"));
    EXPECT_GT(probe.calls(), calls);
}

TEST(PosSearch, ResultsOfTownsOfficesAndTheCityAlone) {
    TPosSearch search(programDir(), dictionaryDir());
    ASSERT_EQ(search.Search(AnsiString::fromAscii("1008901")), 0);
    ASSERT_EQ(search.SearchTowns(0, true), 0);
    const TDicAddressResult& office = search.GetResult(0, true);
    EXPECT_STREQ(office.PostalCode, "100-8901");
    EXPECT_EQ(toWide(AnsiString::fromBytes(office.PrefectureName)), QStringLiteral("東京都"));
    EXPECT_EQ(toWide(AnsiString::fromBytes(office.CityName)), QStringLiteral("千代田区"));
    EXPECT_EQ(toWide(AnsiString::fromBytes(office.TownName)), QStringLiteral("丸の内一丁目"));
    EXPECT_EQ(toWide(AnsiString::fromBytes(office.OfficeName)),
              QStringLiteral("架空中央商事株式会社"));
    EXPECT_EQ(toWide(AnsiString::fromBytes(office.OfficeKana)), QStringLiteral("ｶｸｳﾁﾕｳｵｳｼﾖｳｼﾞ"));
    EXPECT_STREQ(office.JisCode, "13101");
    EXPECT_STREQ(office.TownCode, "001001");

    const TDicAddressResult& city = search.GetResult(-1, false);
    EXPECT_STREQ(city.PostalCode, "");
    EXPECT_EQ(toWide(AnsiString::fromBytes(city.PrefectureKana)), QStringLiteral("ﾄｳｷﾖｳﾄ"));
    EXPECT_EQ(toWide(AnsiString::fromBytes(city.CityKana)), QStringLiteral("ﾁﾖﾀﾞｸ"));
    EXPECT_STREQ(city.JisCode, "13101");
    EXPECT_STREQ(city.TownName, "");
    EXPECT_STREQ(city.OfficeName, "");
    EXPECT_STREQ(city.TownCode, "");
    EXPECT_EQ(city.Latitude, 0);
}

TEST(PosSearch, OfficeCodeTest) {
    EXPECT_TRUE(
        IsLargeOfficeCode(programDir(), dictionaryDir(), AnsiString::fromAscii("100-8901")));
    EXPECT_FALSE(
        IsLargeOfficeCode(programDir(), dictionaryDir(), AnsiString::fromAscii("1000005")));
    EXPECT_FALSE(IsLargeOfficeCode(programDir(), dictionaryDir(), AnsiString::fromAscii("")));
    EXPECT_FALSE(IsLargeOfficeCode(QString::fromStdString(testRootFolder()), dictionaryDir(),
                                   AnsiString::fromAscii("1008901")));
}

TEST(PostalLookUps, MissingLibrariesGiveTheLoadMessage) {
    const QString empty = QString::fromStdString(testRootFolder());
    EXPECT_EQ(messageOf<EQuendorError>([&] { TPosSearch search(empty, dictionaryDir()); }),
              QStringLiteral("Quendor.dll LoadLibrary Error\r\nDLLのロードに失敗しました"));
    EXPECT_EQ(messageOf<ETiraboError>([&] { TAdrsSearch search(empty, dictionaryDir()); }),
              QStringLiteral("Tirabo.dll LoadLibrary Error\r\nDLLのロードに失敗しました"));
}

TEST(AdrsSearch, HalfWidthTextReachesTheLibraryInFullWidth) {
    TAdrsSearch search(programDir(), dictionaryDir());
    const StandInProbe probe("Tirabo.dll", "Tirabo");
    search.Search(ansi(" ﾁﾖﾀﾞｸﾏﾙﾉｳﾁ "));
    EXPECT_EQ(toWide(AnsiString::fromBytes(probe.lastInput())),
              QStringLiteral("チヨダクマルノウチ"));
}

TEST(AdrsSearch, LongTextIsCutTo254BytesWithoutSplittingACharacter) {
    TAdrsSearch search(programDir(), dictionaryDir());
    const StandInProbe probe("Tirabo.dll", "Tirabo");
    search.Search(AnsiString::fromAscii(std::string(300, 'A')));
    EXPECT_EQ(probe.lastInput().size(), 254u);
    QString longText;
    for (int i = 0; i < 150; ++i)
        longText += QStringLiteral("丸");
    search.Search(toAnsi(longText));
    EXPECT_EQ(toWide(AnsiString::fromBytes(probe.lastInput())), longText.left(127));
}

TEST(AdrsSearch, AnswersAndFailures) {
    TAdrsSearch search(programDir(), dictionaryDir());
    EXPECT_EQ(messageOf<EAdrsSearchError>([&] { search.Search(ansi("  \t ")); }),
              QStringLiteral("検索住所が未入力です"));
    EXPECT_EQ(search.Search(ansi("存在しない町")), 8);
    EXPECT_EQ(messageOf<EAdrsSearchError>([&] { search.GetJis(0); }),
              QStringLiteral("市区郡町村検索の結果がありません"));
    EXPECT_EQ(messageOf<EAdrsSearchError>([&] { search.GetTown(0); }),
              QStringLiteral("町大字検索の結果がありません"));
    EXPECT_EQ(messageOf<EAdrsSearchError>([&] { search.GetOffice(0); }),
              QStringLiteral("大口事業所検索の結果がありません"));
}

TEST(AdrsSearch, TownsOfficesAndModeSwitches) {
    TAdrsSearch search(programDir(), dictionaryDir());
    const StandInProbe probe("Tirabo.dll", "Tirabo");
    ASSERT_EQ(search.Search(ansi("千代田区丸の内")), 0);
    ASSERT_EQ(search.JisCount(), 1);
    EXPECT_EQ(text(search.GetJis(0).CityName), QStringLiteral("千代田区"));

    ASSERT_EQ(search.SearchTowns(0, false), 0);
    EXPECT_EQ(search.TownCount(), 2);
    const std::int32_t calls = probe.calls();
    EXPECT_EQ(search.SearchTowns(0, false), 0);
    EXPECT_EQ(probe.calls(), calls);

    ASSERT_EQ(search.SearchTowns(0, true), 0);
    EXPECT_EQ(probe.calls(), calls + 2); // the office count entry, then its list
    ASSERT_EQ(search.OfficeCount(), 1);
    const TDicAddressResult& result = search.GetResult(0, false);
    EXPECT_STREQ(result.PostalCode, "100-8901");
    EXPECT_EQ(toWide(AnsiString::fromBytes(result.OfficeName)),
              QStringLiteral("架空中央商事株式会社"));
    EXPECT_EQ(toWide(AnsiString::fromBytes(result.PrefectureName)), QStringLiteral("東京都"));
}

TEST(AdrsSearch, CountZeroStillCallsTheList) {
    TAdrsSearch search(programDir(), dictionaryDir());
    const StandInProbe probe("Tirabo.dll", "Tirabo");
    ASSERT_EQ(search.Search(ansi("千代田区永田町")), 0);
    // 永田町 has no large-volume office: the count answers 0 with a count of 0.
    const std::int32_t calls = probe.calls();
    EXPECT_EQ(search.SearchTowns(0, true), 0);
    EXPECT_EQ(probe.calls(), calls + 2);
    EXPECT_EQ(search.TownCount(), 0);
    EXPECT_EQ(search.OfficeCount(), 0);
}

} // namespace
