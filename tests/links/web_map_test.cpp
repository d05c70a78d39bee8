#include "links/maps/views/web_map.h"

#include "tests/links/map_fixtures.h"
#include "tests/support/scripted_seams.h"

#include "common/app/app_message_box.h"
#include "common/app/seam_guard.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/screenshots.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QByteArray Page = "https://www.google.com/maps?q=";
const QByteArray Chiyoda = "%E6%9D%B1%E4%BA%AC%E9%83%BD%E5%8D%83%E4%BB%A3%E7%94%B0%E5%8C%BA";

} // namespace

TEST(WebMap, EveryByteOfTheAddressIsPercentEncoded) {
    EXPECT_EQ(PercentEncodeUtf8("東京都千代田区"), Chiyoda);
    EXPECT_EQ(PercentEncodeUtf8("a b"), "%61%20%62");
    EXPECT_EQ(PercentEncodeUtf8("&q=x#"), "%26%71%3D%78%23");
    EXPECT_EQ(PercentEncodeUtf8(""), "");
}

TEST(WebMap, TheLinkSearchesCoordinatesOrTheAddress) {
    const std::int32_t lat = 126'000'000, lon = 503'000'000;
    struct Case {
        TMapSearchParams params;
        QByteArray query;
    } cases[] = {
        // Shifted from the Tokyo datum to WGS84.
        {mapRequest(0, lat, lon, "東京都千代田区"), "35.003299,139.719048"},
        {mapRequest(0, lat, 0, "東京都千代田区"), Chiyoda}, // one zero coordinate: none
        {mapRequest(0, 0, 0, ""), "0.004602,0.010040"},     // the shifted 0/0
        {mapRequest(1, lat, lon, "東京都千代田区"), Chiyoda},
        {mapRequest(1, lat, lon, ""), "35.003299,139.719048"},
        {mapRequest(1, 0, 0, ""), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebMapLink(c.params), Page + c.query) << c.query.toStdString();
}

TEST(WebMap, TheOpenerGetsTheLinkAndABadKindOpensNothing) {
    ScriptedLauncher launcher; // an open nobody answered fails the test
    EXPECT_FALSE(OpenGoogleMaps(mapRequest(2, 1, 1, "x"), nullptr));
    EXPECT_FALSE(OpenGoogleMaps(mapRequest(-1, 1, 1, "x"), nullptr));
    EXPECT_TRUE(WebMapLink(mapRequest(2, 1, 1, "x")).isEmpty());

    launcher.answerOpen(true).answerOpen(false).answerOpen(true);
    EXPECT_TRUE(OpenGoogleMaps(mapRequest(1, 0, 0, "東京都千代田区"), nullptr));
    {
        ScriptedMessageBoxes boxes; // no browser: still true, and the user is told
        boxes.expect(UrlNotOpenedMessage(Page + "35.003299,139.719048"));
        EXPECT_TRUE(OpenGoogleMaps(mapRequest(0, 126'000'000, 503'000'000, ""), nullptr));
    }
    EXPECT_TRUE(OpenGoogleMaps(mapRequest(1, 0, 0, "a b"), nullptr));
    ASSERT_EQ(launcher.opened().size(), 3u);
    EXPECT_EQ(launcher.opened()[0].toEncoded(), Page + Chiyoda);
    EXPECT_EQ(launcher.opened()[1].toEncoded(), Page + "35.003299,139.719048");
    // The desktop's URL type writes encoded letters as letters; the link means the same.
    EXPECT_EQ(launcher.opened()[2], QUrl::fromEncoded(Page + "%61%20%62"));
    EXPECT_EQ(launcher.opened()[2].query(QUrl::FullyDecoded), "q=a b");
}

TEST(WebMap, OnlyWebLinksAreOpened) {
    ScriptedLauncher launcher;
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@example.com",
                             "ftp://example.com/x", "https://", "/usr/bin/xterm", "not a link"}) {
        ScriptedMessageBoxes boxes; // none reaches the desktop; the user sees what it was
        boxes.expect(UrlNotOpenedMessage(link));
        OpenUrl(link, nullptr);
    }
    launcher.answerOpen(true).answerOpen(true);
    OpenUrl("http://example.com/a?b=%E6%9D%B1", nullptr);
    OpenUrl("HTTPS://example.com/", nullptr);
    ASSERT_EQ(launcher.opened().size(), 2u);
    EXPECT_EQ(launcher.opened()[0].toEncoded(), "http://example.com/a?b=%E6%9D%B1");
}

