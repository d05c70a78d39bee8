/*
 * Walks every print dialog with the keyboard alone through the shared walkByEnterToButton and
 * escapeRejects helpers, and clicks the colour buttons of the dialogs that have them. The fixture
 * points the program, settings and data folders at test locations and installs a data module with
 * an open sender table. It also swaps in fake address rows as the print source, and TearDown
 * closes the table and clears the module pointer. printDialogCases builds each dialog fresh
 * through a factory, along with the control the walk starts from, the button it must reach, an
 * object kept alive beside the dialog, and the expected outcome. Message boxes and colour dialogs
 * are scripted, so no real window waits for input.
 */
#include "common/app/program_state.h"
#include "common/app/seam_guard.h"
#include "common/controls/up_down_edit.h"
#include "common/data/data_module.h"
#include "common/fonts/font_helpers.h"
#include "layoutobjects/objects/figure_rect.h"
#include "layoutobjects/objects/illust_rect.h"
#include "layoutobjects/objects/word_rect.h"
#include "printdialogs/additioninfo/addition_info_dialog.h"
#include "printdialogs/dataform/data_form_dialog.h"
#include "printdialogs/dataform/layout_detail_dialog.h"
#include "printdialogs/objectdialogs/back_image_dialog.h"
#include "printdialogs/objectdialogs/figure_setting_dialog.h"
#include "printdialogs/objectdialogs/frame_page.h"
#include "printdialogs/objectdialogs/illust_setting_dialog.h"
#include "printdialogs/objectdialogs/layout_font_dialog.h"
#include "printdialogs/objectdialogs/qr_code_setting_dialog.h"
#include "printdialogs/objectdialogs/sender_setting_dialog.h"
#include "printdialogs/objectdialogs/word_setting_dialog.h"
#include "printdialogs/paperformat/custom_label_dialog.h"
#include "printdialogs/paperformat/custom_layout_format_dialog.h"
#include "printdialogs/paperformat/new_design_dialog.h"
#include "printdialogs/paperformat/new_label_dialog.h"
#include "printdialogs/paperformat/new_layout_dialog.h"
#include "printdialogs/printing/design_print_dialog.h"
#include "printdialogs/printing/layout_print_dialog.h"
#include "printdialogs/printing/print_offset_core.h"
#include "printdialogs/printmenu/print_menu_dialog.h"
#include "printdialogs/senders/sender_form.h"
#include "tests/printdialogs/paperformat/catalogue_fixture.h"
#include "tests/printdialogs/printing/fake_address_rows.h"
#include "tests/printdialogs/printing/print_dialog_fixture.h"
#include "tests/support/keyboard_walk.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// The print dialogs driven by the keyboard alone: Enter moves on to a button, a further Enter
// presses it once and the button does its work; Escape closes every one of them.

namespace {

class KeyboardForms : public testing::Test {
protected:
    // Members are constructed in declaration order, so rows_ exists before source_ is built from
    // its address.
    KeyboardForms() : rows_(20), source_(&rows_) {}

    void SetUp() override {
        const QString root = QString::fromStdString(testRootFolder());
        programState().ExeFolder = QString::fromStdString(programFolder());
        programState().SettingsFolder = root + "/home/";
        QDir().mkpath(programState().SettingsFolder);
        // The data folder comes from the catalogue fixture and is created if it is missing.
        programState().setDataFolder(catalogue_.dataFolder);
        QDir().mkpath(programState().DataFolder);
        // The global DMZelmot215 points at the fixture's module only for the test's duration, and
        // TearDown clears it so no pointer to module_ outlives it.
        DMZelmot215 = &module_;
        module_.CreateSenderTable();
        ASSERT_TRUE(module_.OpenSenderTable());
    }
    void TearDown() override {
        module_.CloseSenderTable();
        DMZelmot215 = nullptr;
    }

