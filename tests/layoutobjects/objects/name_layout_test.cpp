#include "layoutobjects/objects/name_layout.h"
#include "tests/layoutobjects/objects/fixed_layout_metrics.h"

#include <gtest/gtest.h>

#include <span>

// The layouts of the name block worked out by hand with fixed metrics: at 96 dpi the margins are
// 4 pixels; the font starts at a height of 100, so "一" is 100 long and high, an ASCII space 50,
// and the normal gap between characters round(100 / 6) = 17.

namespace {

using Runs = std::vector<TextRun>;

TextRun named(const QString& text, int x, int y, int height, std::vector<int> advances) {
    TextRun run = upright(text, x, y, height);
    run.advances = std::move(advances);
    return run;
}

TextRun narrowed(TextRun run) {
    run.widthFactor = 0.75;
    return run;
}

NameLayoutInput horizontalName(QSize size) {
    NameLayoutInput in;
    in.horizontal = true;
    in.charSpace = false;
    in.size = size;
    return in;
}

// A frame of 800 x 300: Len 792, Cross 292. The main name has a family name of two characters
// and a given name of three; the joint's given name has one. Gap 17, FamEnd (100 + 17) x 2 + 50
// = 284, GivSpan 3 x 100 + 2 x 17 = 334. Two lines, M = 12: line 0 at y = (292 - 12) / 2 + 4 -
// 100 = 44, line 1 at 44 + 112 = 156.
TEST(PersonalNameLayout, ShortGivenNamesAlignAgainstTheLongest) {
    const std::vector<int> main = {117, 117, 50, 117, 117, 117};
    const struct {
        std::uint8_t alignment;
        QString joint;
        std::vector<int> advances;
    } cases[] = {
        // Spread: one character centred in the span, Indent (334 - 100) / 2 = 117.
        {0, u"山田 花"_qs, {117, 117, 284 + 117 - 234, 117}},
        // Two characters spread over the span: Step (334 - 200) / 1 = 134.
        {0, u"山田 花子"_qs, {117, 117, 50, 234, 234}},
        {1, u"山田 花"_qs, {117, 117, 50, 117}},
        // At the end: Indent 334 - 100 = 234; the character ends at 284 + 234 + 100 = 618, where
        // the main given name ends (284 + 334).
        {2, u"山田 花"_qs, {117, 117, 284, 117}},
        {3, u"山田 花"_qs, {117, 117, 167, 117}},
        // A shorter family name: the given name still starts at FamEnd.
        {1, u"林 花子"_qs, {117, 284 - 117, 117, 117}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.joint.toStdString() + " alignment " + std::to_string(c.alignment));
        NameLayoutInput in = horizontalName({800, 300});
        in.nameKind = 1;
        in.name = u"山田 一二三"_qs;
        in.joints = {{c.joint, {}, {}}};
        in.alignment = c.alignment;
        FixedLayoutMetrics metrics(96, 100);
        EXPECT_EQ(LayoutPersonalName(metrics, in), (Runs{named(in.name, 4, 44, 100, main),
                                                         named(c.joint, 4, 156, 100, c.advances)}));
    }
}

TEST(PersonalNameLayout, HonorificsNotesAndSpreading) {
    const struct {
        const char* what;
        NameLayoutInput in;
        Runs runs;
    } cases[] = {
        // N = 4 x 100 + 3 x 17 + 50 + 33 + round(300 / 4 x 3) = 759 <= 792: no fit, as it would
        // be at the full width of 300. HonPos = 117 x 2 + 284 + 33 - 17 = 534. One line at
        // y = (292 - 100) / 2 + 4 = 100.
        {"three-character honorific narrowed and counted at three quarters",
         [] {
             NameLayoutInput in = horizontalName({800, 300});
             in.name = u"山田 太郎"_qs;
             in.honor = u"ちゃん"_qs;
             return in;
         }(),
         {named(u"山田 太郎"_qs, 4, 100, 100, {117, 117, 50, 117, 117}),
          narrowed(upright(u"ちゃん"_qs, 538, 100, 100))}},
        // N = 501, D = 17 + (792 - 501) / 3 = 114: the last character ends at 4 + 214 x 3 + 50 +
        // 100 = 796, the frame's end less its margin.
        {"spacing with an empty honorific reaches the frame end",
         [] {
             NameLayoutInput in = horizontalName({800, 300});
             in.charSpace = true;
             in.name = u"山田 太郎"_qs;
             return in;
         }(),
         {named(u"山田 太郎"_qs, 4, 100, 100, {214, 214, 50, 214, 214})}},
        // N = 100: the single character takes all 692 of the slack as its spacing.
        {"a single character takes all the slack",
         [] {
             NameLayoutInput in = horizontalName({800, 300});
             in.charSpace = true;
             in.name = u" 花"_qs;
             return in;
         }(),
         {named(u" 花"_qs, 4, 100, 100, {0, 809})}},
        // With an honorific the slack (792 - 634) / 4 = 39 is shared by the characters.
        {"spacing with an honorific",
         [] {
             NameLayoutInput in = horizontalName({800, 300});
             in.charSpace = true;
             in.name = u"山田 太郎"_qs;
             in.honor = u"様"_qs;
             return in;
         }(),
         {named(u"山田 太郎"_qs, 4, 100, 100, {156, 156, 50, 156, 156}),
          upright(u"様"_qs, 4 + 156 * 2 + 362 + 33 - 17, 100, 100)}},
        // The note at two thirds of the height: -66, moved down by (100 - 66) / 2 = 17, at
        // NotePos 17 + 200 + 284 + 17 = 518.
        {"note in the smaller font after the honorific",
         [] {
             NameLayoutInput in = horizontalName({800, 300});
             in.nameKind = 1;
             in.name = u"山田 太郎"_qs;
             in.honor = u"様"_qs;
             in.note = u"(3)"_qs;
             return in;
         }(),
         {named(u"山田 太郎"_qs, 4, 100, 100, {117, 117, 50, 117, 117}),
          upright(u"様"_qs, 538, 100, 100), upright(u"(3)"_qs, 522, 117, 66)}},
        // A hidden honorific is neither counted nor drawn.
        {"hidden honorific",
         [] {
             NameLayoutInput in = horizontalName({800, 300});
             in.name = u"山田 太郎"_qs;
             in.honor = u"様"_qs;
             in.showHonor = false;
             return in;
         }(),
         {named(u"山田 太郎"_qs, 4, 100, 100, {117, 117, 50, 117, 117})}},
        // 4 x 100 + 51 + 50 = 501 in a Len of 392: height trunc(100 x 392 / 501) = 78, gap 13,
        // FamEnd 91 x 2 + 39 = 221; line at y = (292 - 78) / 2 + 4.
        {"too long a name shrinks",
         [] {
             NameLayoutInput in = horizontalName({400, 300});
             in.name = u"山田 太郎"_qs;
             return in;
         }(),
         {named(u"山田 太郎"_qs, 4, 111, 78, {91, 91, 39, 91, 91})}},
        {"no name, nothing", horizontalName({800, 300}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FixedLayoutMetrics metrics(96, 100);
        EXPECT_EQ(LayoutPersonalName(metrics, c.in), c.runs);
    }
}

// Six lines, M = 12, centred across a Cross of 992: line 2 at (992 - 12) / 2 + 4 - 100 = 394,
// the others 112 apart; the block runs from 170 to 830 around the centre 500. In vertical
// writing column 2's right edge is at (992 + 12) / 2 + 4 + 100 = 606, columns go to the left.
TEST(PersonalNameLayout, FiveJointsGiveSixLinesSymmetricAboutTheCentre) {
    for (const bool horizontal : {true, false}) {
        NameLayoutInput in = horizontalName({1000, 1000});
        in.horizontal = horizontal;
        in.nameKind = 1;
        in.name = u"山田 太郎"_qs;
        for (int i = 0; i < 6; ++i)
            in.joints.push_back({u"山田 花子"_qs, {}, {}});
        FixedLayoutMetrics metrics(96, 100);
        const Runs runs = LayoutPersonalName(metrics, in);
        ASSERT_EQ(runs.size(), 6u) << "a sixth joint is not laid out";
        const std::vector<int> expected = horizontal
                                              ? std::vector<int>{170, 282, 394, 506, 618, 730}
                                              : std::vector<int>{830, 718, 606, 494, 382, 270};
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(horizontal ? runs[i].at.y() : runs[i].at.x(), expected[i]) << i;
            EXPECT_EQ(horizontal ? runs[i].at.x() : runs[i].at.y(), 4);
            EXPECT_EQ(runs[i].vertical, !horizontal);
        }
    }
}

TEST(PersonalNameLayout, UpsideDownTurnsEveryRunAboutTheFrame) {
    NameLayoutInput in = horizontalName({800, 300});
    in.name = u"山田 太郎"_qs;
    in.honor = u"様"_qs;
    in.upsideDown = true;
    FixedLayoutMetrics metrics(96, 100);
    const Runs runs = LayoutPersonalName(metrics, in);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].at, QPoint(800 - 4, 300 - 100));
    EXPECT_EQ(runs[1].at, QPoint(800 - 538, 300 - 100));
    EXPECT_TRUE(runs[0].turned && runs[1].turned);
}

