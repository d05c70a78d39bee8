#include "common/text/stored_path.h"

#include "base/cp932_codec.h"

#include <gtest/gtest.h>

// A path CP932 holds whole is stored as it always was; any other is stored marked and escaped,
// in characters CP932 holds, and reads back whole.
TEST(StoredPath, APathReadsBackWholeAndAPlainOneIsStoredAsItWas) {
    struct Case {
        QString path;
        QString stored;
    } cases[] = {
        {"/home/u/Layout/年賀状.gpl", "/home/u/Layout/年賀状.gpl"},
        {"/home/u/100%.csv", "/home/u/100%.csv"},
        {"/home/u/Layout/年賀状𠮷.gpl", "unicode:/home/u/Layout/年賀状%F0%A0%AE%B7.gpl"},
        // The wave dash is stored as the full-width tilde, which names another file.
        {"/home/u/〜波.csv", "unicode:/home/u/%E3%80%9C波.csv"},
        {"/home/u/100%😀.csv", "unicode:/home/u/100%25%F0%9F%98%80.csv"},
        // A plain path that starts like a marked one is marked too, so it reads back as itself.
        {"unicode:a.csv", "unicode:unicode:a.csv"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const AnsiString stored = StoredPathText(c.path);
        EXPECT_EQ(toWide(stored), c.stored) << c.path.toStdString();
        EXPECT_EQ(toAnsi(toWide(stored)), stored) << c.path.toStdString();
        EXPECT_EQ(PathFromStoredText(stored), c.path) << c.path.toStdString();
    }
    // What earlier versions stored reads as it is; a damaged escape reads as something, not a
    // crash.
    EXPECT_EQ(PathFromStoredText(toAnsi("/home/u/年賀状?.gpl")), "/home/u/年賀状?.gpl");
    const QString damaged = PathFromStoredText(toAnsi("unicode:/a%F0%A0.gpl%"));
    EXPECT_TRUE(damaged.startsWith("/a") && damaged.endsWith(".gpl%")) << damaged.toStdString();
}