    CatalogueFixture catalogue_;
    FakePrintPage page_;
    FakeAddressRows rows_;
    SeamGuard<setAddressPrintSource> source_;
    TDMZelmot215 module_;
};

// What a press of the button leaves behind: the dialog closed with a result, or still open
// (a button that works in place or turns the page), and the question it asked on the way.
struct Outcome {
    // Empty when the press is expected to leave the dialog open.
    std::optional<QDialog::DialogCode> closedWith;
    // A null question means no message box is expected; a set one is answered Yes.
    QString question = {};
    // Optional further check on the dialog after the press, such as a page turned or a sender
    // count.
    std::function<bool(QDialog&)> done = {};
};

struct EnterCase {
    const char* form;
    std::function<WalkableForm()> make;
    // Number of Enter presses the walk needs to get from the starting control to the button.
    int entersToButton;
    Outcome outcome;
};

// The static_cast does no type check, so it is used only on the dialog type the case itself
// created.
template <typename Form> Form& as(QDialog& dialog) {
    return static_cast<Form&>(dialog);
}

// Builds a small object with a fixed rectangle for the object setting dialogs to load. The cases
// then share its ownership with WalkableForm, so it lives as long as the dialog.
std::unique_ptr<TFigureRect> rectangleFigure() {
    auto figure = std::make_unique<TFigureRect>();
    figure->SetFigureKind(0);
    figure->SetRect({20, 30, 220, 130});
    return figure;
}

std::unique_ptr<TWordRect> greetingText() {
    auto text = std::make_unique<TWordRect>();
    text->SetLineCount(1);
    text->SetLine(0, QStringLiteral("謹賀新年"));
    text->SetRect({50, 60, 350, 160});
    return text;
}

std::unique_ptr<TIllustRect> smallPicture() {
    // An 80 by 60 orange picture with a dark blue top-left quarter, handed to the object as a
    // TGraphic.
    QImage picture(80, 60, QImage::Format_RGB888);
    picture.fill(QColor(240, 160, 40));
    QPainter(&picture).fillRect(0, 0, 40, 30, QColor(0, 0, 128));
    const TGraphic graphic = picture;
    auto object = std::make_unique<TIllustRect>();
    object->SetPicture(&graphic);
    object->SetRect({30, 40, 110, 100});
    return object;
}

std::vector<EnterCase> printDialogCases(const CatalogueFixture& catalogue) {
    // The folders are copied into the lambdas that need them, so the factories stay usable after
    // this function returns.
    const QString exe = catalogue.exeFolder;
    const QString data = catalogue.dataFolder;
    return {
        {"印刷メニュー",
         [] {
             auto d = std::make_unique<TPrintMenuDialog>();
             d->SetKind(TPrintDataKind::AddressLayout);
             d->SetChoice(1);
             return WalkableForm{d->ckbShowMenu, d->btnOK, nullptr, std::move(d)};
         },
         1,
         {QDialog::Accepted}},
        {"フォントの設定",
         [] {
             auto d = std::make_unique<TLayoutFontDialog>();
             TFont font;
             SetFontAttributes(&font, FontCharset::SHIFTJIS_CHARSET, QStringLiteral("ＭＳ 明朝"),
                               10, 0);
             d->SetSampleFont(font);
             return WalkableForm{d->ckbAll, d->btnOK, nullptr, std::move(d)};
         },
         1,
         {QDialog::Accepted}},
        {"付加情報",
         [] {
             auto d = std::make_unique<TAdditionInfoDialog>();
             return WalkableForm{d->cbxAddition[3], d->btnOK, nullptr, std::move(d)};
         },
         3,
         {QDialog::Accepted}},
        {"書式の設定",
         [] {
             auto d = std::make_unique<TDataFormDialog>();
             d->SetDataForm(TDataFormRec::forAddressLayout(true));
             return WalkableForm{d->edSenderHonor, d->btnOK, nullptr, std::move(d)};
         },
         1,
         {QDialog::Accepted}},
        {"詳細設定",
         [] {
             auto d = std::make_unique<TLayoutDetailDialog>();
             return WalkableForm{d->ckbAddition4, d->btnOK, nullptr, std::move(d)};
         },
         1,
         {QDialog::Accepted}},
        {"文面印刷",
         [] {
             auto d = std::make_unique<TDesignPrintDialog>();
             return WalkableForm{d->Core->edCopy, d->btnPrint, nullptr, std::move(d)};
         },
         1,
         {QDialog::Accepted, TDesignPrintDialog::PrintQuestion}},
        {"宛名印刷, the range page",
         [] {
             // On the range page the walked button is btnNext. After two Enters the dialog stays
             // open and btnPrint becomes visible, which shows the page has turned.
             auto d = std::make_unique<TLayoutPrintDialog>();
             d->SetAskRange(true);
             d->SetPaperKind(TPaperKind::Postcard);
             d->SetCellCount(1);
             return WalkableForm{d->rbAll, d->btnNext, nullptr, std::move(d)};
         },
         2,
         {std::nullopt,
          {},
          [](QDialog& d) { return as<TLayoutPrintDialog>(d).btnPrint->isVisible(); }}},
        {"宛名印刷, the printer page",
         [] {
             auto d = std::make_unique<TLayoutPrintDialog>();
             d->SetAskRange(true);
             d->SetPaperKind(TPaperKind::Postcard);
             d->SetCellCount(1);
             // Showing the dialog and clicking btnNext first starts the walk on the printer page.
             // There the print press asks the postcard print question, which is answered Yes, and
             // the dialog accepts.
             d->show();
             d->btnNext->click();
             return WalkableForm{d->Core->ckbLimitedPrinter, d->btnPrint, nullptr, std::move(d)};
         },
         1,
         {QDialog::Accepted, TLayoutPrintDialog::PrintQuestion(TPaperKind::Postcard)}},
        {"文面の用紙",
         [] {
             auto d = std::make_unique<TNewDesignDialog>(nullptr,
                                                         QString::fromStdString(programFolder()));
             d->SetFormatIndex(0);
             return WalkableForm{d->rbVert, d->btnOk, nullptr, std::move(d)};
         },
         1,
         {QDialog::Accepted}},
        {"宛名の用紙",
         [exe, data] {
             auto d = std::make_unique<TNewLayoutDialog>(nullptr, exe, data);
             d->SetFormatIndex(0);
             return WalkableForm{d->rbPostCardV, d->btnOk, nullptr, std::move(d)};
         },
         1,
         {QDialog::Accepted}},
        {"ラベルの用紙",
         [exe, data] {
             auto d = std::make_unique<TNewLabelDialog>(nullptr, exe, data);
             d->SetKind(PaperKinds::LabelSheet);
             d->SetFormatIndex(12);
             return WalkableForm{d->rbLblAdrs, d->btnOk, nullptr, std::move(d)};
         },
         1,
         {QDialog::Accepted}},
        {"用紙の登録",
         [exe, data] {
             // The custom format dialog takes a chooser dialog as its base, and WalkableForm holds
             // that chooser through a shared pointer so it outlives the form.
             auto chooser = std::make_shared<TNewLayoutDialog>(nullptr, exe, data);
             auto d = std::make_unique<TCustomLayoutFormatDialog>(chooser.get());
             d->SetBaseFormat(0);
             d->edName->setText(QStringLiteral("見本はがき"));
             return WalkableForm{d->rbPostCardV, d->btnOk, chooser, std::move(d)};
         },
         4,
         {QDialog::Accepted}},
        {"ラベルの登録",
         [exe, data] {
             auto chooser = std::make_shared<TNewLabelDialog>(nullptr, exe, data);
             chooser->SetKind(PaperKinds::LabelSheet);
             chooser->SetFormatIndex(12);
             auto d = std::make_unique<TCustomLabelDialog>(chooser.get());
             d->SetBaseFormat(12);
             d->edName->setText(QStringLiteral("見本ラベル"));
             return WalkableForm{d->rbLblV, d->btnOk, chooser, std::move(d)};
         },
         11,
         {QDialog::Accepted}},
        {"図形の設定",
         [] {
             auto figure = std::shared_ptr<TFigureRect>(rectangleFigure());
             auto d = std::make_unique<TFigureSettingDialog>();
             d->LoadFrame(*figure);
             return WalkableForm{d->ckbBack, d->btnOK, figure, std::move(d)};
         },
         1,
         {QDialog::Accepted}},
        {"文字の設定",
         [] {
             auto text = std::shared_ptr<TWordRect>(greetingText());
             auto d = std::make_unique<TWordSettingDialog>();
             d->LoadFrame(*text);
             return WalkableForm{d->rbHorizontal, d->btnOK, text, std::move(d)};
         },
         1,
         {QDialog::Accepted}},
        {"イラストの設定",
         [] {
             auto picture = std::shared_ptr<TIllustRect>(smallPicture());
             auto d = std::make_unique<TIllustSettingDialog>();
             d->LoadFrame(*picture);
             return WalkableForm{d->rbNone, d->btnOK, picture, std::move(d)};
         },
         1,
         {QDialog::Accepted}},
        {"QRコードの設定",
         [] {
             auto d = std::make_unique<TQRCodeSettingDialog>();
             return WalkableForm{d->udSize->edit(), d->btnOK, nullptr, std::move(d)};
         },
         1,
         {QDialog::Accepted}},
        {"差出人の登録",
         [] {
             // The New button works in place: the form stays open and the sender count label reads
             // 2.
             auto d = std::make_unique<TSenderForm>();
             return WalkableForm{d->ckbDefault, d->bbtnNew, nullptr, std::move(d)};
         },
         1,
         {std::nullopt, {}, [](QDialog& d) { return as<TSenderForm>(d).lblCount->text() == "2"; }}},
    };
}

} // namespace

