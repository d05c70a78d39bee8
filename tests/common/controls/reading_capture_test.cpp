#include "base/cp932_codec.h"
#include "common/controls/reading_capture.h"

#include "tests/support/sample_text.h"
#include <gtest/gtest.h>

namespace {} // namespace

// The kana tables of the reading: plain kana character by character, voiced kana as pairs.
TEST(ReadingCapture, HiraganaBecomeHalfWidthKatakana) {
    const QString plain = wide(
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろ"
        "わをんぁぃぅぇぉっゃゅょー、。");
    const QString plainHalf = wide("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝｧｨｩｪｫｯｬｭｮｰ､｡");
    ASSERT_EQ(plain.size(), 58);
    ASSERT_EQ(plainHalf.size(), 58);
    for (qsizetype i = 0; i < plain.size(); ++i)
        EXPECT_EQ(HiraganaToHalfKatakana(plain.mid(i, 1)), toAnsi(plainHalf.mid(i, 1)))
            << plain.mid(i, 1).toStdString();

    const QString voiced = wide("ヴがぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ");
    const QString voicedHalf = wide("ｳﾞｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ");
    ASSERT_EQ(voiced.size(), 26);
    for (qsizetype i = 0; i < voiced.size(); ++i)
        EXPECT_EQ(HiraganaToHalfKatakana(voiced.mid(i, 1)), toAnsi(voicedHalf.mid(i * 2, 2)))
            << voiced.mid(i, 1).toStdString();
}

TEST(ReadingCapture, ReadingKeepsWhatHasNoHalfWidthForm) {
    // Pending romaji as the input method shows it (full width) narrow; kanji and the kana
    // without a half-width form stay double-byte.
    EXPECT_EQ(HiraganaToHalfKatakana(wide("たなｋ")), ansi("ﾀﾅk"));
    EXPECT_EQ(HiraganaToHalfKatakana(wide("ゎゐゑ田")), ansi("ゎゐゑ田"));
    EXPECT_EQ(HiraganaToHalfKatakana(wide("カタカナ")), ansi("ｶﾀｶﾅ"));
}

struct SyllableCase {
    const char* reading;
    bool pendingBefore;
    bool boundary;
    bool pendingAfter;
};

TEST(ReadingCapture, SyllableRules) {
    const SyllableCase cases[] = {
        // Nothing pending: a letter starts a syllable, anything else ends one.
        {"t", false, false, true},
        {"ﾀ", false, true, false},
        {"ﾀn", false, false, true},
        {"ﾀﾅ｡", false, true, false},
        // One byte with letters pending follows the same rule.
        {"k", true, false, true},
        {"ｱ", true, true, false},
        // Letters pending: the letters that go on ...
        {"sh", true, false, true},
        {"ch", true, false, true},
        {"th", true, false, true},
        {"wh", true, false, true},
        {"lt", true, false, true},
        {"tt", true, false, true},
        {"ky", true, false, true},
        {"kk", true, false, true},
        {"shh", true, false, true},
        {"ﾀy", true, false, true},
        // ... and those that end a syllable.
        {"hhh", true, true, false},
        {"ttt", true, true, false},
        {"yyy", true, true, false},
        {"ay", true, true, false},
        {"vy", true, true, false},
        {"kh", true, true, false},
        {"st", true, true, false},
        {"kkk", true, true, false},
        {"kn", true, true, false},
        {"kﾅ", true, true, false},
        {"ｶﾟ", true, true, false},
        // "｡" to "ｫ" are no syllable kana, so a repeated one waits like a letter.
        {"ｧｧ", true, false, true},
    };
    for (const auto& c : cases) {
        bool pending = c.pendingBefore;
        EXPECT_EQ(IsSyllableBoundary(ansi(c.reading).view(), pending), c.boundary) << c.reading;
        EXPECT_EQ(pending, c.pendingAfter) << c.reading;
    }
}

namespace {

struct Step {
    const char* preedit;
    bool unconverted;
    bool boundary;
    const char* reading; // the reading offered after the step
};

void runSteps(ReadingCapture& capture, std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
        EXPECT_EQ(capture.updateComposition(wide(step.preedit), step.unconverted), step.boundary)
            << step.preedit;
        EXPECT_EQ(capture.reading(), ansi(step.reading)) << step.preedit;
        EXPECT_EQ(capture.showDictionary(), step.unconverted) << step.preedit;
    }
}

} // namespace

TEST(ReadingCapture, TypingAndConvertingTanaka) {
    ReadingCapture capture(29);
    capture.startComposition(true, true);
    EXPECT_TRUE(capture.composing());
    EXPECT_EQ(capture.nameKind(), TNameDicKind::nkLineage);
    runSteps(capture, {
                          {"ｔ", true, false, "t"},
                          {"た", true, true, "ﾀ"},
                          {"たｎ", true, false, "ﾀn"},
                          {"たな", true, true, "ﾀﾅ"},
                          {"たなｋ", true, false, "ﾀﾅk"},
                          {"たなか", true, true, "ﾀﾅｶ"},
                          // Converted: the reading stays, the dictionary is hidden.
                          {"田中", false, true, "ﾀﾅｶ"},
                      });
    const ReadingCapture::Result result = capture.endComposition(true);
    EXPECT_FALSE(capture.composing());
    EXPECT_EQ(result.reading, ansi("ﾀﾅｶ"));
    EXPECT_TRUE(result.replacesWholeText);
}

TEST(ReadingCapture, GivenNameAfterSurname) {
    ReadingCapture capture(29);
    capture.startComposition(false, false);
    EXPECT_EQ(capture.nameKind(), TNameDicKind::nkFirst);
    runSteps(capture, {{"た", true, true, "ﾀ"}, {"たろう", true, true, "ﾀﾛｳ"}});
    EXPECT_FALSE(capture.endComposition(true).replacesWholeText);
}

TEST(ReadingCapture, CancelledCompositionGivesNoReading) {
    ReadingCapture capture(29);
    capture.startComposition(true, false);
    runSteps(capture, {{"た", true, true, "ﾀ"}});
    EXPECT_EQ(capture.endComposition(false).reading, AnsiString());
}

TEST(ReadingCapture, CommittedReadingKeepsSingleByteCharactersOnly) {
    ReadingCapture capture(29);
    capture.startComposition(true, false);
    capture.updateComposition(wide("ゐかゎ"), true);
    EXPECT_EQ(capture.endComposition(true).reading, ansi("ｶ"));
}

TEST(ReadingCapture, LongReadingsAreNotLookedUpButStillCommitted) {
    // 19 bytes are looked up by the combo box, 20 are not; the commit keeps the whole reading.
    ReadingCapture capture(19);
    capture.startComposition(true, false);
    EXPECT_TRUE(capture.updateComposition(wide("あいうえおかきくけこさしすせそたちつて"), true));
    EXPECT_EQ(capture.reading().size(), 19u);
    EXPECT_FALSE(capture.updateComposition(wide("あいうえおかきくけこさしすせそたちつてと"), true));
    EXPECT_EQ(capture.reading().size(), 19u);
    EXPECT_EQ(capture.endComposition(true).reading.size(), 20u);
}

TEST(ReadingCapture, CompositionConvertedFromTheStartHasNoReading) {
    // What remains after a partial commit is converted text whose kana were never seen.
    ReadingCapture capture(29);
    capture.startComposition(false, false);
    EXPECT_FALSE(capture.updateComposition(wide("太郎"), false));
    EXPECT_EQ(capture.endComposition(true).reading, AnsiString());
}
