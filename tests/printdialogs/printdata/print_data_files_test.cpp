/*
 * Checks how print data documents are found and read, and the rules for their titles. Each file
 * test first calls freshPrintDataFolder and then writes documents with writePrintDataFile or as
 * raw bytes. ListPrintDataFiles and ReadPrintDataThumbnail then read that folder. The
 * TPrintDataTitleRules tests are plain calls on strings and need no files.
 */
#include "printdialogs/printdata/print_data_files.h"

#include "base/binary_document.h"
#include "base/cp932_codec.h"
#include "printdialogs/printdata/print_data_kind.h"
#include "printdialogs/printdata/print_data_title_rules.h"
#include "tests/printdialogs/printdata/print_data_fixture.h"
#include "tests/support/claimed_jpeg_size.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Writes the bytes as they are, with no header, so a file can be too short or empty. A failed
// ASSERT here only returns from this helper, not from the calling test.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Keeps the order of the entries, so one comparison checks both which files were listed and how
// they were sorted.
QStringList titlesOf(const std::vector<TPrintDataEntry>& entries) {
    QStringList titles;
    for (const TPrintDataEntry& entry : entries)
        titles << entry.Title;
    return titles;
}

} // namespace

// Each kind stores its thumbnail length at its own offset, so a file read as another kind takes
// its length from the wrong bytes, as the thumbnail test below shows.
TEST(PrintDataFiles, ThumbnailLengthsLieBehindEachKindsHeader) {
    EXPECT_EQ(thumbnailLengthOffset(TPrintDataKind::AddressLayout), 50);
    EXPECT_EQ(thumbnailLengthOffset(TPrintDataKind::LabelSheet), 49);
    EXPECT_EQ(thumbnailLengthOffset(TPrintDataKind::BusinessCard), 48);
    EXPECT_EQ(thumbnailLengthOffset(TPrintDataKind::Design), 54);
}

TEST(PrintDataFiles, OnlyDocumentsOfTheKindAreListedSortedWithoutRegardToCase) {
    const QString folder = freshPrintDataFolder(TPrintDataKind::AddressLayout);
    const QByteArray thumbnail = sampleThumbnail(40, 30);
    writePrintDataFile(folder + "b年賀.gpl", TPrintDataKind::AddressLayout, thumbnail);
    writePrintDataFile(folder + "A喪中.gpl", TPrintDataKind::AddressLayout, thumbnail);
    // This length no file could hold, yet the file is still listed, so listing does not depend on
    // the thumbnail being readable.
    writePrintDataFile(folder + "huge.gpl", TPrintDataKind::AddressLayout, thumbnail, 0x7FFFFFFF);
    // This file has the .gpl name but another kind's header and is left out, so the kind is
    // checked from the content as well as the name.
    writePrintDataFile(folder + "label.gpl", TPrintDataKind::LabelSheet, thumbnail);
    writePrintDataFile(folder + "other.gpd", TPrintDataKind::AddressLayout, thumbnail);
    writeBytes(folder + "short.gpl", QByteArray::fromStdString(complementBytes("Zel")));
    writeBytes(folder + "empty.gpl", {});

    const auto entries = ListPrintDataFiles(folder, TPrintDataKind::AddressLayout);
    // Titles are the file names without extension. "A喪中" sorts before "b年賀" only because case is
    // ignored, and label, other, short and empty are all gone.
    EXPECT_EQ(titlesOf(entries), (QStringList{"A喪中", "b年賀", "huge"}));
    ASSERT_FALSE(entries.empty());
    // The date text has ten characters with a slash after a four-character first field.
    EXPECT_EQ(entries[0].Date.size(), 10);
    EXPECT_EQ(entries[0].Date[4], u'/');
    // A folder that does not exist gives an empty list rather than a failure.
    EXPECT_TRUE(ListPrintDataFiles(folder + "missing/", TPrintDataKind::AddressLayout).empty());
}