TEST_F(KeyboardForms, EnterReachesTheButtonAndAFurtherEnterPressesItOnce) {
    for (const EnterCase& c : printDialogCases(catalogue_)) {
        SCOPED_TRACE(c.form);
        // A fresh ScriptedMessageBoxes per case expects the case's question, if any. The request
        // count then shows that exactly that many questions were asked.
        ScriptedMessageBoxes boxes;
        if (!c.outcome.question.isNull())
            boxes.expect(c.outcome.question, MessageBoxResult::Yes);
        WalkableForm walkable = c.make();
        QDialog& form = *walkable.form;
        // The walk reports the Enters needed, the number of presses and the path taken, and the
        // path is printed when a check fails.
        const EnterWalk walk = walkByEnterToButton(form, *walkable.from, *walkable.button);
        EXPECT_EQ(walk.entersToButton, c.entersToButton) << walk.path;
        EXPECT_EQ(walk.presses, 1) << walk.path;
        EXPECT_EQ(boxes.requests().size(), c.outcome.question.isNull() ? 0u : 1u);
        // A closing case must hide the form with the expected result, and an in-place case must
        // leave it visible.
        if (c.outcome.closedWith) {
            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(form.result(), *c.outcome.closedWith);
        } else {
            EXPECT_TRUE(form.isVisible());
        }
        if (c.outcome.done)
            EXPECT_TRUE(c.outcome.done(form));
        form.hide();
    }
}

