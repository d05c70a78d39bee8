/*
 * Builds the additional-information group, with the title, the date and the page number and their
 * positions, and carries them between a layout and its controls. Load fills them with most signals
 * blocked, and CollectInto reads them back. The event filter does two jobs. It tracks whether the
 * title went from empty to filled, or back, across a focus change, and it steers Enter from
 * control to control. changed(true) is emitted only for edits that can alter the records per page.
 */
#include "exchange/listprint/list_print_info_box.h"

#include "base/cp932_codec.h"
#include "common/app/handler_connector.h"
#include "common/controls/ansi_byte_limit.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/input_face.h"
#include "common/controls/named_component.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Each string's index is its cbxPageType index and so the layout's PageType.
const char* const PageTypes[] = {"Page. ***",         "- *** -",
                                 "*** ページ",        "Page. *** / [total]",
                                 "- *** / [total] -", "*** / [total] ページ"};

QComboBox* positionCombo(const char* name, std::initializer_list<const char*> captions) {
    auto* combo = named<QComboBox>(name, nullptr);
    for (const char* caption : captions)
        combo->addItem(QString::fromUtf8(caption));
    return combo;
}

QComboBox* horizontalCombo(const char* name) {
    return positionCombo(name, {"左", "中央", "右"});
}

QComboBox* verticalCombo(const char* name) {
    return positionCombo(name, {"上", "下"});
}

// A check box and the controls it switches: enabled and white while it is ticked.
void showTickedGroup(QCheckBox& box, std::initializer_list<QWidget*> controls) {
    // Paints the caption and enables the controls only while the box is ticked.
    paintTickedCaption(box);
    for (QWidget* control : controls)
        setInputEnabled(*control, box.isChecked());
}

} // namespace

TListPrintInfoBox::TListPrintInfoBox(QWidget* parent)
    : QGroupBox(QString::fromUtf8("付加情報"), parent),
      edtTitle(named<QLineEdit>("edtTitle", nullptr)),
      cbxTitlePosX(horizontalCombo("cbxTitlePosX")),
      chkViewDate(named<QCheckBox>("chkViewDate", nullptr, QString::fromUtf8("日付を表示する"))),
      dtpViewDate(named<QDateEdit>("dtpViewDate", nullptr)),
      cbxDatePosX(horizontalCombo("cbxDatePosX")), cbxDatePosY(verticalCombo("cbxDatePosY")),
      chkViewPage(
          named<QCheckBox>("chkViewPage", nullptr, QString::fromUtf8("ページ数を表示する"))),
      cbxPageType(named<QComboBox>("cbxPageType", nullptr)),
      cbxPagePosX(horizontalCombo("cbxPagePosX")), cbxPagePosY(verticalCombo("cbxPagePosY")) {
    // The title is limited in CP932 bytes, matching the truncation in CollectInto.
    limitAnsiBytes(*edtTitle, static_cast<int>(MaxTitleBytes));
    dtpViewDate->setCalendarPopup(true);
    dtpViewDate->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    for (const char* type : PageTypes)
        cbxPageType->addItem(QString::fromUtf8(type));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QString::fromUtf8("タイトル：")), 0, 0);
    grid->addWidget(edtTitle, 0, 1, 1, 2);
    grid->addWidget(cbxTitlePosX, 0, 3);
    grid->addWidget(chkViewDate, 1, 0);
    grid->addWidget(dtpViewDate, 1, 1);
    grid->addWidget(cbxDatePosX, 1, 2);
    grid->addWidget(cbxDatePosY, 1, 3);
    grid->addWidget(chkViewPage, 2, 0);
    grid->addWidget(cbxPageType, 2, 1);
    grid->addWidget(cbxPagePosX, 2, 2);
    grid->addWidget(cbxPagePosY, 2, 3);
    grid->setColumnStretch(1, 1);
    // Watches the title for focus, the two check boxes for Enter, and the last combo, where Enter
    // leaves the group.
    for (QWidget* watched :
         std::initializer_list<QWidget*>{edtTitle, chkViewDate, chkViewPage, cbxPagePosY})
        watched->installEventFilter(this);
    connectHandlers();
}