TEST(PrintDataFiles, TheThumbnailIsReadOnlyWhenTheFileHoldsIt) {
    const QString folder = freshPrintDataFolder(TPrintDataKind::Design);
    const QByteArray thumbnail = sampleThumbnail(60, 40);
    // Each case names the file, the thumbnail bytes, an optional stored length that disagrees with
    // them, and whether a picture must come back. Only the untouched thumbnail at its true length
    // is read; every other case gives nothing.
    const struct {
        const char* name;
        QByteArray bytes;
        std::optional<std::int32_t> length;
        bool readable;
    } cases[] = {
        {"right", thumbnail, std::nullopt, true},
        {"huge", thumbnail, 0x7FFFFFFF, false},
        {"negative", thumbnail, -1, false},
        {"none", {}, std::nullopt, false},
        {"garbage", QByteArray("not a picture at all"), std::nullopt, false},
        {"cut", thumbnail.left(thumbnail.size() / 2), std::nullopt, false},
        {"claims 20000x20000", withClaimedJpegSize(thumbnail, 20000, 20000), std::nullopt, false},
        {"claims 60000x60000", withClaimedJpegSize(thumbnail, 60000, 60000), std::nullopt, false},
    };
    for (const auto& c : cases) {
        const QString path = folder + c.name + ".gpd";
        writePrintDataFile(path, TPrintDataKind::Design, c.bytes, c.length);
        const auto picture = ReadPrintDataThumbnail(path, TPrintDataKind::Design);
        EXPECT_EQ(picture.has_value(), c.readable) << c.name;
        if (picture) {
            // The picture comes back with the size it was drawn with.
            EXPECT_EQ(picture->size(), QSize(60, 40));
        }
    }
    // Read as another kind, the length is taken at the wrong place and gives nothing.
    EXPECT_FALSE(ReadPrintDataThumbnail(folder + "right.gpd", TPrintDataKind::AddressLayout));
    // A file that was never written gives nothing instead of failing.
    EXPECT_FALSE(ReadPrintDataThumbnail(folder + "absent.gpd", TPrintDataKind::Design));
}

// The limit is 100 bytes in CP932, where a kanji takes two. Ninety-nine letters plus a kanji would
// be 101, so the kanji goes; 98 letters plus a kanji is exactly 100, so only the b goes; 60 kanji
// are 120 bytes and keep 50.
TEST(PrintDataTitleRules, TitlesAreCutToOneHundredBytesWithoutSplittingACharacter) {
    const QString ascii99 = QString(99, u'a');
    EXPECT_EQ(TPrintDataTitleRules::CutTitle(ascii99 + "漢"), ascii99)
        << "the lead byte at 100 goes with its character";
    EXPECT_EQ(TPrintDataTitleRules::CutTitle(QString(98, u'a') + "漢b"), QString(98, u'a') + "漢");
    EXPECT_EQ(TPrintDataTitleRules::CutTitle(QString(101, u'a')), QString(100, u'a'));
    EXPECT_EQ(toAnsi(TPrintDataTitleRules::CutTitle(QString(60, u'漢'))).size(), 100u);
    // A long title keeps a character CP932 lacks as itself.
    EXPECT_EQ(TPrintDataTitleRules::CutTitle("𠮷" + QString(60, u'漢')), "𠮷" + QString(49, u'漢'));
}

TEST(PrintDataTitleRules, TheForbiddenCharacterMessageNamesAllTen) {
    EXPECT_EQ(TPrintDataTitleRules::ForbiddenCharacterMessage(),
              QStringLiteral("ファイル名には次の文字は使えません\r\n   \\ / : ; * ? \" < > | "));
    for (QChar c : QStringLiteral("\\/:;*?\"<>|"))
        EXPECT_TRUE(TPrintDataTitleRules::HasForbiddenCharacter(QStringLiteral("a") + c));
    EXPECT_FALSE(TPrintDataTitleRules::HasForbiddenCharacter(QStringLiteral("年賀・2027 (案)")));
}