TEST_F(KeyboardForms, EscapeClosesEveryPrintDialog) {
    for (const EnterCase& c : printDialogCases(catalogue_)) {
        // Each case builds a new dialog, so Escape is tried on a dialog untouched by the Enter
        // test.
        WalkableForm walkable = c.make();
        EXPECT_TRUE(escapeRejects(*walkable.form)) << c.form;
    }
}

namespace {

// Brings forward every page the control lies on, as the user does before clicking it.
void bringPageForward(QWidget& control) {
    // Climbs from the control to the top and turns every QStackedWidget ancestor to the page
    // holding it. When the stack belongs to a QTabWidget, the tab widget is turned instead, so its
    // tab bar moves with the page.
    for (QWidget* page = &control; page->parentWidget() != nullptr; page = page->parentWidget())
        if (auto* pages = qobject_cast<QStackedWidget*>(page->parentWidget())) {
            if (auto* tabs = qobject_cast<QTabWidget*>(pages->parentWidget()))
                tabs->setCurrentWidget(page);
            else
                pages->setCurrentWidget(page);
        }
}

// The boxes checked, so that the colour buttons they govern are enabled.
void checkAll(std::initializer_list<QCheckBox*> boxes) {
    // Uses click rather than setChecked, so handlers connected to the click also run.
    for (QCheckBox* box : boxes)
        if (!box->isChecked())
            box->click();
}

struct ColourButtonsCase {
    const char* form;
    std::function<WalkableForm()> make;
    // Object names of the QToolButton colour buttons, looked up with findChild.
    std::vector<const char*> buttons;
};

std::vector<ColourButtonsCase> colourButtonCases() {
    return {
        {"フォントの設定",
         [] {
             return WalkableForm{{}, {}, {}, std::make_unique<TLayoutFontDialog>()};
         },
         {"bbtnFontColor"}},
        {"文章の表示設定",
         [] {
             auto text = std::shared_ptr<TWordRect>(greetingText());
             auto d = std::make_unique<TWordSettingDialog>();
             d->LoadFrame(*text);
             checkAll({d->framePage->ckbFrame, d->framePage->ckbBack});
             return WalkableForm{{}, {}, text, std::move(d)};
         },
         {"bbtnFontColor", "bbtnFrameColor", "bbtnBackColor"}},
        {"差出人情報の表示設定",
         [] {
             auto d = std::make_unique<TSenderSettingDialog>();
             checkAll({d->framePage->ckbFrame, d->framePage->ckbBack});
             return WalkableForm{{}, {}, {}, std::move(d)};
         },
         {"bbtnFontColor", "bbtnFrameColor", "bbtnBackColor"}},
        {"図形の設定",
         [] {
             auto figure = std::shared_ptr<TFigureRect>(rectangleFigure());
             auto d = std::make_unique<TFigureSettingDialog>();
             d->LoadFrame(*figure);
             checkAll({d->ckbBack, d->ckbFrame});
             // Gradation is selected so that both bbtnColorDlg buttons are enabled for the test.
             d->rbGradation->click();
             return WalkableForm{{}, {}, figure, std::move(d)};
         },
         {"bbtnColorDlg1", "bbtnColorDlg2", "bbtnFrameColor"}},
        {"背景の選択",
         [] {
             auto d = std::make_unique<TBackImageDialog>();
             d->rbGradation->click();
             return WalkableForm{{}, {}, {}, std::move(d)};
         },
         {"bbtnColorDlg1", "bbtnColorDlg2"}},
        {"QRコードの設定",
         [] {
             return WalkableForm{{}, {}, {}, std::make_unique<TQRCodeSettingDialog>()};
         },
         {"bbtnColor"}},
    };
}

} // namespace