TEST(WebMap, ALinkTheDesktopCannotOpenIsShownToTheUser) {
    ScriptedLauncher launcher;
    launcher.answerOpen(false);
    ScriptedMessageBoxes boxes;
    boxes.expect(
        "ページを開けませんでした  \r\n次のアドレスをブラウザーに貼り付けてお試しください  "
        "\r\n\r\nhttps://example.jp/a?q=東  ");
    QWidget owner;
    OpenUrl("https://example.jp/a?q=%E6%9D%B1", &owner);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].owner, &owner);
    EXPECT_EQ(boxes.requests()[0].caption, "Moxtiel2017 Ver.21.5");
    EXPECT_EQ(boxes.requests()[0].flags, MessageBoxFlags::Information);
}

TEST(WebMap, TheLinkIsShownAsAPersonReadsItAndMeansTheSamePage) {
    const struct {
        QByteArray link;
        QString shown;
    } cases[] = {
        {Page + Chiyoda, "https://www.google.com/maps?q=東京都千代田区"},
        // Letters escaped by the map's encoding read as letters; a blank, "&", "=", "#", "+"
        // and "%" keep their escapes, or the query would mean something else.
        {Page + "%61%20%62", "https://www.google.com/maps?q=a%20b"},
        {"https://example.jp/s?q=%E6%9D%B1%26x%3D1%23%2B%25&p=2",
         "https://example.jp/s?q=東%26x%3D1%23%2B%25&p=2"},
        // Blanks, controls and direction marks written as text would hide in the line.
        {"https://example.jp/?q=%E3%80%80%E6%9D%B1%E2%80%AEx%0A",
         "https://example.jp/?q=%E3%80%80東%E2%80%AEx%0A"},
        // Shift-JIS escapes are no UTF-8 text: the whole link stays as it is.
        {"https://search.example.jp/?p=%93%8C%8B%9E+%E6%9D%B1",
         "https://search.example.jp/?p=%93%8C%8B%9E+%E6%9D%B1"},
        // A cut or broken escape is text as it stands.
        {"https://example.jp/%E6%9D", "https://example.jp/%E6%9D"},
        {"https://example.jp/%zz%4", "https://example.jp/%zz%4"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadableLink(c.link), c.shown) << c.link.toStdString();
}

// The box shows a long address whole, in a field of its own that wraps it and lets it be
// selected, and stays on the screen; the message's words are those of the program.
TEST(WebMap, TheMessageShowsALongAddressWholeAndSelectable) {
    const QString address =
        QString("東京都千代田区丸の内一丁目二番三号見本ビルディング第四十五号館") +
        "南棟地下二階見本商事株式会社東京本社総務部受付窓口前";
    const QByteArray link = Page + PercentEncodeUtf8(address);
    const QString readable = "https://www.google.com/maps?q=" + address;
    ASSERT_EQ(ReadableLink(link), readable);

    const SeamGuard<setMessageBoxResponder> realBox{nullptr};
    ScriptedLauncher launcher;
    launcher.answerOpen(false);
    QWidget owner;
    owner.setGeometry(100, 100, 400, 300);
    owner.show();
    QString words;
    QString fieldText;
    bool selectable = false;
    bool scrolls = true;
    bool onScreen = false;
    bool textAbove = false;
    const WhenModal<QMessageBox> shown([&](QMessageBox& box) {
        QApplication::processEvents();
        words = box.text();
        if (auto* field = box.findChild<QPlainTextEdit*>()) {
            fieldText = field->toPlainText();
            selectable = field->textInteractionFlags().testFlag(Qt::TextSelectableByMouse) &&
                         field->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard);
            scrolls = field->verticalScrollBar()->maximum() > 0;
            saveScreenshot(box, "url_not_opened_long_address");
        }
        onScreen = box.screen()->availableGeometry().contains(box.frameGeometry());
        // The words keep their lines, above the field.
        const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
        const auto* field = box.findChild<QPlainTextEdit*>();
        textAbove = label != nullptr && field != nullptr &&
                    label->geometry().bottom() < field->mapTo(&box, QPoint(0, 0)).y() &&
                    label->width() >= label->fontMetrics().horizontalAdvance(
                                          "次のアドレスをブラウザーに貼り付けてお試しください");
        box.defaultButton()->click();
    });
    OpenUrl(link, &owner);
    EXPECT_EQ(words,
              "ページを開けませんでした  \n次のアドレスをブラウザーに貼り付けてお試しください  ");
    EXPECT_EQ(fieldText, readable);
    EXPECT_TRUE(selectable);
    EXPECT_FALSE(scrolls) << "the whole address is in sight";
    EXPECT_TRUE(onScreen);
    EXPECT_TRUE(textAbove);
}
