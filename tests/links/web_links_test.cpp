/*
 * Tests the web link features: Shift-JIS form encoding, the QR code map form and its size rules,
 * the web search dialog and its stored engine, and the dialog that takes an external address from
 * the clipboard. The rule classes are checked as plain functions over tables of inputs. The form
 * and dialog tests drive real widgets and route side effects through scripted seams: a launcher
 * that records opened links, and message boxes that expect a given text. Settings go through the
 * program's INI file in a settings folder owned by the test.
 */
#include "links/maps/views/qr_code_map.h"
#include "links/maps/views/qr_code_map_rules.h"
#include "links/maps/views/web_map.h"
#include "links/web/add_ext_url.h"
#include "links/web/add_ext_url_rules.h"
#include "links/web/web_search.h"
#include "links/web/web_search_rules.h"
#include "platform/ini_file.h"
#include "tests/links/route_fixtures.h"
#include "tests/support/qr_symbols.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"

#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>
#include <qrencode.h>

namespace {

// A failed save marks the test failed, but ASSERT_TRUE only returns from this helper, so the
// calling test goes on running.
void writeSetting(const char* section, const char* key, const char* value) {
    IniFile settings(programSettingsFile());
    settings.WriteString(section, key, AnsiString::fromAscii(value));
    ASSERT_TRUE(settings.UpdateFile());
}

AnsiString readSetting(const char* section, const char* key) {
    // "-" is the default so that a test can tell a missing key from a stored empty value.
    return IniFile(programSettingsFile()).ReadString(section, key, AnsiString::fromAscii("-"));
}

// Leaves the edit as the user does, after typing the text into it.
void typeAndLeave(QLineEdit* edit, const QString& text) {
    // sendEvent delivers each focus event synchronously, so any handler for leaving the edit has
    // already run when this returns.
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(edit, &in);
    edit->setText(text);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(edit, &out);
}

// Deleter that lets unique_ptr free a libqrencode symbol with QRcode_free instead of delete.
struct QRcodeFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

class WebLinks : public ::testing::Test {
protected:
    // Each WebLinks test points ExeFolder at the build's binary folder, taken from ZELMOT_BIN_DIR
    // with a slash appended; settings_ gives every test its own settings folder.
    void SetUp() override {
        programState().ExeFolder = qEnvironmentVariable("ZELMOT_BIN_DIR") + QLatin1Char('/');
    }
    OwnSettingsFolder settings_;
};

} // namespace

TEST(WebLinkEncoding, ShiftJisFormEncodingKeepsOnlyItsCharactersAndTrailBytesAlike) {
    const struct {
        QString text;
        QByteArray encoded;
    } cases[] = {
        {"東京都 千代田区", "%93%8C%8B%9E%93s+%90%E7%91%E3%93c%8B%E6"}, // 都 ends in 0x73
        {"ア", "%83A"},                                                 // trail byte 0x41
        {"aZ09*-.@_", "aZ09*-.@_"},
        {"~!/?&=+%'", "%7E%21%2F%3F%26%3D%2B%25%27"},
        {"", ""},
    };
    // The table shows ASCII letters, digits and *-.@_ passed through unchanged, a blank turned
    // into +, other ASCII symbols written as %XX, a trail byte that falls on an ASCII letter
    // written as that letter, and empty text giving empty bytes.
    for (const auto& c : cases)
        EXPECT_EQ(FormEncodeAnsi(c.text), c.encoded) << c.text.toStdString();
}

TEST(QRCodeMapRules, LinkCarriesTheEncodedAddress) {
    // The link is LinkPage followed by fixed query parameters and the form-encoded address, so the
    // address part equals the first encoding case above.
    EXPECT_EQ(TQRCodeMapRules::Link("東京都 千代田区"),
              QByteArray(TQRCodeMapRules::LinkPage) +
                  "?W=D&ZM=11&ADDR=%93%8C%8B%9E%93s+%90%E7%91%E3%93c%8B%E6");
    EXPECT_TRUE(QByteArray(TQRCodeMapRules::LinkPage).startsWith("http://"));
    EXPECT_TRUE(QByteArray(TQRCodeMapRules::LinkPage).endsWith("/link.cgi"));
}