// A colour button takes the focus from a click as a push button does, and Enter on it opens the
// colour dialog again instead of closing the dialog by its default button.
TEST_F(KeyboardForms, EnterOnAFocusedColourButtonOpensTheColourDialog) {
    for (const ColourButtonsCase& c : colourButtonCases()) {
        for (const char* name : c.buttons) {
            SCOPED_TRACE(std::string(c.form) + ", " + name);
            // A fresh dialog per button keeps one button's colour dialogs from affecting the next.
            WalkableForm walkable = c.make();
            QDialog& form = *walkable.form;
            auto* button = form.findChild<QToolButton*>(name);
            ASSERT_NE(button, nullptr);
            form.show();
            // Making the form active lets the click hand the button keyboard focus.
            QApplication::setActiveWindow(&form);
            bringPageForward(*button);
            ASSERT_TRUE(button->isVisible() && button->isEnabled());
            ScriptedColorDialogs colours;
            // Two empty answers cover the dialog opened by the click and the one opened by Return.
            colours.answer({}).answer({});
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(QApplication::focusWidget(), button);
            EXPECT_EQ(colours.requests().size(), 1u);
            // Setting focus again sends Return to the button even if the focus moved when the
            // first colour dialog closed.
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Return);
            EXPECT_EQ(colours.requests().size(), 2u);
            EXPECT_TRUE(form.isVisible());
            // A result of 0 with the form still visible shows that Return did not trigger the
            // default button.
            EXPECT_EQ(form.result(), 0);
        }
    }
}
