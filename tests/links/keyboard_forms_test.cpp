/*
 * Walks web and route dialogs by keyboard. Each case builds a dialog, starts at a named field and
 * presses Enter until focus reaches a named button, then presses Enter once more. The test checks
 * how many Enters that took, that the button was pressed once, and whether the dialog closed and
 * with which result. It also checks how many links and programs ScriptedLauncher received. A
 * second test checks that Escape rejects every dialog. The fixture supplies the route windows with
 * a scripted rail server, a settings folder of their own and station data.
 */
#include "links/maps/views/qr_code_map.h"
#include "links/routes/expert_main.h"
#include "links/routes/expert_search_condition.h"
#include "links/routes/expert_select_station.h"
#include "links/routes/norikae_main.h"
#include "links/routes/norikae_main_rules.h"
#include "links/routes/norikae_select_station.h"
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
#include <optional>

// The web and route dialogs driven by the keyboard alone: Enter moves on to a button and a
// further Enter presses it; Escape closes them.

namespace {

// Start position for the rail route window; the scripted nodes are placed at small offsets from
// it.
constexpr std::int32_t SampleLatitude = 128'000'000;
constexpr std::int32_t SampleLongitude = 500'000'000;

class KeyboardForms : public testing::Test {
protected:
    KeyboardForms() {
        norikae_.nodes = {{"見本中央", SampleLatitude + 1000, SampleLongitude},
                          {"和田倉橋", SampleLatitude, SampleLongitude + 100}};
        norikae_.candidates = {"有楽坂", "夜見浜"};
    }
    void SetUp() override {
        // ExeFolder comes from the build environment with a slash appended, so paths can be formed
        // by plain concatenation.
        programState().ExeFolder = qEnvironmentVariable("ZELMOT_BIN_DIR") + QLatin1Char('/');
    }

    std::unique_ptr<QDialog> norikaeWindow() {
        // The home station is saved before the window is built, so the new window can find it.
        TNorikaeMainRules::SaveHomeStation({"夜", 0, "夜見浜"});
        auto form = std::make_unique<TNorikaeMain>(nullptr);
        // Connects to the scripted rail server that installed_ sets up from norikae_.
        EXPECT_TRUE(form->ConnectRailServer());
        form->StartLatitude = SampleLatitude;
        form->StartLongitude = SampleLongitude;
        return form;
    }
    std::unique_ptr<QDialog> norikaeStations() {
        auto dialog = std::make_unique<TNorikaeSelectStation>(nullptr);
        // The typed "夜" is the text that Enter searches for among the scripted candidates.
        EXPECT_TRUE(dialog->ConnectCandidates());
        dialog->edName->setText("夜");
        return dialog;
    }
    // The window of the station library at 丸の内 of the sample towns, with a home station.
    std::unique_ptr<QDialog> expertWindow() {
        writeStartStation("T0105", "神保台", "ｼﾞﾝﾎﾞｳﾀﾞｲ");
        auto form = std::make_unique<TExpertMain>(nullptr);
        form->SetFolders(outsideTestFolder(), stations_.path());
        form->StartLatitude = 32'883'794; // 35.6812 degrees in 1/256 second of arc
        form->StartLongitude = 128'809'359; // 139.7671 degrees
        return form;
    }
    std::unique_ptr<QDialog> expertStations() {
        auto dialog = std::make_unique<TExpertSelectStation>(nullptr);
        dialog->SetFolders(outsideTestFolder(), stations_.path());
        TStationChoice searched;
        // The kana search term "ﾕ" selects the stations that the dialog lists.
        searched.Kana = ansiFromUtf8("ﾕ");
        dialog->SetChoice(searched);
        return dialog;
    }

    OwnSettingsFolder settings_;
    NorikaeScript norikae_;
    InstalledNorikae installed_{norikae_};
    OwnStationData stations_;
};

struct EnterCase {
    const char* form;
    std::function<std::unique_ptr<QDialog>()> make;
    const char* from;
    const char* button;
    // Enters pressed from the start field until the button has focus; the next Enter is the press.
    int entersToButton;
    std::optional<QDialog::DialogCode> closedWith; // nothing: the press works in the window
    int opened = 0;                                // links handed to the desktop by the press
    int started = 0;                               // programs started by the press
    std::function<bool(QDialog&)> done = {};       // what else the press must have done
};

// Builds a Form with its default constructor and lets prepare fill its fields before the walk.
template <typename Form> std::unique_ptr<QDialog> makeForm(std::function<void(Form&)> prepare) {
    auto form = std::make_unique<Form>();
    prepare(*form);
    return form;
}

} // namespace