void TListPrintInfoBox::connectHandlers() {
    // Typing in the title never recounts here; only its emptiness can, and that is checked on
    // focus out.
    connectHandler(edtTitle, &QLineEdit::textEdited, this, [this] { emit changed(false); });
    connectHandler(chkViewDate, &QCheckBox::toggled, this, [this] {
        showDateEnabled();
        emit changed(true);
    });
    connectHandler(chkViewPage, &QCheckBox::toggled, this, [this] {
        showPageEnabled();
        emit changed(true);
    });
    connectHandler(dtpViewDate, &QDateEdit::dateChanged, this, [this] { emit changed(false); });
    // The title's position and the page format stay within their lines, so they do not change the
    // count.
    for (QComboBox* combo : {cbxTitlePosX, cbxPageType})
        connectHandler(combo, &QComboBox::activated, this, [this] { emit changed(false); });
    // The positions of the date and the page decide the lines they take, so they count again.
    for (QComboBox* combo : {cbxDatePosX, cbxDatePosY, cbxPagePosX, cbxPagePosY})
        connectHandler(combo, &QComboBox::activated, this, [this] { emit changed(true); });
}

void TListPrintInfoBox::Load(const TListPrintLayout& Layout, TDateTime Today) {
    const QSignalBlocker blockTitle(edtTitle);
    edtTitle->setText(toWide(Layout.Title));
    cbxTitlePosX->setCurrentIndex(Layout.TitlePosX);
    {
        const QSignalBlocker blockDate(chkViewDate);
        chkViewDate->setChecked(Layout.ViewDate);
        const QSignalBlocker blockPicker(dtpViewDate);
        dtpViewDate->setDate(qDateTimeFromDateTime(Today).date());
        const QSignalBlocker blockPage(chkViewPage);
        chkViewPage->setChecked(Layout.ViewPage);
    }
    cbxDatePosX->setCurrentIndex(Layout.DatePosX);
    cbxDatePosY->setCurrentIndex(Layout.DatePosY);
    cbxPageType->setCurrentIndex(Layout.PageType);
    cbxPagePosX->setCurrentIndex(Layout.PagePosX);
    cbxPagePosY->setCurrentIndex(Layout.PagePosY);
    // Enabling is refreshed here, because the toggled signals were blocked while the boxes were
    // set.
    showDateEnabled();
    showPageEnabled();
    // The title's emptiness after loading is the baseline for the next focus out.
    titleWasEmpty_ = titleIsEmpty();
}

void TListPrintInfoBox::CollectInto(TListPrintLayout& Layout) const {
    // The title is converted to CP932 bytes, trimmed and cut to MaxTitleBytes.
    Layout.Title = toAnsi(edtTitle->text()).trimmed().truncated(MaxTitleBytes);
    Layout.TitlePosX = cbxTitlePosX->currentIndex();
    Layout.ViewDate = chkViewDate->isChecked();
    Layout.PrintDate = dateTimeFromQDateTime(dtpViewDate->date().startOfDay());
    Layout.DatePosX = cbxDatePosX->currentIndex();
    Layout.DatePosY = cbxDatePosY->currentIndex();
    Layout.ViewPage = chkViewPage->isChecked();
    Layout.PageType = cbxPageType->currentIndex();
    Layout.PagePosX = cbxPagePosX->currentIndex();
    Layout.PagePosY = cbxPagePosY->currentIndex();
}

void TListPrintInfoBox::showDateEnabled() {
    showTickedGroup(*chkViewDate, {dtpViewDate, cbxDatePosX, cbxDatePosY});
}

void TListPrintInfoBox::showPageEnabled() {
    showTickedGroup(*chkViewPage, {cbxPageType, cbxPagePosX, cbxPagePosY});
}

bool TListPrintInfoBox::titleIsEmpty() const {
    return edtTitle->text().trimmed().isEmpty();
}

bool TListPrintInfoBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtTitle && event->type() == QEvent::FocusIn)
        titleWasEmpty_ = titleIsEmpty();
    // Only whether there is a title changes the records per page.
    if (watched == edtTitle && event->type() == QEvent::FocusOut &&
        titleIsEmpty() != titleWasEmpty_) {
        // The baseline is updated, so a second focus out without an edit emits nothing.
        titleWasEmpty_ = titleIsEmpty();
        emit changed(true);
    }
    // Keys other than Enter go to the base filter; Enter is always consumed below.
    if (!isEnterKeyPress(event))
        return QGroupBox::eventFilter(watched, event);
    if (watched == chkViewDate)
        focusAsByEnter(chkViewDate->isChecked() ? static_cast<QWidget*>(dtpViewDate) : chkViewPage);
    else if (watched == chkViewPage && chkViewPage->isChecked())
        focusAsByEnter(cbxPageType);
    else if (watched == chkViewPage || watched == cbxPagePosY)
        emit enterLeavesGroup();
    else
        focusAsByEnter(nextTabStop(static_cast<QWidget*>(watched)));
    return true;
}