TEST(QRCodeMapRules, SizesStayWithinOneToFive) {
    const OwnSettingsFolder settings;
    // With nothing stored LoadSize gives 3, and the loop shows that stored values outside 1 to 5,
    // or values that are not numbers, also give 3.
    EXPECT_EQ(TQRCodeMapRules::LoadSize(), 3); // nothing stored
    for (const auto& [stored, opened] :
         {std::pair{"7", 3}, {"0", 3}, {"-1", 3}, {"x", 3}, {"1", 1}, {"5", 5}}) {
        writeSetting("QRMAP", "Size", stored);
        EXPECT_EQ(TQRCodeMapRules::LoadSize(), opened) << stored;
    }
    // TypedSize trims blanks and takes only ASCII digits from 1 to 5; any other text gives
    // nullopt, which value_or turns into 0 here, so a full-width digit and a negative number are
    // refused.
    for (const auto& [typed, size] : {std::pair{" 4 ", 4},
                                      {"1", 1},
                                      {"9", 0},
                                      {"0", 0},
                                      {"", 0},
                                      {"a", 0},
                                      {"４", 0},
                                      {"-2", 0}}) {
        const std::optional<int> taken = TQRCodeMapRules::TypedSize(QString::fromUtf8(typed));
        EXPECT_EQ(taken.value_or(0), size) << typed;
    }
    const struct {
        int size, key;
        std::optional<int> stepped;
    } keys[] = {{3, Qt::Key_Up, 4},     {5, Qt::Key_Up, 5},       {1, Qt::Key_Down, 1},
                {2, Qt::Key_PageUp, 5}, {4, Qt::Key_PageDown, 1}, {3, Qt::Key_A, std::nullopt}};
    // Up and Down step by one and stop at 5 and 1, PageUp and PageDown jump to 5 and 1, and any
    // other key gives nullopt.
    for (const auto& k : keys)
        EXPECT_EQ(TQRCodeMapRules::SteppedSize(k.size, k.key), k.stepped) << k.key;
}

TEST_F(WebLinks, QRCodeIsTheEncodersSymbolOfTheLinkAtTheChosenModuleSize) {
    // The stored 7 is out of range, so the form opens at 3 in both Size and the edit.
    writeSetting("QRMAP", "Size", "7");
    auto form = std::make_unique<TQRCodeMap>();
    EXPECT_EQ(form->Size(), 3);
    EXPECT_EQ(form->edtSize->text(), "3");
    // The surrounding blanks are trimmed before the address is shown.
    form->SetAddress(" 東京都 千代田区 ");
    EXPECT_EQ(form->edtAdrs->text(), "東京都 千代田区");
    EXPECT_TRUE(form->pnlQRCode->Picture().isNull()); // made only when shown
    form->show();

    const QByteArray link = TQRCodeMapRules::Link("東京都 千代田区");
    // The expected symbol uses version 0, which lets the library choose the smallest, error level
    // M, kanji mode and case-sensitive input; the low bit of each module byte marks a dark module.
    const std::unique_ptr<QRcode, QRcodeFree> code(
        QRcode_encodeString(link.constData(), 0, QR_ECLEVEL_M, QR_MODE_KANJI, 1));
    ASSERT_TRUE(code);
    std::vector<bool> expected;
    for (int i = 0; i < code->width * code->width; ++i)
        expected.push_back((code->data[i] & 1) != 0);
    const QImage picture = form->pnlQRCode->Picture();
    // The width is the symbol width plus 8 modules of margin, times the module size; a 25-module
    // symbol at size 3 gives (25 + 8) * 3 = 99 pixels.
    ASSERT_EQ(picture.width(), (code->width + 8) * 3);
    EXPECT_EQ(pictureModules(picture, 3, code->width), expected);
    saveScreenshot(*form, "TQRCodeMap-links");

    // A size outside 1 to 5 typed and left brings the previous one back; a valid one is taken.
    typeAndLeave(form->edtSize, "9");
    // Leaving the edit with 9 puts the previous 3 back, and Size stays 3.
    EXPECT_EQ(form->edtSize->text(), "3");
    EXPECT_EQ(form->Size(), 3);
    typeAndLeave(form->edtSize, "5");
    EXPECT_EQ(form->Size(), 5);
    EXPECT_EQ(form->pnlQRCode->Picture().width(), (code->width + 8) * 5);
    EXPECT_EQ(pictureModules(form->pnlQRCode->Picture(), 5, code->width), expected);
    // PageDown jumps straight to 1 and Up then steps to 2, the value stored when the form is
    // destroyed.
    QTest::keyClick(form->edtSize, Qt::Key_PageDown);
    EXPECT_EQ(form->Size(), 1);
    EXPECT_EQ(form->edtSize->text(), "1");
    QTest::keyClick(form->edtSize, Qt::Key_Up);
    EXPECT_EQ(form->Size(), 2);

    // Another address while showing: a new code at once.
    form->SetAddress("大阪府");
    EXPECT_NE(form->pnlQRCode->Picture(), picture);
    // Destroying the form writes the current size, 2, under QRMAP/Size.
    form.reset();
    EXPECT_EQ(readSetting("QRMAP", "Size"), AnsiString::fromAscii("2"));
}