TEST_F(KeyboardForms, EnterReachesTheButtonAndAFurtherEnterPressesItOnce) {
    // An empty URL leads Enter to Cancel instead of Add. Web search takes two Enters and opens one
    // link. The route windows stay open: the rail one must end on a "search" call, and the station
    // library starts one program.
    const EnterCase cases[] = {
        {"外部リンクの登録",
         [] {
             return makeForm<TAddExtURL>(
                 [](TAddExtURL& f) { f.edtURL->setText("https://example.jp/shop"); });
         },
         "edtURL", "btnAdd", 1, QDialog::Accepted},
        {"外部リンクの登録, nothing typed", [] { return makeForm<TAddExtURL>([](TAddExtURL&) {}); },
         "edtURL", "btnCancel", 1, QDialog::Rejected},
        {"Web検索",
         [] { return makeForm<TWebSearch>([](TWebSearch& f) { f.SetWord("見本商事"); }); },
         "edtWord", "bbtnSearch", 2, QDialog::Accepted, 1},
        {"QRコード", [] { return makeForm<TQRCodeMap>([](TQRCodeMap&) {}); }, "edtSize", "btnClose",
         1, QDialog::Rejected},
        {"乗換案内, from the nearest stations to 起動", [this] { return norikaeWindow(); },
         "lvNear", "btnStartUp", 2, std::nullopt, 0, 0,
         [this](QDialog&) { return norikae_.calls.back() == "search"; }},
        {"乗換案内の駅選択, searched by Enter", [this] { return norikaeStations(); }, "edName",
         "btnOK", 2, QDialog::Accepted, 0, 0,
         [](QDialog& d) {
             return static_cast<TNorikaeSelectStation&>(d).Station().Station == "夜見浜";
         }},
        {"駅すぱあと, from the nearest stations to 起動", [this] { return expertWindow(); },
         "lvNear", "btnStartUp", 2, std::nullopt, 0, 1},
        {"駅すぱあとの駅選択, searched by Enter", [this] { return expertStations(); }, "edName",
         "btnOK", 2, QDialog::Accepted, 0, 0,
         [](QDialog& d) { return static_cast<TExpertSelectStation&>(d).Choice().ListIndex == 0; }},
        {"探索条件設定", [] { return std::make_unique<TExpertSearchCondition>(nullptr); },
         "dtpRideDate", "btnOK", 1, QDialog::Accepted},
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.form);
        // A new launcher per case starts every count at zero and queues one success answer for
        // each expected link or program.
        ScriptedLauncher launcher;
        for (int i = 0; i < c.opened; ++i)
            launcher.answerOpen(true);
        for (int i = 0; i < c.started; ++i)
            launcher.answerStart({true, 0});
        const std::unique_ptr<QDialog> form = c.make();
        const EnterWalk walk = walkByEnterToButton(*form, c.from, c.button);
        EXPECT_EQ(walk.entersToButton, c.entersToButton) << walk.path;
        EXPECT_EQ(walk.presses, 1) << walk.path;
        // A dialog that closed must be hidden; a window whose press works in place must stay
        // visible.
        EXPECT_EQ(form->isVisible(), !c.closedWith.has_value());
        if (c.closedWith)
            EXPECT_EQ(form->result(), *c.closedWith);
        EXPECT_EQ(launcher.opened().size(), static_cast<std::size_t>(c.opened));
        EXPECT_EQ(launcher.started().size(), static_cast<std::size_t>(c.started));
        if (c.done)
            EXPECT_TRUE(c.done(*form));
        form->hide();
    }
}

TEST_F(KeyboardForms, EscapeClosesTheDialogsWithACloseOrCancelButton) {
    const std::function<std::unique_ptr<QDialog>()> forms[] = {
        [] { return std::make_unique<TAddExtURL>(); },
        [] { return std::make_unique<TWebSearch>(); },
        [] { return std::make_unique<TQRCodeMap>(); },
        [this] { return norikaeWindow(); },
        [this] { return norikaeStations(); },
        [this] { return expertWindow(); },
        [this] { return expertStations(); },
        [] { return std::make_unique<TExpertSearchCondition>(nullptr); },
    };
    for (const auto& make : forms) {
        const std::unique_ptr<QDialog> form = make();
        // The class name in the failure message tells which dialog did not close on Escape.
        EXPECT_TRUE(escapeRejects(*form)) << form->metaObject()->className();
    }
}
