/*
 * Builds the format page and carries a layout's font, lines per record and offsets into its
 * controls and back. Load fills the controls with their signals blocked, so loading tells the
 * window nothing. CollectInto reads the font back from sample_ rather than from the list. sample_
 * is the font the handlers keep up to date, and faces_ is sorted so that a list row is also its
 * index. Each user edit emits changed, with true where the records per page can change.
 */
#include "exchange/listprint/list_print_format_page.h"

#include "common/app/handler_connector.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/input_face.h"
#include "common/controls/named_component.h"
#include "common/controls/up_down_edit.h"
#include "common/fonts/face_substitution.h"
#include "exchange/listprint/list_print_page_rules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// At most four characters can be typed in an offset edit.
constexpr int OffsetEditLength = 4;
constexpr int NumberEditWidth = 72;

TUpDownEdit* offsetEdit(const char* name) {
    // Offsets are held in tenths, from 0 to MaxOffsetTenths, and typed values outside that range
    // are refused rather than corrected. The text is read back through ReadOffsetText.
    auto* edit = new TUpDownEdit(nullptr, UpDownValue::Display::Tenths);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetRange(0, MaxOffsetTenths);
    edit->SetMaxLength(OffsetEditLength);
    edit->SetOutOfRange(UpDownValue::OutOfRange::Refuse);
    edit->SetTextReader(ReadOffsetText);
    edit->setFixedWidth(NumberEditWidth);
    return edit;
}

QLabel* sunkenPanel(const char* name) {
    auto* panel = named<QLabel>(name, nullptr);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    return panel;
}

} // namespace

TListPrintFormatPage::TListPrintFormatPage(QWidget* parent)
    : QWidget(parent), lbxFontName(named<QListWidget>("lbxFontName", nullptr)),
      cbxFontSize(named<QComboBox>("cbxFontSize", nullptr)),
      chkBold(named<QCheckBox>("chkBold", nullptr, QString::fromUtf8("太字"))),
      chkItalic(named<QCheckBox>("chkItalic", nullptr, QString::fromUtf8("斜体"))),
      pnlFontSample(sunkenPanel("pnlFontSample")), pnlCharset(sunkenPanel("pnlCharset")),
      cbxRows(named<QComboBox>("cbxRows", nullptr)), edtOffsetX(offsetEdit("edtOffsetX")),
      edtOffsetY(offsetEdit("edtOffsetY")), lblRecordsPerPage(sunkenPanel("lblRecordsPerPage")) {
    buildControls();
    fillFontNames();
    connectHandlers();
}