TEST(WebSearchRules, LinksCarryTheTrimmedWordInTheEnginesEncoding) {
    const struct {
        int engine;
        QString word;
        QByteArray ending;
    } cases[] = {
        {1, "a b", "/search?ei=SJIS&p=a+b"},     {3, "a b", "&qt=%61%20%62"}, {1, "ア", "&p=%83A"},
        {2, "  見本  ", "&search=%8C%A9%96%7B"}, {0, "x", "&IE=SJIS&MT=x"},   {1, "   ", "&p="},
    };
    for (const auto& c : cases) {
        // Only the ending and the scheme are checked. Engine 3 escapes every byte as %XX, letters
        // and blank included; the other engines form-encode with + for a blank; a word of blanks
        // only is trimmed to nothing.
        const QByteArray link = TWebSearchRules::SearchLink(c.engine, c.word);
        EXPECT_TRUE(link.endsWith(c.ending)) << link.toStdString();
        EXPECT_TRUE(link.startsWith("http://")) << link.toStdString();
    }
}

TEST_F(WebLinks, WebSearchOpensTheLinkAndKeepsTheEngineOnlyAfterASearch) {
    // The combo has four items, indices 0 to 3, so the stored 4 makes the dialog fall back to
    // index 0.
    writeSetting("WEB SEARCH", "Engine", "4");
    {
        TWebSearch dialog;
        EXPECT_EQ(dialog.cbxEngine->count(), 4);
        EXPECT_EQ(dialog.cbxEngine->itemText(3), "インフォシーク");
        EXPECT_EQ(dialog.cbxEngine->currentIndex(), 0); // 4 is no engine
        dialog.SetWord("");
        // An empty word brings a message and the dialog stays open; picking another engine and
        // then closing without a search leaves the stored 4 alone, as checked after this block.
        ScriptedMessageBoxes boxes;
        boxes.expect("検索名称を入力してください  ");
        dialog.bbtnSearch->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        dialog.cbxEngine->setCurrentIndex(2);
        dialog.btnClose->click();
    }
    EXPECT_EQ(readSetting("WEB SEARCH", "Engine"), AnsiString::fromAscii("4"));

    TWebSearch dialog;
    saveScreenshot(dialog, "TWebSearch");
    // Unlike the empty word above, blanks only are not refused: the trimmed empty word is
    // searched, one link is opened, the dialog is accepted and engine 1 is stored.
    dialog.SetWord("   "); // only blanks: searched as an empty word
    dialog.cbxEngine->setCurrentIndex(1);
    ScriptedLauncher launcher;
    launcher.answerOpen(true);
    dialog.bbtnSearch->click();
    ASSERT_EQ(launcher.opened().size(), 1u);
    EXPECT_EQ(launcher.opened()[0].toEncoded(), TWebSearchRules::SearchLink(1, ""));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(readSetting("WEB SEARCH", "Engine"), AnsiString::fromAscii("1"));
}

TEST(AddExtURLRules, TakesTheFirstTrimmedHttpTextOfOneLine) {
    const struct {
        QStringList offered;
        QString picked;
    } cases[] = {
        {{" http://x/ "}, "http://x/"},
        {{"ftp://x/", "https://y/"}, "https://y/"}, // the selection after the clipboard
        {{"HTTP://x/"}, ""},                        // letter case as it stands
        {{"http://a/\nhttp://b/"}, ""},
        {{"見本", ""}, ""},
        {{"http://x/" + QString(300, 'a')}, "http://x/" + QString(251, 'a')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TAddExtURLRules::PickedUrl(c.offered), c.picked)
            << c.offered.join('|').toStdString();
}

TEST(AddExtURL, TakesTheCopiedAddressAndRegistersOnlyAnAddress) {
    TAddExtURL dialog;
    QGuiApplication::clipboard()->setText(" http://x/ ");
    dialog.bbtnGetURL->click();
    EXPECT_EQ(dialog.edtURL->text(), "http://x/");
    EXPECT_EQ(dialog.edtURL->cursorPosition(), 9);
    saveScreenshot(dialog, "TAddExtURL");
    QGuiApplication::clipboard()->setText("見本");
    dialog.bbtnGetURL->click();
    EXPECT_EQ(dialog.edtURL->text(), "");

    dialog.edtURL->setText("   ");
    // A blank-only entry is refused and the dialog stays open; a padded address is accepted, and
    // GetURL returns it trimmed.
    dialog.btnAdd->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected); // nothing to register: still open
    dialog.edtURL->setText("  https://example.jp/shop  ");
    dialog.btnAdd->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetURL(), "https://example.jp/shop");
}
