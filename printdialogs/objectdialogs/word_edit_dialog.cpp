/*
 * Dialog for editing a multi-line text and its writing direction, with an optional panel of
 * example texts read from files under the program's Common folder. The first show reads the
 * category index and fills the category list. Choosing a category reads its file into the heading
 * list, and choosing a heading shows that example, which Append or Rewrite carries into the memo.
 * The example panel state and the window size are read from the settings file in the constructor
 * and written back in done(). The memo uses "\n" line ends, while example and appended texts use
 * "\r\n", so text is converted at each crossing.
 */
#include "printdialogs/objectdialogs/word_edit_dialog.h"

#include "base/binary_document.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/window_helpers.h"
#include "common/controls/list_selection.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/radio_group.h"
#include "common/fonts/font.h"
#include "common/fonts/font_helpers.h"
#include "platform/ini_file.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr HelpTopic WordEditDialogHelpContext = HelpTopic::WordEdit;
constexpr const char* Section = "WORDEDIT";

// The size grip in the lower right corner: three grey and three white diagonals; a press
// sizes the window from its lower right corner.
class SizeGrip : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int step = 0; step < 3; ++step) {
            const int d = 4 + 4 * step;
            painter.setPen(QPen(QColor(128, 128, 128), 2));
            painter.drawLine(width(), height() - d, width() - d, height());
            painter.setPen(QPen(Qt::white, 1));
            painter.drawLine(width(), height() - d - 2, width() - d - 2, height());
        }
    }
    // The system resize needs a native window handle; without one the press does nothing.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && window()->windowHandle())
            window()->windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
    }
};