TEST(PrintDataTitleRules, RenamingDecidesByTheEditedText) {
    using R = TPrintDataTitleRules::Rename;
    const QStringList titles{"Alpha", "Beta", "Open"};
    // DecideRename gets the titles, the index being renamed, the typed text and the open
    // document's title. Here "open" matches entry 2's "Open" despite the case, and the last case
    // shows the new title cut by CutTitle to 99 letters.
    const struct {
        int index;
        QString typed;
        R outcome;
        QString title;
    } cases[] = {
        {0, "  Alpha  ", R::Unchanged, "Alpha"}, // blanks around change nothing
        {0, "   ", R::Unchanged, "Alpha"},       // an empty text keeps the title
        {2, "Other", R::OpenDocument, "Open"},   // the open document keeps its name
        {0, "a:b", R::Forbidden, "Alpha"},
        {0, "BETA", R::Exists, "Alpha"},  // another entry in other letter case
        {0, "alpha", R::Rename, "alpha"}, // its own title in other letter case
        {1, " Gamma ", R::Rename, "Gamma"},
        {1, QString(99, u'g') + "漢", R::Rename, QString(99, u'g')},
    };
    for (const auto& c : cases) {
        const auto decision =
            TPrintDataTitleRules::DecideRename(titles, c.index, c.typed, QStringLiteral("open"));
        EXPECT_EQ(decision.Outcome, c.outcome) << c.typed.toStdString();
        EXPECT_EQ(decision.NewTitle, c.title) << c.typed.toStdString();
    }
}

// Titles compare as typed, without regard to the letter case of any script: characters that
// Shift-JIS lacks are told apart, though they would all convert to the same "?".
TEST(PrintDataTitleRules, TitlesCompareAsTypedWithoutRegardToLetterCase) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"年賀状𠮷", "年賀状𩸽", false},
        {"𠮷田", "𩸽田", false},
        {"年賀状𠮷", "年賀状?", false},
        {"Dvořák", "Dvořak", false},
        {"ｶﾞ", "ガ", false},
        {"Party", "Party ", false},
        {"年賀状𠮷", "年賀状𠮷", true},
        {"Party", "PARTY", true},
        {"Dvořák", "DVOŘÁK", true},
        {"Ελένη", "ΕΛΈΝΗ", true},
        {"Дача", "ДАЧА", true},
        {"ｐａｒｔｙ", "ＰＡＲＴＹ", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TPrintDataTitleRules::SameTitle(QString::fromUtf8(c.a), QString::fromUtf8(c.b)),
                  c.same)
            << c.a << " / " << c.b;

    using R = TPrintDataTitleRules::Rename;
    // DecideRename compares in the same way, against other entries and against the open document.
    // 𩸽 in place of 𠮷 counts as a free title, and the open document blocks only the entry whose
    // title matches it.
    const QStringList titles{"年賀状𠮷", "Beta"};
    EXPECT_EQ(TPrintDataTitleRules::DecideRename(titles, 1, "年賀状𩸽", QString()).Outcome,
              R::Rename)
        << "a title that only converts like another's is free";
    EXPECT_EQ(TPrintDataTitleRules::DecideRename(titles, 1, "年賀状𠮷", QString()).Outcome,
              R::Exists);
    EXPECT_EQ(TPrintDataTitleRules::DecideRename(titles, 0, "年賀状", "年賀状𩸽").Outcome,
              R::Rename)
        << "another document is open";
    EXPECT_EQ(TPrintDataTitleRules::DecideRename(titles, 0, "年賀状", "年賀状𠮷").Outcome,
              R::OpenDocument);
}

TEST(PrintDataTitleRules, SavingAsksOnlyForATitleThatExists) {
    using S = TPrintDataTitleRules::Save;
    // The callback records each title it is asked about. A blank or forbidden text is decided
    // before it is called, and the title it receives is trimmed.
    QStringList asked;
    const auto onlyAlpha = [&asked](const QString& title) {
        asked << title;
        return title == "Alpha";
    };
    EXPECT_EQ(TPrintDataTitleRules::DecideSave("  ", onlyAlpha), S::StayQuietly);
    EXPECT_EQ(TPrintDataTitleRules::DecideSave("a?", onlyAlpha), S::Forbidden);
    EXPECT_EQ(TPrintDataTitleRules::DecideSave(" Alpha ", onlyAlpha), S::AskOverwrite);
    EXPECT_EQ(TPrintDataTitleRules::DecideSave("ALPHA", onlyAlpha), S::Save);
    EXPECT_EQ(TPrintDataTitleRules::DecideSave("Beta", onlyAlpha), S::Save);
    EXPECT_EQ(asked, (QStringList{"Alpha", "ALPHA", "Beta"})) << "asked with the trimmed title";
    // Unlike SameTitle, MayDelete treats titles that differ only in letter case as different.
    EXPECT_TRUE(TPrintDataTitleRules::MayDelete("Alpha", "alpha")) << "deleting compares exactly";
    EXPECT_FALSE(TPrintDataTitleRules::MayDelete("Alpha", "Alpha"));
}
