#include "links/maps/views/qr_code_map.h"
#include "links/web/add_ext_url.h"
#include "links/web/web_search.h"

#include "tests/links/route_fixtures.h"
#include "tests/support/keyboard_walk.h"
#include "tests/support/scripted_seams.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The web dialogs driven by the keyboard alone: Enter moves on to a button and a further Enter
// presses it; Escape closes them.

namespace {

class KeyboardForms : public testing::Test {
protected:
    void SetUp() override {
        programState().ExeFolder = qEnvironmentVariable("ZELMOT_BIN_DIR") + QLatin1Char('/');
    }
    OwnSettingsFolder settings_;
};

struct EnterCase {
    const char* form;
    std::function<std::unique_ptr<QDialog>()> make;
    const char* from;
    const char* button;
    int entersToButton;
    QDialog::DialogCode result;
    int opened; // links handed to the desktop by the press
};

template <typename Form> std::unique_ptr<QDialog> makeForm(std::function<void(Form&)> prepare) {
    auto form = std::make_unique<Form>();
    prepare(*form);
    return form;
}

} // namespace

TEST_F(KeyboardForms, EnterReachesTheButtonAndAFurtherEnterPressesItOnce) {
    const EnterCase cases[] = {
        {"外部リンクの登録",
         [] {
             return makeForm<TAddExtURL>(
                 [](TAddExtURL& f) { f.edtURL->setText("https://example.jp/shop"); });
         },
         "edtURL", "btnAdd", 1, QDialog::Accepted, 0},
        {"外部リンクの登録, nothing typed", [] { return makeForm<TAddExtURL>([](TAddExtURL&) {}); },
         "edtURL", "btnCancel", 1, QDialog::Rejected, 0},
        {"Web検索",
         [] { return makeForm<TWebSearch>([](TWebSearch& f) { f.SetWord("見本商事"); }); },
         "edtWord", "bbtnSearch", 2, QDialog::Accepted, 1},
        {"QRコード", [] { return makeForm<TQRCodeMap>([](TQRCodeMap&) {}); }, "edtSize", "btnClose",
         1, QDialog::Rejected, 0},
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.form);
        ScriptedLauncher launcher;
        for (int i = 0; i < c.opened; ++i)
            launcher.answerOpen(true);
        const std::unique_ptr<QDialog> form = c.make();
        const EnterWalk walk = walkByEnterToButton(*form, c.from, c.button);
        EXPECT_EQ(walk.entersToButton, c.entersToButton);
        EXPECT_EQ(walk.presses, 1);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), c.result);
        EXPECT_EQ(launcher.opened().size(), static_cast<std::size_t>(c.opened));
    }
}

TEST_F(KeyboardForms, EscapeClosesTheDialogsWithACloseOrCancelButton) {
    const std::function<std::unique_ptr<QDialog>()> forms[] = {
        [] { return std::make_unique<TAddExtURL>(); },
        [] { return std::make_unique<TWebSearch>(); },
        [] { return std::make_unique<TQRCodeMap>(); },
    };
    for (const auto& make : forms) {
        const std::unique_ptr<QDialog> form = make();
        EXPECT_TRUE(escapeRejects(*form)) << form->metaObject()->className();
    }
}