TEST(SplitBalanced, SplitsAtTheSpaceNearestTheMiddle) {
    const struct {
        QString line;
        bool split;
        QString first;
        QString second;
    } cases[] = {
        {u"株式会社見本"_qs, false, {}, {}},
        {u"株式会社　営業部"_qs, true, u"株式会社"_qs, u"営業部"_qs},
        // Middle 6 between spaces at 3 and 9: a tie goes to the earlier one.
        {u"あいう　えおかきく　けこさ"_qs, true, u"あいう"_qs, u"えおかきく　けこさ"_qs},
        // Middle 7: the space at 10 is nearer than the one at 3.
        {u"あいう　えおかきくけ　こさし"_qs, true, u"あいう　えおかきくけ"_qs, u"こさし"_qs},
        // Middle 8 is a space itself.
        {u"あいうえ　かきく　さしすせそたち"_qs, true, u"あいうえ　かきく"_qs,
         u"さしすせそたち"_qs},
        {u"あい　うえおか"_qs, false, {}, {}},
        {u"あいう　えお"_qs, false, {}, {}},
        // Characters beyond the basic plane count once: a half of two of them is too short, and
        // the middle of thirteen characters is 6, a tie that goes to the earlier space.
        {u"𠮷田　見本商事"_qs, false, {}, {}},
        {u"あいう　えおかきく　𠮷𩸽𠮷"_qs, true, u"あいう"_qs, u"えおかきく　𠮷𩸽𠮷"_qs},
        // A variation selector or combining mark counts with its character: 葛󠄀城 is two
        // characters, too short a half; the middle of thirteen characters is 6 again.
        {u"葛\U000E0100城　見本商事"_qs, false, {}, {}},
        {u"あいう　えおかきく　こ\u3099さ\u3099し\u3099"_qs, true, u"あいう"_qs,
         u"えおかきく　こ\u3099さ\u3099し\u3099"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        QString first = u"x"_qs;
        QString second = u"y"_qs;
        EXPECT_EQ(SplitBalanced(c.line, first, second), c.split);
        EXPECT_EQ(first, c.split ? c.first : u"x"_qs);
        EXPECT_EQ(second, c.split ? c.second : u"y"_qs);
    }
}

NameLayoutInput companyInput(QSize size) {
    NameLayoutInput in = horizontalName(size);
    in.nameKind = 2;
    return in;
}

TEST(CompanyNameLayout, BlocksWorkedOutByHand) {
    const struct {
        const char* what;
        NameLayoutInput in;
        Runs runs;
    } cases[] = {
        // Len 1192, Cross 592. Stack: 70 (company at 0.7) + 100 / 4 = 95; Total 195 from
        // y = (592 - 195) / 2 + 4 = 202. The position of 6 characters goes before the name at
        // height 50, centred on the name line (298 + 50 - 25); the name starts at 4 + 300 + 50.
        // FamEnd 284, HonPos 33 + 284 + 234 - 17 = 534.
        {"a position of six characters before the name",
         [] {
             NameLayoutInput in = companyInput({1200, 600});
             in.corpName = u"見本商事"_qs;
             in.dptmnt[2] = u"部長代理補佐"_qs;
             in.name = u"鈴木 一郎"_qs;
             in.honor = u"様"_qs;
             return in;
         }(),
         {upright(u"見本商事"_qs, 4, 202, 70), upright(u"部長代理補佐"_qs, 4, 323, 50),
          named(u"鈴木 一郎"_qs, 354, 298, 100, {117, 117, 50, 117, 117}),
          upright(u"様"_qs, 888, 298, 100)}},
        // Stack: 70 + 50 + 25 + 100 / 16 = 151; Total 251 from y = 174. The company line
        // moves the cursor by 76; the long position comes back to the line start one quarter
        // less a sixteenth lower (269). The name starts half a character in.
        {"a position of seven characters on its own line",
         [] {
             NameLayoutInput in = companyInput({1200, 600});
             in.corpName = u"見本商事"_qs;
             in.dptmnt[2] = u"部長代理補佐役"_qs;
             in.name = u"鈴木 一郎"_qs;
             in.honor = u"様"_qs;
             return in;
         }(),
         {upright(u"見本商事"_qs, 4, 174, 70), upright(u"部長代理補佐役"_qs, 4, 269, 50),
          named(u"鈴木 一郎"_qs, 54, 326, 100, {117, 117, 50, 117, 117}),
          upright(u"様"_qs, 588, 326, 100)}},
        // Departments indent by a quarter character each (25, 50).
        {"departments indented",
         [] {
             NameLayoutInput in = companyInput({1200, 600});
             in.corpName = u"見本商事"_qs;
             in.dptmnt[0] = u"営業部"_qs;
             in.dptmnt[1] = u"第二課"_qs;
             in.name = u"鈴木 一郎"_qs;
             return in;
         }(),
         // Stack 70 + 60 + 60 + 25 + 2 x 6 = 227, Total 327 from (592 - 327) / 2 + 4 = 136.
         {upright(u"見本商事"_qs, 4, 136, 70), upright(u"営業部"_qs, 29, 212, 60),
          upright(u"第二課"_qs, 54, 278, 60),
          named(u"鈴木 一郎"_qs, 54, 364, 100, {117, 117, 50, 117, 117})}},
        // Cross 192: the block (195) shrinks the font to 98. The company name of 17 characters
        // at 68 is too long and breaks in the middle; two lines need 258 across, the font goes
        // to 72, where the halves side by side (750 - 50 at 50) fit: joined again, back at 98.
        // The company line is then limited to 992 / (17 x 98 + 98) of the name: height 55.
        // Total 98 + 55 + 24 = 177 from y = 11; the name at y = 4 + 192 - 7 - 98 = 91.
        {"a long company name broken and joined again after the font shrinks",
         [] {
             NameLayoutInput in = companyInput({1000, 200});
             in.corpBreak = true;
             in.corpName = u"あいうえおかきく　さしすせそたちつ"_qs;
             in.name = u"鈴木 一郎"_qs;
             return in;
         }(),
         {upright(u"あいうえおかきく　さしすせそたちつ"_qs, 4, 11, 55),
          named(u"鈴木 一郎"_qs, 53, 91, 98, {114, 114, 49, 114, 114})}},
        // No name: the organisation line and the honorific at HonPos 33 - 17 after the name
        // start 4 + 50.
        {"an empty name prints the organisation lines and the honorific",
         [] {
             NameLayoutInput in = companyInput({1200, 600});
             in.corpName = u"見本商事"_qs;
             in.honor = u"御中"_qs;
             in.charSpace = true;
             return in;
         }(),
         {upright(u"見本商事"_qs, 4, 202, 70), upright(u"御中"_qs, 70, 298, 100)}},
        {"neither name nor organisation: nothing", companyInput({1200, 600}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FixedLayoutMetrics metrics(96, 100);
        EXPECT_EQ(LayoutCompanyName(metrics, c.in), c.runs);
    }
}

// With IgnoreName a name text holding an ideographic space is an organisation-like line: too
// long, it breaks; the second half ends at the line end before the honorific.
TEST(CompanyNameLayout, IgnoredNameBreaksLikeAnOrganisationLine) {
    NameLayoutInput in = companyInput({1100, 600});
    in.corpBreak = true;
    in.ignoreName = true;
    in.name = u"見本商事株式会社　総務部御中"_qs;
    in.honor = u"様"_qs;
    FixedLayoutMetrics metrics(96, 100);
    // Len 1092: 1400 + 133 - 200 > 1092 breaks it into 8 and 5 characters. Two lines of 100 fit
    // across; side by side (1300 - 100 + 133) they do not. Total 200 from y = (592 - 200) / 2 + 4
    // = 200: the first half on top, the second ending at 4 + 1092 - 133.
    EXPECT_EQ(LayoutCompanyName(metrics, in),
              (Runs{upright(u"見本商事株式会社"_qs, 4, 200, 100),
                    upright(u"総務部御中"_qs, 4 + 1092 - 133 - 500, 300, 100),
                    upright(u"様"_qs, 4 + 1092 - 100, 300, 100)}));
}

// The texts of a layout as written, to lay out against their twins of the basic plane.
QString asWritten(const QString& text) {
    return text;
}

using TextForm = QString (*)(const QString&);

NameLayoutInput withTexts(NameLayoutInput in, TextForm form) {
    in.name = form(in.name);
    in.honor = form(in.honor);
    in.note = form(in.note);
    for (NameJoint& joint : in.joints)
        joint = {form(joint.Name), form(joint.Honor), form(joint.Note)};
    in.corpName = form(in.corpName);
    for (QString& line : in.dptmnt)
        line = form(line);
    return in;
}

struct TwinCase {
    const char* what;
    NameLayoutInput in;
};

// Each case lays out as its twin of the basic plane (bmpTwin), cell by cell, and no unit after
// the first of a cell advances.
void expectLaidOutAsTwins(std::span<const TwinCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto layout = [&](TextForm form) {
            FixedLayoutMetrics metrics(96, 100);
            const NameLayoutInput in = withTexts(c.in, form);
            return in.nameKind == 2 ? LayoutCompanyName(metrics, in)
                                    : LayoutPersonalName(metrics, in);
        };
        const Runs runs = layout(asWritten);
        const Runs twins = layout(bmpTwin);
        ASSERT_FALSE(twins.empty());
        EXPECT_EQ(asBmpTwins(runs), twins);
        EXPECT_EQ(innerUnitsAdvancing(runs), 0);
    }
}

// Names, joint names and company blocks with characters beyond the basic plane (𠮷, 𩸽; each
// two UTF-16 units): spread, aligned, with a position counted and a line broken.
std::vector<TwinCase> casesBeyondTheBasicPlane() {
    return {
        {"spread across",
         [] {
             NameLayoutInput in = horizontalName({800, 300});
             in.charSpace = true;
             in.name = u"𠮷田 太郎"_qs;
             in.honor = u"様"_qs;
             return in;
         }()},
        {"spread down",
         [] {
             NameLayoutInput in = horizontalName({300, 800});
             in.horizontal = false;
             in.charSpace = true;
             in.name = u"瀨川 𩸽子"_qs;
             in.honor = u"様"_qs;
             return in;
         }()},
        {"joint names spread down against the longest given name",
         [] {
             NameLayoutInput in = horizontalName({600, 1000});
             in.horizontal = false;
             in.nameKind = 1;
             in.name = u"𠮷田 太郎"_qs;
             in.honor = u"様"_qs;
             in.joints = {{u"𠮷田 𩸽"_qs, u"様"_qs, {}}, {u" 𠮷子"_qs, u"様"_qs, {}}};
             return in;
         }()},
        {"joint names centred across, with notes",
         [] {
             NameLayoutInput in = horizontalName({1200, 600});
             in.nameKind = 1;
             in.alignment = 3;
             in.name = u"瀨川 一二三"_qs;
             in.note = u"𠮷"_qs;
             in.joints = {{u"瀨川 𩸽子"_qs, {}, u"𩸽"_qs}};
             return in;
         }()},
        {"a two-character honorific keeps its width",
         [] {
             NameLayoutInput in = horizontalName({800, 300});
             in.name = u"山田 太郎"_qs;
             in.honor = u"𠮷様"_qs;
             return in;
         }()},
        {"a company name with a position of six characters before the name",
         [] {
             NameLayoutInput in = companyInput({1200, 600});
             in.charSpace = true;
             in.corpName = u"𠮷田商事"_qs;
             in.dptmnt[2] = u"𠮷田部長補佐"_qs;
             in.name = u"𠮷田 太郎"_qs;
             in.honor = u"様"_qs;
             return in;
         }()},
        {"a company name down, its long line broken",
         [] {
             NameLayoutInput in = companyInput({400, 1000});
             in.horizontal = false;
             in.corpBreak = true;
             in.corpName = u"𠮷田𩸽商事株式会社　𠮷田販売営業所"_qs;
             in.dptmnt[0] = u"𠮷田工場"_qs;
             in.name = u"瀨川 𩸽子"_qs;
             in.honor = u"様"_qs;
             return in;
         }()},
    };
}

// A name of characters beyond the basic plane lays out as the name of as many characters of the
// basic plane: each character one cell across or down, the name spread, the joint names
// aligned, a position counted and a line broken alike, and the second unit of every pair
// advancing by nothing.
TEST(NameLayouts, CharactersBeyondTheBasicPlaneTakeOneCellEach) {
    expectLaidOutAsTwins(casesBeyondTheBasicPlane());
}

// The texts with variation selectors and combining marks in place of the characters beyond the
// basic plane: 葛 with U+E0100 for 𠮷, か with U+3099 for 𩸽, and 辻 with U+E0101 for 瀨.
QString withMarks(const QString& text) {
    QString marked = text;
    marked.replace(u"𠮷"_qs, u"葛\U000E0100"_qs);
    marked.replace(u"𩸽"_qs, u"か\u3099"_qs);
    marked.replace(u"瀨"_qs, u"辻\U000E0101"_qs);
    return marked;
}

// Variation selectors and combining marks print on the character before them: the names and
// blocks of casesBeyondTheBasicPlane written with them (葛󠄀田 太郎, 辻󠄁川 が子) lay out as
// the same names without the selectors and with the kana composed (葛田 太郎, 辻川 が子), each such
// character one cell across or down, spread, aligned, counted by the honorific (葛󠄀様 is two
// characters) and position rules (葛󠄀田部長補佐 is six) and broken alike; the selector or
// mark advances by nothing.
TEST(NameLayouts, MarksPrintOnTheCharacterBeforeThem) {
    std::vector<TwinCase> cases = casesBeyondTheBasicPlane();
    for (TwinCase& c : cases)
        c.in = withTexts(c.in, withMarks);
    expectLaidOutAsTwins(cases);
}

// A mark with no character before it, at the start of a name or of its given name, is drawn in
// a cell of its own, as a spacing mark would be.
TEST(NameLayouts, AMarkWithNothingBeforeItTakesACellOfItsOwn) {
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "across" : "down");
        const auto layout = [&](const QString& name) {
            NameLayoutInput in = horizontalName(horizontal ? QSize(800, 300) : QSize(300, 800));
            in.horizontal = horizontal;
            in.charSpace = true;
            in.name = name;
            FixedLayoutMetrics metrics(96, 100);
            return LayoutPersonalName(metrics, in);
        };
        const Runs runs = layout(u"\u3099田 \u309A子"_qs);
        Runs spacing = layout(u"゛田 ゜子"_qs);
        ASSERT_EQ(runs.size(), 1u);
        ASSERT_EQ(spacing.size(), 1u);
        spacing[0].text = runs[0].text;
        EXPECT_EQ(runs, spacing);
    }
}

} // namespace