// Turns "\r\n" into "\n", so "a\r\nb" becomes "a\nb" for the memo; fromMemoText below does the
// reverse.
QString toMemoText(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString fromMemoText(const QString& text) {
    QString crlf = text;
    return crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString commonFolder() {
    return programState().ExeFolder + QStringLiteral("Common/");
}

} // namespace

TWordEditDialog::TWordEditDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("文章の編集"));
    setHelpContext(*this, WordEditDialogHelpContext);
    // The dialog's own grip sits in the button row instead of Qt's grip.
    setSizeGripEnabled(false);

    pnlWords = named<QWidget>("pnlWords", this);
    memWords = named<QPlainTextEdit>("memWords", pnlWords);
    // Tab moves on, as in every memo of the program; a TAB would print as a gap of its own.
    memWords->setTabChangesFocus(true);
    memWords->setLineWrapMode(QPlainTextEdit::NoWrap);
    memWords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memWords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Japanese input stays on for the text (the memo composes in hiragana by default).
    memWords->setAttribute(Qt::WA_InputMethodEnabled, true);
    rbVertical = named<QRadioButton>("rbVertical", pnlWords, QStringLiteral("縦書き"));
    rbHorizontal = named<QRadioButton>("rbHorizontal", pnlWords, QStringLiteral("横書き"));
    makeRadioGroup(this, {rbVertical, rbHorizontal});
    auto* direction = new QHBoxLayout;
    direction->addWidget(new QLabel(QStringLiteral("方向"), pnlWords));
    direction->addWidget(rbVertical);
    direction->addWidget(rbHorizontal);
    direction->addStretch();
    auto* words = new QVBoxLayout(pnlWords);
    words->setContentsMargins(0, 0, 0, 0);
    words->addWidget(memWords);
    words->addLayout(direction);

    pnlExample = named<QWidget>("pnlExample", this);
    lbClass = named<QListWidget>("lbClass", pnlExample);
    lbIndex = named<QListWidget>("lbIndex", pnlExample);
    memExample = named<QPlainTextEdit>("memExample", pnlExample);
    memExample->setReadOnly(true);
    memExample->setLineWrapMode(QPlainTextEdit::NoWrap);
    for (QListWidget* list : {lbClass, lbIndex}) {
        list->setUniformItemSizes(true);
        // Every row is the font height plus 2 pixels, and all rows share that height.
        list->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }")
                                .arg(QFontMetrics(list->font()).height() + 2));
    }
    auto* examples = new QGridLayout(pnlExample);
    examples->setContentsMargins(0, 0, 0, 0);
    examples->addWidget(new QLabel(QStringLiteral("分類"), pnlExample), 0, 0);
    examples->addWidget(new QLabel(QStringLiteral("見出し"), pnlExample), 0, 1);
    examples->addWidget(new QLabel(QStringLiteral("内容"), pnlExample), 0, 2);
    examples->addWidget(lbClass, 1, 0);
    examples->addWidget(lbIndex, 1, 1);
    examples->addWidget(memExample, 1, 2);
    examples->setColumnStretch(0, 2);
    examples->setColumnStretch(1, 3);
    examples->setColumnStretch(2, 4);
    // The panel's height is exactly the difference between the two minimum heights, so showing or
    // hiding it moves the window height by that amount.
    pnlExample->setFixedHeight(ScaleToScreenDpi(
        TWordEditDialogRules::MinHeightShown - TWordEditDialogRules::MinHeightHidden, true));

    btnOK = named<QPushButton>("btnOK", this, QStringLiteral("OK"));
    btnCancel = named<QPushButton>("btnCancel", this, QStringLiteral("キャンセル"));
    bbtnExample = named<QPushButton>("bbtnExample", this, QStringLiteral("文例を隠す(&E)"));
    bbtnAppend = named<QPushButton>("bbtnAppend", this, QStringLiteral("追加(&A)"));
    bbtnRewrite = named<QPushButton>("bbtnRewrite", this, QStringLiteral("書き換え(&R)"));
    pnlGrip = named<SizeGrip>("pnlGrip", this);
    pnlGrip->setFixedSize(14, 15);
    pnlGrip->setCursor(Qt::SizeFDiagCursor);
    btnOK->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbtnExample);
    buttons->addWidget(bbtnAppend);
    buttons->addWidget(bbtnRewrite);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addWidget(pnlGrip, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlWords, 1);
    layout->addWidget(pnlExample);
    layout->addLayout(buttons);

    // Both buttons go through the overridden done(), so OK and Cancel alike save the example state
    // and size.
    connectHandler(btnOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connectHandler(btnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // The lists follow their highlight, moved by a click or by the keyboard alike.
    connectHandler(lbClass, &QListWidget::itemSelectionChanged, this,
                   &TWordEditDialog::lbClassClick);
    // A click on the already selected category changes no selection, so it needs this second
    // handler.
    connectHandler(lbClass, &QListWidget::itemClicked, this, &TWordEditDialog::lbClassClickAgain);
    connectHandler(lbIndex, &QListWidget::itemSelectionChanged, this,
                   &TWordEditDialog::lbIndexClick);
    connectHandler(lbIndex, &QListWidget::itemDoubleClicked, this,
                   &TWordEditDialog::bbtnAppendClick);
    connectHandler(bbtnAppend, &QPushButton::clicked, this, &TWordEditDialog::bbtnAppendClick);
    connectHandler(bbtnRewrite, &QPushButton::clicked, this, &TWordEditDialog::bbtnRewriteClick);
    connectHandler(bbtnExample, &QPushButton::clicked, this, &TWordEditDialog::bbtnExampleClick);
    for (QRadioButton* button : {rbVertical, rbHorizontal})
        connectHandler(button, &QRadioButton::toggled, this, &TWordEditDialog::rbDirectionClick);

    // Form creation: the examples state and the remembered size.
    const IniFile ini(programSettingsFile());
    // A stored state of 0, which is also the default, starts with the examples hidden.
    exampleState_ = TWordEditDialogRules::ExampleState(ini.ReadInteger(Section, "Example", 0));
    if (exampleState_ == 0)
        ShowExamples(false);
    const int minHeight = ScaleToScreenDpi(TWordEditDialogRules::MinHeight(exampleState_), true);
    setMinimumSize(ScaleToScreenDpi(TWordEditDialogRules::MinWidth, true), minHeight);
    // The remembered size is used only when both keys exist; FormSize also gets the example state.
    if (ini.ValueExists(Section, "Width") && ini.ValueExists(Section, "Height")) {
        const QSize size =
            TWordEditDialogRules::FormSize(ini.ReadInteger(Section, "Width", 0),
                                           ini.ReadInteger(Section, "Height", 0), exampleState_);
        resize(ScaleToScreenDpi(size.width(), true), ScaleToScreenDpi(size.height(), true));
    } else {
        resize(ScaleToScreenDpi(TWordEditDialogRules::MinWidth, true), minHeight);
    }
}

// An empty memo gives an empty list, not one empty line; "a\nb" gives the two lines "a" and "b".
QStringList TWordEditDialog::GetLines() const {
    const QString text = memWords->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TWordEditDialog::SetLines(const QStringList& lines) {
    memWords->setPlainText(lines.join(QLatin1Char('\n')));
}

// 0 means vertical and 1 means horizontal; SetDirection leaves the buttons unchanged for any other
// value.
int TWordEditDialog::GetDirection() const {
    return rbVertical->isChecked() ? 0 : 1;
}

void TWordEditDialog::SetDirection(int direction) {
    if (direction == 0)
        rbVertical->setChecked(true);
    else if (direction == 1)
        rbHorizontal->setChecked(true);
}

// The memo shows the font laid out horizontally at 11 points, whatever the given size.
void TWordEditDialog::SetEditFont(const TFont& font) {
    TFont shown = font;
    SetFontHorizontal(shown);
    shown.SetSize(11);
    QFont memoFont = shown.toQFont();
    memoFont.setPointSize(11);
    memWords->setFont(memoFont);
}

// The example index is read only on the first show, not on every reopening.
void TWordEditDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

void TWordEditDialog::FormShow() {
    const QString indexPath = commonFolder() + QStringLiteral("Text/Index.rbf");
    const std::optional<std::string> bytes = readDocumentFile(indexPath);
    // Without the index file, a stop message shows and both lists stay empty.
    if (!bytes) {
        AppMessageBox(this, TWordEditDialogRules::IndexMissingMessage,
                      QString::fromUtf8(ProductTitle), MessageBoxFlags::Stop);
        return;
    }
    const auto categories = TWordEditDialogRules::ReadIndex(*bytes);
    if (!categories) {
        noExamples();
        return;
    }
    categories_ = *categories;
    for (std::size_t i = 0; i < categories_.size(); ++i)
        lbClass->addItem(TWordEditDialogRules::ListEntry(static_cast<int>(i), categories_[i].name));
    // Selecting row 0 fires lbClassClick, which loads that category unless it is the one already
    // loaded.
    if (!categories_.empty())
        lbClass->setCurrentRow(0);
}

void TWordEditDialog::noExamples() {
    AppMessageBox(this, TWordEditDialogRules::NoExamplesMessage, QString::fromUtf8(ProductTitle),
                  MessageBoxFlags::Stop);
}

void TWordEditDialog::LoadExamples(int category) {
    if (category < 0 || category >= static_cast<int>(categories_.size())) {
        noExamples();
        return;
    }
    // Set before the read, so a category whose file fails still counts as loaded and is not read
    // again when selected.
    loadedCategory_ = category;
    const std::optional<std::string> bytes =
        readDocumentFile(commonFolder() + categories_[static_cast<std::size_t>(category)].path);
    const std::optional<QStringList> examples =
        bytes ? TWordEditDialogRules::ReadExamples(*bytes) : std::nullopt;
    // Cleared before the result is checked, so a failed read leaves the heading list and example
    // empty.
    lbIndex->clear();
    memExample->clear();
    examples_.clear();
    if (!examples) {
        noExamples();
        return;
    }
    examples_ = *examples;
    // Each heading is the example's first "\r\n"-separated line.
    for (qsizetype k = 0; k < examples_.size(); ++k)
        lbIndex->addItem(TWordEditDialogRules::ListEntry(
            static_cast<int>(k), examples_[k].section(QStringLiteral("\r\n"), 0, 0)));
    showFirstExample();
}

void TWordEditDialog::showFirstExample() {
    if (!examples_.isEmpty()) {
        lbIndex->setCurrentRow(0);
        lbIndexClick();
    }
}

void TWordEditDialog::lbClassClick() {
    const int row = selectedRow(*lbClass);
    if (row >= 0 && row != loadedCategory_)
        LoadExamples(row);
}

void TWordEditDialog::lbClassClickAgain() {
    // A click on the category already shown goes back to its first example without reading
    // its file again.
    if (selectedRow(*lbClass) == loadedCategory_)
        showFirstExample();
}

void TWordEditDialog::lbIndexClick() {
    const int row = selectedRow(*lbIndex);
    // The example memo shows the whole example, heading line included, with its line ends
    // converted.
    if (row >= 0 && row < examples_.size())
        memExample->setPlainText(toMemoText(examples_[row]));
}

void TWordEditDialog::bbtnAppendClick() {
    // Both texts are joined in "\r\n" form by Appended, and the result is converted back to memo
    // form.
    memWords->setPlainText(toMemoText(TWordEditDialogRules::Appended(
        fromMemoText(memWords->toPlainText()), fromMemoText(memExample->toPlainText()))));
}

void TWordEditDialog::bbtnRewriteClick() {
    // Rewrite replaces the memo with the shown example exactly as it stands.
    memWords->setPlainText(memExample->toPlainText());
}

void TWordEditDialog::bbtnExampleClick() {
    // Any state other than 1 turns the examples on.
    exampleState_ = exampleState_ == 1 ? 0 : 1;
    ShowExamples(exampleState_ == 1);
}

void TWordEditDialog::ShowExamples(bool shown) {
    // The panel height is read before hiding, because the window shrinks or grows by it.
    const int panel = pnlExample->height();
    bbtnExample->setText(shown ? QStringLiteral("文例を隠す(&E)")
                               : QStringLiteral("文例を表示(&E)"));
    setMinimumSize(ScaleToScreenDpi(TWordEditDialogRules::MinWidth, true),
                   ScaleToScreenDpi(TWordEditDialogRules::MinHeight(shown ? 1 : 0), true));
    if (!shown) {
        pnlExample->hide();
        bbtnAppend->hide();
        bbtnRewrite->hide();
        // The window shrinks by the panel height, but not below the new minimum height.
        resize(width(), std::max(minimumHeight(), height() - panel));
        return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect workArea = screen ? screen->availableGeometry() : QRect(0, 0, 4096, 4096);
    // The window grows by the panel height, capped at the work area's height; with no screen, a
    // 4096-square area is assumed.
    resize(width(), std::min(height() + panel, workArea.height()));
    pnlExample->show();
    bbtnAppend->show();
    bbtnRewrite->show();
    // When growing pushes the frame below the work area, the window moves up by the overflow, but
    // not above the work area's top. For example, with the bottom at 1100, the work area bottom at
    // 1040 and y at 300, y becomes 240.
    if (isVisible() && frameGeometry().bottom() > workArea.bottom())
        move(x(), std::max(workArea.top(), y() - (frameGeometry().bottom() - workArea.bottom())));
}

void TWordEditDialog::rbDirectionClick() {
    paintChosenOption(*(rbVertical->isChecked() ? rbVertical : rbHorizontal),
                      {rbVertical, rbHorizontal});
}

void TWordEditDialog::done(int result) {
    IniFile ini(programSettingsFile());
    ini.WriteInteger(Section, "Example", exampleState_);
    // Sizes are stored unscaled (false), so they are scaled again for the screen DPI when read
    // back.
    ini.WriteInteger(Section, "Width", ScaleToScreenDpi(width(), false));
    ini.WriteInteger(Section, "Height", ScaleToScreenDpi(height(), false));
    QDialog::done(result);
}
