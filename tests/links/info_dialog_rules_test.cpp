/*
 * Tests the rules behind the notice dialog against a file info/info.dat in a temporary folder. The
 * fixture writes a stored file and builds TInfoDialogRules on that folder. Each test then calls
 * LoadNotice with a welcome flag, a notice date and a fetch callback, and checks Stamp, Memo and
 * the bytes that WriteNoticeFile leaves. The stored file is a stamp line followed by notice lines,
 * each ending in CR LF, in the code page that toAnsi produces. A fetch is expected only when the
 * given date is newer than the stored stamp; otherwise the stored notice stays in Memo, or the
 * welcome text when none is stored.
 */
#include "links/notices/info_dialog_rules.h"

#include "base/cp932_codec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Splits the welcome text on CR LF, because Memo is expected to hold one entry per line.
QStringList welcome() {
    return QString::fromUtf8(TInfoDialogRules::WelcomeText).split("\r\n");
}

class NoticeRules : public testing::Test {
protected:
    QString noticeFile() const { return folder.path() + "/info/info.dat"; }

    // The info folder is created first because QTemporaryDir provides only an empty folder.
    // ASSERT_TRUE returns from this helper alone, so the calling test keeps running after a failed
    // open.
    void store(const QByteArray& bytes) {
        QDir().mkpath(folder.path() + "/info");
        QFile file(noticeFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray stored() const {
        QFile file(noticeFile());
        // An unreadable or absent file yields "<missing>", so a comparison against expected bytes
        // fails visibly instead of matching an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Each call builds a fresh object on the same folder, so one object can write and another can
    // read, as a later start would.
    TInfoDialogRules rules() const { return TInfoDialogRules(folder.path() + "/info/"); }

    QTemporaryDir folder;
};

// Rows cover a newer date (fetch), an equal or older date (keep), an empty date, no file at all
// (welcome), a stamp shorter than a whole date (fetch), and a file holding only its stamp line
// (welcome).
TEST_F(NoticeRules, ANoticeIsFetchedOnlyWhenTheServerHasANewerOne) {
    const struct {
        QByteArray storedFile;
        QString noticeDate;
        bool fetched;
        QStringList memo;
    } cases[] = {
        {"2017/04/01\r\nold notice\r\n", "2017/05/01", true, {"new notice"}},
        {"2017/05/01\r\nold notice\r\n", "2017/05/01", false, {"old notice"}},
        {"2017/05/01\r\nold notice\r\n", "2017/04/30", false, {"old notice"}},
        {"2017/05/01\r\nold notice\r\n", "", false, {"old notice"}},
        {"", "", false, welcome()},
        {"2017/05", "2017/05/01", true, {"new notice"}},
        // Stored with the stamp only: the welcome stands in for the empty notice.
        {"2017/05/01\r\n", "", false, welcome()},
    };
    // Each row removes the file first, so no row sees what the previous one stored; an empty
    // storedFile therefore means no file at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedFile.toStdString() + " / " + c.noticeDate.toStdString());
        QFile::remove(noticeFile());
        if (!c.storedFile.isEmpty())
            store(c.storedFile);
        TInfoDialogRules notice = rules();
        bool asked = false;
        // The callback stands for the server fetch, and asked records whether LoadNotice called
        // it.
        notice.LoadNotice(false, c.noticeDate, [&]() -> std::optional<QStringList> {
            asked = true;
            return QStringList{"new notice"};
        });
        EXPECT_EQ(asked, c.fetched);
        EXPECT_EQ(notice.Memo, c.memo);
    }
}

TEST_F(NoticeRules, ANoticeThatCannotBeFetchedLeavesTheStoredOneAndItsStamp) {
    store("2017/04/01\r\nold notice\r\n");
    TInfoDialogRules notice = rules();
    // A callback returning nullopt stands for a failed fetch. The old stamp is kept, so a later
    // start with the same date still finds the server newer.
    notice.LoadNotice(false, "2017/05/01", [] { return std::nullopt; });
    EXPECT_EQ(notice.Stamp, "2017/04/01");
    EXPECT_EQ(notice.Memo, QStringList{"old notice"});
}

// A notice date that the stamp line cannot hold as it came is refused like a missing one: no
// notice is fetched, and the stored stamp and notice are written back unchanged.
TEST_F(NoticeRules, ANoticeDateThatIsNotOneLineOfTheCodePageIsRefused) {
    const QByteArray before = "2017/04/01\r\nold notice\r\n";
    // Each date either splits the stamp line with CR, LF or CR LF, cuts it with a NUL, or holds
    // "é", which has no form in the code page.
    for (const QString& date : {u"2017/05/\r\n01"_qs, u"2017/05/\n01"_qs, u"2017/05/\r01"_qs,
                                u"2017/05/"_qs + QChar(0) + u"1"_qs, u"2017/05/01é"_qs}) {
        SCOPED_TRACE(date.toStdString());
        store(before);
        TInfoDialogRules notice = rules();
        bool asked = false;
        notice.LoadNotice(false, date, [&] {
            asked = true;
            return std::optional<QStringList>(QStringList{"new notice"});
        });
        EXPECT_FALSE(asked);
        EXPECT_EQ(notice.Stamp, "2017/04/01");
        EXPECT_EQ(notice.Memo, QStringList{"old notice"});
        // Writing back must reproduce the stored bytes exactly; the refused date must not replace
        // the stamp.
        ASSERT_TRUE(notice.WriteNoticeFile());
        EXPECT_EQ(stored(), before);
    }
}
// With the welcome flag the callback fails the test if it is called. Stamp stays empty, and
// WriteNoticeFile then reports success without touching the stored file.
TEST_F(NoticeRules, WelcomeOnlyShowsTheWelcomeAndFetchesNothing) {
    store("2017/04/01\r\nold notice\r\n");
    TInfoDialogRules notice = rules();
    notice.LoadNotice(true, "2017/05/01", [] {
        ADD_FAILURE() << "fetched";
        return std::nullopt;
    });
    EXPECT_EQ(notice.Memo, welcome());
    EXPECT_TRUE(notice.Stamp.isEmpty());
    EXPECT_TRUE(notice.WriteNoticeFile());
    EXPECT_EQ(stored(), "2017/04/01\r\nold notice\r\n");
}

// Characters missing from the code page come out as "?", as "café" becomes "caf?" here.
TEST_F(NoticeRules, TheNoticeFileHoldsTheStampAndTheNoticeInTheCodePage) {
    TInfoDialogRules notice = rules();
    notice.LoadNotice(false, "2017/05/01", [] {
        // "é" has no form in the code page.
        return std::optional<QStringList>(QStringList{u"新しいお知らせ"_qs, u"café"_qs});
    });
    ASSERT_TRUE(notice.WriteNoticeFile());
    EXPECT_EQ(stored(), "2017/05/01\r\n" +
                            QByteArray::fromStdString(toAnsi(u"新しいお知らせ"_qs).bytes()) +
                            "\r\ncaf?\r\n");

    // When Memo is the welcome text, only the stamp line is written, so a later read finds a stamp
    // and no notice.
    TInfoDialogRules welcomeShown = rules();
    welcomeShown.Stamp = "2017/06/01";
    welcomeShown.Memo = welcome();
    ASSERT_TRUE(welcomeShown.WriteNoticeFile());
    EXPECT_EQ(stored(), "2017/06/01\r\n");
}

// The 16-character stamp is written whole, but only "2017/05/01" is read back. That differs from
// "2017/05/01 09:00", so the same date still counts as newer and is fetched again.
TEST_F(NoticeRules, ALongNoticeDateIsWrittenWholeButReadBackAsTenCharacters) {
    TInfoDialogRules notice = rules();
    notice.Stamp = "2017/05/01 09:00";
    notice.Memo = {"notice"};
    ASSERT_TRUE(notice.WriteNoticeFile());
    EXPECT_EQ(stored(), "2017/05/01 09:00\r\nnotice\r\n");
    TInfoDialogRules again = rules();
    bool asked = false;
    again.LoadNotice(false, "2017/05/01 09:00", [&] {
        asked = true;
        return std::optional<QStringList>(QStringList{"notice"});
    });
    EXPECT_TRUE(asked);
}

// An empty stamp, or one that starts with NUL, leaves no file at all, yet WriteNoticeFile still
// returns true.
TEST_F(NoticeRules, NothingIsWrittenWithoutAStamp) {
    for (const QString& stamp : {QString(), QString(QChar(0)) + "2026/01/05"}) {
        TInfoDialogRules notice = rules();
        notice.Stamp = stamp;
        notice.Memo = {"text"};
        EXPECT_TRUE(notice.WriteNoticeFile());
        EXPECT_FALSE(QFile::exists(noticeFile()));
    }
}

TEST_F(NoticeRules, AStoredFileIsReadUpToItsFirstNulByte) {
    // The length is given explicitly because the literal holds a NUL: 12 bytes of stamp line, 7
    // for "first\r\n", 6 for "second", 1 NUL, 6 for "hidden", 2 for CR LF, 34 in all.
    store(QByteArray("2017/04/01\r\nfirst\r\nsecond\0hidden\r\n", 34));
    TInfoDialogRules notice = rules();
    notice.ReadNoticeFile();
    EXPECT_EQ(notice.Stamp, "2017/04/01");
    EXPECT_EQ(notice.Memo, (QStringList{"first", "second"}));
}

// What one start writes, the next reads and writes again unchanged: a short stamp keeps its line
// end out of the stamp, a file shorter than a whole stamp still holds its stamp, a NUL in the
// stamp ends the stamp as it is stored, and a NUL anywhere after it, even within the first 10
// bytes, ends the notice but never the stamp.
TEST_F(NoticeRules, AWrittenFileIsReadAndWrittenAgainByteForByte) {
    // written is the exact file after the first write; stampRead and memoRead are what a fresh
    // object reads back, which can be shorter once a NUL cuts the text.
    const struct {
        const char* what;
        QString stamp;
        QStringList memo;
        QByteArray written;
        QString stampRead;
        QStringList memoRead;
    } cases[] = {
        {"normal",
         "2026/01/05",
         {"line one", "", "line three"},
         "2026/01/05\r\nline one\r\n\r\nline three\r\n",
         "2026/01/05",
         {"line one", "", "line three"}},
        {"short stamp", "2026/1/5", {"notice"}, "2026/1/5\r\nnotice\r\n", "2026/1/5", {"notice"}},
        {"short stamp, no notice", "2026/1/5", {}, "2026/1/5\r\n", "2026/1/5", {}},
        {"stamp of four alone", "MbPa", {}, "MbPa\r\n", "MbPa", {}},
        {"stamp of one alone", "7", {}, "7\r\n", "7", {}},
        {"stamp of four, short notice", "MbPa", {"x"}, "MbPa\r\nx\r\n", "MbPa", {"x"}},
        {"NUL in the stamp",
         QString("2026") + QChar(0) + "/01/05",
         {"notice"},
         "2026\r\nnotice\r\n",
         "2026",
         {"notice"}},
        {"NUL in a short stamp alone", QString("Mb") + QChar(0) + "Pa", {}, "Mb\r\n", "Mb", {}},
        {"NUL in the notice",
         "2026/01/05",
         {"ab", QString("c") + QChar(0) + "d", "e"},
         "2026/01/05\r\nab\r\nc\r\n",
         "2026/01/05",
         {"ab", "c"}},
        {"NUL within the first 10 bytes",
         "2026/1",
         {QString("a") + QChar(0) + "b", "c"},
         "2026/1\r\na\r\n",
         "2026/1",
         {"a"}},
    };
    // Each row writes, reads with a new object, then writes again and expects the identical bytes:
    // a full round trip between two starts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TInfoDialogRules first = rules();
        first.Stamp = c.stamp;
        first.Memo = c.memo;
        ASSERT_TRUE(first.WriteNoticeFile());
        ASSERT_EQ(stored(), c.written);

        TInfoDialogRules next = rules();
        next.ReadNoticeFile();
        EXPECT_EQ(next.Stamp, c.stampRead);
        EXPECT_EQ(next.Memo, c.memoRead);
        ASSERT_TRUE(next.WriteNoticeFile());
        EXPECT_EQ(stored(), c.written);
    }
    // A NUL in the first line of an older file ends the stamp, not the file.
    store(QByteArray("2026/01\0x\r\nnotice\r\n", 19));
    TInfoDialogRules older = rules();
    older.ReadNoticeFile();
    EXPECT_EQ(older.Stamp, "2026/01");
    EXPECT_EQ(older.Memo, QStringList{"notice"});
}

} // namespace