void TListPrintFormatPage::buildControls() {
    // The sizes are added in ascending order, one item per point, so Load can find a layout's size
    // by its text.
    for (int points = MinFontPoints; points <= MaxFontPoints; ++points)
        cbxFontSize->addItem(QString::number(points));
    // The row index plus one is the number of lines per record, and both Load and CollectInto rely
    // on that.
    cbxRows->addItems(
        {QString::fromUtf8("1行"), QString::fromUtf8("2行"), QString::fromUtf8("3行")});
    pnlFontSample->setMinimumHeight(56);
    pnlCharset->setMinimumWidth(56);
    pnlFontSample->setAutoFillBackground(true);
    pnlFontSample->setBackgroundRole(QPalette::Base);

    auto* font = new QGroupBox(QString::fromUtf8("印刷フォント"));
    auto* fontGrid = new QGridLayout(font);
    fontGrid->addWidget(new QLabel(QString::fromUtf8("フォント名：")), 0, 0);
    fontGrid->addWidget(lbxFontName, 1, 0, 6, 1);
    fontGrid->addWidget(new QLabel(QString::fromUtf8("サイズ：")), 0, 1, 1, 2);
    fontGrid->addWidget(cbxFontSize, 1, 1, 1, 2);
    fontGrid->addWidget(new QLabel(QString::fromUtf8("スタイル：")), 2, 1, 1, 2);
    fontGrid->addWidget(chkBold, 3, 1, 1, 2);
    fontGrid->addWidget(chkItalic, 4, 1, 1, 2);
    fontGrid->addWidget(new QLabel(QString::fromUtf8("書体：")), 6, 1);
    fontGrid->addWidget(pnlCharset, 6, 2);
    fontGrid->addWidget(pnlFontSample, 7, 0, 1, 3);
    fontGrid->setColumnStretch(0, 1);
    fontGrid->setRowStretch(5, 1);

    auto* position = new QGroupBox(QString::fromUtf8("印刷位置"));
    auto* positionGrid = new QGridLayout(position);
    positionGrid->addWidget(new QLabel(QString::fromUtf8("１件の行数：")), 0, 0);
    positionGrid->addWidget(cbxRows, 0, 1);
    positionGrid->addWidget(new QLabel(QString::fromUtf8("余白：")), 1, 0);
    positionGrid->addWidget(new QLabel(QString::fromUtf8("左")), 1, 1);
    positionGrid->addWidget(edtOffsetX, 1, 2);
    positionGrid->addWidget(new QLabel(QStringLiteral("mm")), 1, 3);
    positionGrid->addWidget(new QLabel(QString::fromUtf8("上")), 2, 1);
    positionGrid->addWidget(edtOffsetY, 2, 2);
    positionGrid->addWidget(new QLabel(QStringLiteral("mm")), 2, 3);
    positionGrid->addWidget(new QLabel(QString::fromUtf8("１ページあたりの件数：")), 3, 0, 1, 2);
    positionGrid->addWidget(lblRecordsPerPage, 3, 2, 1, 2);
    positionGrid->setColumnStretch(4, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(font, 1);
    layout->addWidget(position);
}

void TListPrintFormatPage::connectHandlers() {
    connectHandler(lbxFontName, &QListWidget::currentRowChanged, this,
                   &TListPrintFormatPage::lbxFontNameClick);
    // A new size changes the line height, so the records per page are counted again.
    connectHandler(cbxFontSize, &QComboBox::activated, this, [this] {
        applySampleFont();
        emit changed(true);
    });
    for (QCheckBox* box : {chkBold, chkItalic})
        connectHandler(box, &QCheckBox::toggled, this, &TListPrintFormatPage::chkStyleClick);
    connectHandler(cbxRows, &QComboBox::activated, this, [this] { emit changed(true); });
    // The left offset moves columns but not lines, so the count stays as it is.
    connectHandler(edtOffsetX, &TUpDownEdit::positionChanged, this,
                   [this] { emit changed(false); });
    // The top offset emits changed(false) and offsetYChanged as well, so the window can count
    // again only once the change has settled.
    connectHandler(edtOffsetY, &TUpDownEdit::positionChanged, this, [this] {
        emit changed(false);
        emit offsetYChanged();
    });
    // Enter that moved nothing goes on to the next tab stop. On the top offset, at 429, it leaves
    // the page instead.
    connectHandler(edtOffsetX, &TUpDownEdit::enterPressed, this, [this](bool moved) {
        if (!moved)
            focusAsByEnter(nextTabStop(edtOffsetX->edit()));
    });
    connectHandler(edtOffsetY, &TUpDownEdit::enterPressed, this, [this](bool moved) {
        if (!moved)
            emit enterLeavesPage();
    });
}

void TListPrintFormatPage::fillFontNames() {
    FillFontNames(faces_, false, false);
    // Sorting by name makes each list row the index of its entry in faces_, which lbxFontNameClick
    // and Load both rely on.
    std::sort(faces_.begin(), faces_.end(),
              [](const FontNameEntry& a, const FontNameEntry& b) { return a.name < b.name; });
    // Without the blocker, adding the first item would fire currentRowChanged, and so
    // changed(true), while the page is being built.
    const QSignalBlocker blocker(lbxFontName);
    for (const FontNameEntry& face : faces_)
        lbxFontName->addItem(face.name);
}

void TListPrintFormatPage::Load(const TListPrintLayout& Layout) {
    // The list names each family as the program does; a layout saved under another locale may
    // name it in another of its languages, and the default layout names a Windows face, found
    // as the installed face that draws it.
    const QString stored = substituteFace(Layout.FontName.trimmed());
    const auto face = std::find_if(faces_.begin(), faces_.end(), [&](const FontNameEntry& entry) {
        return entry.name == stored;
    });
    // A face not found among the installed faces falls back to the first row.
    const int row = face == faces_.end() ? 0 : static_cast<int>(face - faces_.begin());
    const int size = cbxFontSize->findText(QString::number(Layout.FontSize));
    // A size missing from the list falls back to index 0, the smallest size.
    cbxFontSize->setCurrentIndex(std::max(size, 0));
    // With no faces listed, the sample keeps the layout's own name with charset 0.
    SetFontAttributes(&sample_, faces_.empty() ? 0 : faces_[static_cast<std::size_t>(row)].charset,
                      faces_.empty() ? Layout.FontName.trimmed()
                                     : faces_[static_cast<std::size_t>(row)].name,
                      cbxFontSize->currentText().toInt(), Layout.FontStyle);
    {
        // The blockers keep Load from emitting changed through the list or the style boxes.
        const QSignalBlocker blockList(lbxFontName);
        lbxFontName->setCurrentRow(faces_.empty() ? -1 : row);
        const QSignalBlocker blockBold(chkBold);
        const QSignalBlocker blockItalic(chkItalic);
        chkBold->setChecked(Layout.FontStyle & FontStyleBits::Bold);
        chkItalic->setChecked(Layout.FontStyle & FontStyleBits::Italic);
    }
    // The captions are painted here, because the blocked toggled signals did not reach
    // chkStyleClick.
    paintTickedCaption(*chkBold);
    paintTickedCaption(*chkItalic);
    ShowFontSample(sample_.Charset());
    applySampleFont();
    // Out-of-range counts are clamped: for example, RowCount 5 selects index 2, that is 3 lines.
    cbxRows->setCurrentIndex(std::clamp(Layout.RowCount, 1, 3) - 1);
    edtOffsetX->SetPosition(Layout.OffsetX);
    edtOffsetY->SetPosition(Layout.OffsetY);
}

void TListPrintFormatPage::CollectInto(TListPrintLayout& Layout) const {
    Layout.FontName = sample_.Name();
    Layout.FontCharset = sample_.Charset();
    Layout.FontSize = cbxFontSize->currentText().toInt();
    // Only the bold and italic bits are stored, whatever else the font's style holds.
    Layout.FontStyle = GetFontStyleBits(sample_) & (FontStyleBits::Bold | FontStyleBits::Italic);
    Layout.RowCount = cbxRows->currentIndex() + 1;
    Layout.OffsetX = static_cast<std::int16_t>(edtOffsetX->Position());
    Layout.OffsetY = static_cast<std::int16_t>(edtOffsetY->Position());
}

void TListPrintFormatPage::lbxFontNameClick() {
    const int row = lbxFontName->currentRow();
    // Guards row -1, which the list reports when it has no current row.
    if (row < 0 || row >= static_cast<int>(faces_.size()))
        return;
    const FontNameEntry& face = faces_[static_cast<std::size_t>(row)];
    sample_.SetCharset(face.charset);
    sample_.SetName(face.name);
    ShowFontSample(face.charset);
    applySampleFont();
    // Another face has another line height: the records per page are counted again.
    emit changed(true);
}

void TListPrintFormatPage::chkStyleClick() {
    paintTickedCaption(*chkBold);
    paintTickedCaption(*chkItalic);
    const int bits = (chkBold->isChecked() ? FontStyleBits::Bold : 0) |
                     (chkItalic->isChecked() ? FontStyleBits::Italic : 0);
    // Keeps the charset, name and size, and replaces only the style bits.
    SetFontAttributes(&sample_, sample_.Charset(), sample_.Name(), sample_.Size(), bits);
    applySampleFont();
    // Bold and italic do not change the line height, so the records per page stay.
    emit changed(false);
}

void TListPrintFormatPage::ShowFontSample(std::uint8_t Charset) {
    // Any charset other than these two leaves the sample and charset panels as they were.
    if (Charset == 0) {
        pnlFontSample->setText(QString::fromUtf8(LatinSample));
        pnlCharset->setText(QString::fromUtf8("欧文"));
    } else if (Charset == 128) {
        pnlFontSample->setText(QString::fromUtf8(JapaneseSample));
        pnlCharset->setText(QString::fromUtf8("日本語"));
    }
}

void TListPrintFormatPage::applySampleFont() {
    // The size is always taken from the combo, so the sample follows it even after
    // SetFontAttributes.
    sample_.SetSize(cbxFontSize->currentText().toInt());
    pnlFontSample->setFont(sample_.toQFont());
}
