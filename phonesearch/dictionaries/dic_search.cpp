/*
 * Runs the search dialog: a number is tried against the address book, then the phone book, then
 * the area-code prefix dictionary, while a postal code or a free-text address goes to its own
 * dictionary. A QStackedWidget shows either the search page, whose three tabs each hold a
 * SearchTab built by buildTab, or the hit list used when a book search finds several entries. A
 * dictionary search fills the city list, the current city fills the town list through the tab's
 * dictionary object (created on first use), and a choice reaches btnDecisionClick, which builds
 * result_ according to mode_. decided_ lets StartSearch report a choice that was made before the
 * dialog is shown.
 */
#include "phonesearch/dictionaries/dic_search.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/codecs/text_codecs.h"
#include "common/controls/option_captions.h"
#include "common/data/data_module.h"
#include "common/text/text_helpers.h"
#include "phonesearch/dictionaries/hyphen_library_hold.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

// QPointer reads null once the dialog it tracks is deleted.
QPointer<TDicSearch> DicSearch;

using namespace DicSearchRules;

namespace {

// Text colour of alert prompts, used by setPrompt.
const QColor Maroon(0x80, 0x00, 0x00);
// Town items keep their index in the rows vector under this role, because the kana filter skips
// rows and the list row then differs from the dictionary index.
constexpr int TownIndexRole = Qt::UserRole;
constexpr int AddressColumn = 2;
// Width of the address column on its own; with the office column shown, the address and office
// columns get 190 each, the same 380 in all.
constexpr int TownAddressWidth = 380;
constexpr int OfficeAddressWidth = 190;

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// Passes the field's array size along with the field and converts the text to a QString.
template <std::size_t N> QString text(const char (&field)[N]) {
    return toWide(recordFieldText(field, N));
}

// A flat, single-selection QTreeWidget used as a list; its header stays hidden unless header is
// true.
QTreeWidget* listView(QWidget* parent, const char* name, const QStringList& columns, bool header) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setColumnCount(static_cast<int>(columns.size()));
    list->setHeaderLabels(columns);
    list->setHeaderHidden(!header);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// Makes row 0 current and selected; an empty list is left as it is.
void focusFirstRow(QTreeWidget* list) {
    if (list->topLevelItemCount() == 0)
        return;
    list->setCurrentItem(list->topLevelItem(0));
    list->topLevelItem(0)->setSelected(true);
}

// Return and the keypad's Enter both count; any event that is not a key press is never Enter.
bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TDicSearch::TDicSearch(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("DicSearch"));
    setWindowTitle(QStringLiteral("検索"));
    auto* layout = new QVBoxLayout(this);
    pgctlDicSch = new QStackedWidget(this);
    pgctlDicSch->setObjectName(QStringLiteral("pgctlDicSch"));
    layout->addWidget(pgctlDicSch);

    tabstSearch = new QWidget(pgctlDicSch);
    tabstSearch->setObjectName(QStringLiteral("tabstSearch"));
    auto* searchLayout = new QVBoxLayout(tabstSearch);
    pgctlDicType = new QTabWidget(tabstSearch);
    pgctlDicType->setObjectName(QStringLiteral("pgctlDicType"));
    searchLayout->addWidget(pgctlDicType);
    tabstTelSch = new QWidget;
    tabstPosSch = new QWidget;
    tabstAdrsSch = new QWidget;
    tabstTelSch->setObjectName(QStringLiteral("tabstTelSch"));
    tabstPosSch->setObjectName(QStringLiteral("tabstPosSch"));
    tabstAdrsSch->setObjectName(QStringLiteral("tabstAdrsSch"));
    // The tab order has to match the Mode values: tabMode casts the current index to a Mode, and
    // tabs_ and connectTab use the same numbers.
    pgctlDicType->addTab(tabstTelSch, QStringLiteral("電話番号検索"));
    pgctlDicType->addTab(tabstPosSch, QStringLiteral("郵便番号検索"));
    pgctlDicType->addTab(tabstAdrsSch, QStringLiteral("住所検索"));

    // Only the postal and address tabs get the town/office radio buttons; on the number tab
    // townView and officeView stay null, which officeView and connectTab check for.
    tabs_[NumberTab] = buildTab(tabstTelSch, Text::EnterNumber, "Tel", 13, false);
    tabs_[PostalTab] = buildTab(tabstPosSch, Text::EnterPostalCode, "Pos", 8, true);
    tabs_[AddressTab] = buildTab(tabstAdrsSch, Text::EnterAddress, "Adrs", 200, true);
    SearchTab& tel = tabs_[NumberTab];
    SearchTab& pos = tabs_[PostalTab];
    SearchTab& adrs = tabs_[AddressTab];
    // The named members are aliases of the SearchTab widgets; both refer to the same objects.
    lblTelSch = tel.prompt, edtTelSch = tel.edit, bbtnTelSch = tel.search;
    lvTelCity = tel.cities, cbxTelViewKana = tel.kana, lvTelTown = tel.towns;
    lblPosSch = pos.prompt, edtPosSch = pos.edit, bbtnPosSch = pos.search;
    lvPosCity = pos.cities, cbxPosViewKana = pos.kana, lvPosTown = pos.towns;
    rbPosViewTown = pos.townView, rbPosViewOhguchi = pos.officeView;
    lblAdrsSch = adrs.prompt, edtAdrsSch = adrs.edit, bbtnAdrsSch = adrs.search;
    lvAdrsCity = adrs.cities, cbxAdrsViewKana = adrs.kana, lvAdrsTown = adrs.towns;
    rbAdrsViewTown = adrs.townView, rbAdrsViewOhguchi = adrs.officeView;
    // Numbers and postal codes are typed without the input method; addresses in hiragana.
    edtTelSch->setAttribute(Qt::WA_InputMethodEnabled, false);
    edtPosSch->setAttribute(Qt::WA_InputMethodEnabled, false);
    chkSaveTel = new QCheckBox(QStringLiteral("検索した番号の市外局番を保存する"), tabstTelSch);
    chkSaveTel->setObjectName(QStringLiteral("chkSaveTel"));
    // The cast relies on buildTab having given the page a QVBoxLayout.
    static_cast<QVBoxLayout*>(tabstTelSch->layout())->addWidget(chkSaveTel);

    tabstTelList = new QWidget(pgctlDicSch);
    tabstTelList->setObjectName(QStringLiteral("tabstTelList"));
    auto* listLayout = new QVBoxLayout(tabstTelList);
    lblTelList1 = new QLabel(tabstTelList);
    lblTelList1->setObjectName(QStringLiteral("lblTelList1"));
    auto* keys = new QHBoxLayout;
    pnlSchTel = new QLabel(tabstTelList);
    pnlSchTel->setObjectName(QStringLiteral("pnlSchTel"));
    pnlSchKey = new QLabel(tabstTelList);
    pnlSchKey->setObjectName(QStringLiteral("pnlSchKey"));
    for (QLabel* panel : {pnlSchTel, pnlSchKey}) {
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        keys->addWidget(panel);
    }
    keys->addStretch();
    lblTelList2 =
        new QLabel(QStringLiteral("確定したいデータをリストから選択してください。"), tabstTelList);
    lblTelList2->setObjectName(QStringLiteral("lblTelList2"));
    lvTelList = listView(tabstTelList, "lvTelList",
                         {QStringLiteral("種類"), QStringLiteral("名称"), QString()}, true);
    lvTelList->setColumnWidth(0, 88);
    lvTelList->setColumnWidth(1, 300);
    lvTelList->setColumnWidth(2, 108);
    listLayout->addWidget(lblTelList1);
    listLayout->addLayout(keys);
    listLayout->addWidget(lblTelList2);
    listLayout->addWidget(lvTelList);
    // The search page is added first, so it is index 0 of the stack.
    pgctlDicSch->addWidget(tabstSearch);
    pgctlDicSch->addWidget(tabstTelList);

    auto* buttons = new QHBoxLayout;
    btnPrior = new QPushButton(QStringLiteral("戻る"), this);
    btnDecision = new QPushButton(QStringLiteral("決定"), this);
    btnCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    btnPrior->setObjectName(QStringLiteral("btnPrior"));
    btnDecision->setObjectName(QStringLiteral("btnDecision"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnPrior);
    buttons->addStretch();
    buttons->addWidget(btnDecision);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    // Each tab is passed by reference into tabs_, since connectTab takes the mode from the tab's
    // position in the array.
    connectTab(tabs_[NumberTab], &TDicSearch::bbtnTelSchClick);
    connectTab(tabs_[PostalTab], &TDicSearch::bbtnPosSchClick);
    connectTab(tabs_[AddressTab], &TDicSearch::bbtnAdrsSchClick);
    connectHandler(rbPosViewTown, &QRadioButton::clicked, this, &TDicSearch::rbPosViewTypeClick);
    connectHandler(rbPosViewOhguchi, &QRadioButton::clicked, this, &TDicSearch::rbPosViewTypeClick);
    connectHandler(rbAdrsViewTown, &QRadioButton::clicked, this, &TDicSearch::rbAdrsViewTypeClick);
    connectHandler(rbAdrsViewOhguchi, &QRadioButton::clicked, this,
                   &TDicSearch::rbAdrsViewTypeClick);
    connectHandler(chkSaveTel, &QCheckBox::clicked, this, &TDicSearch::chkSaveTelClick);
    connectHandler(pgctlDicType, &QTabWidget::currentChanged, this,
                   &TDicSearch::pgctlDicTypeChange);
    connectHandler(btnDecision, &QPushButton::clicked, this, &TDicSearch::btnDecisionClick);
    connectHandler(btnPrior, &QPushButton::clicked, this, &TDicSearch::btnPriorClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // chosenHit_ follows the current row of the hit list; it is -1 when there is none.
    connectHandler(lvTelList, &QTreeWidget::currentItemChanged, this, [this] {
        chosenHit_ = lvTelList->indexOfTopLevelItem(lvTelList->currentItem());
    });
    connectHandler(lvTelList, &QTreeWidget::itemDoubleClicked, this, &TDicSearch::ChooseEntry);
    // Enter, mouse presses and the tab bar's wheel are handled in eventFilter.
    lvTelList->installEventFilter(this);
    pgctlDicType->tabBar()->installEventFilter(this);

    // FormCreate.
    pgctlDicSch->setCurrentWidget(tabstSearch);
    // Back is shown only on the hit list page (see showHitList and btnPriorClick).
    btnPrior->setVisible(false);
    // Parent of message boxes while the dialog is hidden; see messageOwner.
    ownerWindow_ = owner;
    resize(720, 480);
}

TDicSearch::~TDicSearch() = default;

// Builds one search page. Widget names come from name, so "Pos" gives lblPosSch, edtPosSch,
// bbtnPosSch, lvPosCity, cbxPosViewKana, lvPosTown and rbPosViewTown/rbPosViewOhguchi.
TDicSearch::SearchTab TDicSearch::buildTab(QWidget* page, const char* prompt, const char* name,
                                           int maxLength, bool withViews) {
    SearchTab tab;
    auto* layout = new QVBoxLayout(page);
    tab.prompt = new QLabel(utf8(prompt), page);
    tab.prompt->setObjectName(QStringLiteral("lbl%1Sch").arg(QLatin1String(name)));
    auto* line = new QHBoxLayout;
    tab.edit = new QLineEdit(page);
    tab.edit->setObjectName(QStringLiteral("edt%1Sch").arg(QLatin1String(name)));
    // Limits the typed text to 13 characters for numbers, 8 for postal codes and 200 for
    // addresses.
    tab.edit->setMaxLength(maxLength);
    tab.search =
        new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), page);
    tab.search->setObjectName(QStringLiteral("bbtn%1Sch").arg(QLatin1String(name)));
    line->addWidget(tab.edit);
    line->addWidget(tab.search);
    tab.cities = listView(page, qPrintable(QStringLiteral("lv%1City").arg(QLatin1String(name))),
                          {QString()}, false);
    tab.kana = new QComboBox(page);
    tab.kana->setObjectName(QStringLiteral("cbx%1ViewKana").arg(QLatin1String(name)));
    for (const char* row : KanaFilterRows())
        tab.kana->addItem(utf8(row));
    tab.kana->setMaxVisibleItems(11);
    // The columns are postal code, kana heading and address; setOfficeColumns adds a fourth in
    // office view.
    tab.towns = listView(page, qPrintable(QStringLiteral("lv%1Town").arg(QLatin1String(name))),
                         {QStringLiteral("〒"), QString(), QStringLiteral("住所")}, true);
    tab.towns->setColumnWidth(0, 80);
    tab.towns->setColumnWidth(1, 30);
    tab.towns->setColumnWidth(AddressColumn, TownAddressWidth);
    layout->addWidget(tab.prompt);
    layout->addLayout(line);
    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(tab.cities);
    left->addWidget(tab.kana);
    // The city column and the town list share the width 1 to 3.
    lists->addLayout(left, 1);
    lists->addWidget(tab.towns, 3);
    if (withViews) {
        tab.townView = new QRadioButton(QStringLiteral("町大字一覧"), page);
        tab.officeView = new QRadioButton(QStringLiteral("大口事業所等名一覧"), page);
        tab.townView->setObjectName(QStringLiteral("rb%1ViewTown").arg(QLatin1String(name)));
        tab.officeView->setObjectName(QStringLiteral("rb%1ViewOhguchi").arg(QLatin1String(name)));
        // Town view starts chosen, so officeView(tab) is false until the office button is clicked.
        tab.townView->setChecked(true);
        paintChosenOption(*tab.townView, {tab.townView, tab.officeView});
        auto* views = new QHBoxLayout;
        views->addWidget(tab.townView);
        views->addWidget(tab.officeView);
        views->addStretch();
        layout->addLayout(views);
    }
    layout->addLayout(lists);
    return tab;
}

// mode is the index of tab in tabs_ (for example, &tabs_[2] gives 2); the lambdas capture that
// number, not the SearchTab.
void TDicSearch::connectTab(SearchTab& tab, void (TDicSearch::*search)()) {
    const int mode = static_cast<int>(&tab - tabs_.data());
    connectHandler(tab.search, &QPushButton::clicked, this, search);
    connectHandler(tab.edit, &QLineEdit::returnPressed, this, search);
    connectHandler(tab.cities, &QTreeWidget::currentItemChanged, this,
                   [this, mode] { cityChanged(mode); });
    // A kana filter change refills the towns only after a city was chosen; emptyLists sets
    // chosenCity back to -1.
    connectHandler(tab.kana, &QComboBox::currentIndexChanged, this, [this, mode] {
        if (tabs_[static_cast<std::size_t>(mode)].chosenCity >= 0)
            fillTowns(mode);
    });
    connectHandler(tab.towns, &QTreeWidget::itemDoubleClicked, this, &TDicSearch::ChooseEntry);
    for (QWidget* watched : {static_cast<QWidget*>(tab.cities), static_cast<QWidget*>(tab.towns),
                             static_cast<QWidget*>(tab.kana)})
        watched->installEventFilter(this);
    // The number tab has no view buttons, so its null pointers are skipped.
    for (QRadioButton* view : {tab.townView, tab.officeView})
        if (view)
            view->installEventFilter(this);
}

// at() throws std::out_of_range for a mode outside the three tabs.
TDicSearch::SearchTab& TDicSearch::tabOf(int mode) {
    return tabs_.at(static_cast<std::size_t>(mode));
}

DicSearchRules::Mode TDicSearch::tabMode() const {
    return static_cast<DicSearchRules::Mode>(pgctlDicType->currentIndex());
}

QString TDicSearch::libraryFolder() const {
    return programState().ExeFolder;
}

// ExeFolder is joined without a separator, so it has to end with one.
QString TDicSearch::dictionaryFolder() const {
    return programState().ExeFolder + QStringLiteral("Dic/");
}

// While the dialog is hidden (StartSearch can run before it is shown), message boxes go to the
// owner window instead.
QWidget* TDicSearch::messageOwner() {
    return isVisible() ? this : ownerWindow_.data();
}

void TDicSearch::showLibraryError(const QString& message) {
    AppMessageBox(messageOwner(), message, utf8(ProductTitle), MessageBoxFlags::Stop);
}

// Either number bit shows the number tab, but only NumberWithPhoneBook enables the phone book
// search.
void TDicSearch::Configure(std::uint8_t tabs, bool searchAddressBook, bool showSavePrefix) {
    pgctlDicType->setTabVisible(
        NumberTab, (tabs & (TabBits::NumberWithPhoneBook | TabBits::NumberWithoutPhoneBook)) != 0);
    pgctlDicType->setTabVisible(PostalTab, (tabs & TabBits::Postal) != 0);
    pgctlDicType->setTabVisible(AddressTab, (tabs & TabBits::Address) != 0);
    searchPhoneBook_ = (tabs & TabBits::NumberWithPhoneBook) != 0;
    searchAddressBook_ = searchAddressBook;
    chkSaveTel->setVisible(showSavePrefix);
}

// Answers 1 when a choice was decided (decided_ is set by btnDecisionClick); otherwise it gives
// SearchNumber's answer on the number tab and 0 on the others. Text for the number and postal tabs
// goes through StartNumberText; empty text searches nothing and, with the save option shown, loads
// the saved prefix.
int TDicSearch::StartSearch(int kind, const QString& text) {
    const QString shown = kind == AddressTab ? text : StartNumberText(text);
    pgctlDicType->setCurrentIndex(kind);
    tabOf(kind).edit->setText(shown);
    // Called directly because setCurrentIndex emits currentChanged only when the index changes,
    // and mode_ must follow the tab either way.
    applyTabChange();
    int result = 0;
    if (shown.isEmpty()) {
        if (!chkSaveTel->isHidden())
            LoadSavedPrefix();
    } else if (kind == NumberTab) {
        result = SearchNumber();
    } else if (kind == PostalTab) {
        bbtnPosSchClick();
    } else {
        bbtnAdrsSchClick();
    }
    return decided_ ? 1 : result;
}

void TDicSearch::applyTabChange() {
    // Resets mode_ to the tab's own mode, which ends AddressBookMode or PhoneBookMode.
    mode_ = tabMode();
    searchHelpContext_ = DicSearchRules::SearchHelpContext(tabMode());
    setHelpContext(*this, searchHelpContext_);
}

void TDicSearch::pgctlDicTypeChange() {
    applyTabChange();
}

// alert paints the prompt maroon; otherwise the prompt takes the application palette's text colour
// back.
void TDicSearch::setPrompt(SearchTab& tab, const QString& text, bool alert) {
    tab.prompt->setText(text);
    QPalette palette = tab.prompt->palette();
    palette.setColor(QPalette::WindowText,
                     alert ? Maroon : QApplication::palette().color(QPalette::WindowText));
    tab.prompt->setPalette(palette);
}

// True only for InputCheck::Ok. Otherwise the prompt says why (empty input in the normal colour,
// invalid characters or hyphens only in maroon) and focus returns to the edit.
bool TDicSearch::inputAccepted(SearchTab& tab, const char* emptyPrompt) {
    switch (CheckNumberInput(tab.edit->text())) {
    case InputCheck::Empty:
        setPrompt(tab, utf8(emptyPrompt), false);
        break;
    case InputCheck::InvalidChars:
        setPrompt(tab, utf8(Text::InvalidChars), true);
        break;
    case InputCheck::HyphensOnly:
        setPrompt(tab, utf8(Text::HyphensOnly), true);
        break;
    case InputCheck::Ok:
        return true;
    }
    tab.edit->setFocus();
    return false;
}

void TDicSearch::emptyLists(SearchTab& tab) {
    // filling_ makes cityChanged ignore the current-item changes that clear() causes; exchange
    // restores the previous value so that nested calls keep it set.
    const bool wasFilling = std::exchange(filling_, true);
    tab.cities->clear();
    tab.towns->clear();
    // -1 means no city is chosen, so the kana filter and the view buttons do not refill.
    tab.chosenCity = -1;
    filling_ = wasFilling;
}

// Filling the list and making row 0 current normally fires cityChanged, which fills the towns.
// Callers still call cityChanged afterwards; it returns at once when that row is already
// chosenCity.
void TDicSearch::fillCities(SearchTab& tab, const QStringList& cities) {
    emptyLists(tab);
    for (const QString& city : cities)
        new QTreeWidgetItem(tab.cities, {city});
    focusFirstRow(tab.cities);
    // Focus moves only when the dialog is shown, because StartSearch may fill the lists before
    // that.
    if (isVisible())
        tab.cities->setFocus();
}

void TDicSearch::cityChanged(int mode) {
    SearchTab& tab = tabOf(mode);
    const int row = tab.cities->indexOfTopLevelItem(tab.cities->currentItem());
    // Ignores changes while emptyLists runs, changes with no current row, and changes back to the
    // city already shown.
    if (filling_ || row < 0 || row == tab.chosenCity)
        return;
    tab.chosenCity = row;
    fillTowns(mode);
}

void TDicSearch::fillTowns(int mode) {
    SearchTab& tab = tabOf(mode);
    const WaitCursor wait;
    std::vector<TownRow> rows;
    // Shows the dictionary's message and clears the town list; chosenCity and the city list stay
    // as they are.
    const auto failed = [&](const Exception& error) {
        showLibraryError(error.message());
        tab.towns->clear();
    };
    // Each dictionary raises its own exception type, so each branch catches its own.
    if (mode == NumberTab) {
        try {
            kykbn_->SearchTowns(tab.chosenCity);
        } catch (const ESapphelError& error) {
            return failed(error);
        }
        // The number tab's towns come without office text, so row.office stays empty.
        for (int i = 0; i < kykbn_->TownCount(); ++i) {
            const TKykbnTownItem& town = kykbn_->GetTown(i);
            rows.push_back({recordFieldText(town.Kana),
                            recordFieldText(town.PostalCode),
                            recordFieldText(town.Name),
                            {}});
        }
    } else if (mode == PostalTab) {
        try {
            pos_->SearchTowns(tab.chosenCity, officeView(tab));
        } catch (const EQuendorError& error) {
            return failed(error);
        }
        rows = TownRowsOf(*pos_);
    } else {
        try {
            adrs_->SearchTowns(tab.chosenCity, officeView(tab));
        } catch (const ETiraboError& error) {
            return failed(error);
        }
        rows = TownRowsOf(*adrs_);
    }
    fillTownRows(tab, rows);
}

// Rebuilds the town list from rows under the kana filter; each item keeps its rows index under
// TownIndexRole.
void TDicSearch::fillTownRows(SearchTab& tab, const std::vector<TownRow>& rows) {
    tab.towns->clear();
    const int filter = tab.kana->currentIndex();
    QString lastHeading;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TownRow& row = rows[i];
        // Rows with neither a kana initial nor a name are skipped.
        if (row.initial.empty() && row.name.empty())
            continue;
        if (!KanaInRow(filter, row.initial))
            continue;
        const QString heading = KanaLabel(row.initial);
        // The heading is written only on the first item of a run of equal headings, so labels A,
        // A, B show A, blank, B.
        const bool first = tab.towns->topLevelItemCount() == 0 || heading != lastHeading;
        lastHeading = heading;
        auto* item =
            new QTreeWidgetItem(tab.towns, {TownPostalCode(row.postalCode),
                                            first ? heading : QString(), toWide(row.name)});
        // Column 3 exists only in office view, where setOfficeColumns adds it.
        if (officeView(tab))
            item->setText(3, toWide(row.office));
        item->setData(0, TownIndexRole, static_cast<int>(i));
    }
    const auto mode = static_cast<int>(&tab - tabs_.data());
    // Nothing is left after the filter: the prompt turns maroon and focus does not change.
    if (tab.towns->topLevelItemCount() == 0) {
        setPrompt(tab, utf8(Text::NoAddress), true);
        return;
    }
    // The number tab's prompt depends on whether the phone book was searched and whether it
    // answered masked.
    const QString prompt = mode == NumberTab   ? PrefixTownPrompt(searchPhoneBook_, masked_)
                           : mode == PostalTab ? utf8(Text::ChoosePostalTown)
                                               : utf8(Text::ChooseAddressTown);
    setPrompt(tab, prompt, false);
    focusFirstRow(tab.towns);
}

bool TDicSearch::officeView(const SearchTab& tab) {
    return tab.officeView && tab.officeView->isChecked();
}

// The rows index of the first selected town, or -1 when none is selected.
int TDicSearch::selectedTown(const SearchTab& tab) const {
    const QList<QTreeWidgetItem*> selected = tab.towns->selectedItems();
    return selected.isEmpty() ? -1 : selected.front()->data(0, TownIndexRole).toInt();
}

void TDicSearch::bbtnTelSchClick() {
    SearchNumber();
}

// Tries the address book, then the phone book, then the prefix dictionary; 8 from a book search
// means move on to the next. Answers 9 when the input is rejected or the address book question is
// cancelled, and 0 in every other case, whatever was found.
int TDicSearch::SearchNumber() {
    SearchTab& tab = tabs_[NumberTab];
    if (!inputAccepted(tab, Text::EnterNumber))
        return 9;
    // The key panel is shown on the hit list only when the address book has filled it.
    pnlSchKey->clear();
    std::int32_t result = searchAddressBook_ ? SearchAddressBook() : 8;
    if (result == 9)
        return 9;
    if (result == 0) {
        mode_ = AddressBookMode;
        ChooseEntry();
    } else {
        result = searchPhoneBook_ ? SearchPhoneBook() : 8;
        // Kept for the prompt that fillTownRows shows on the number tab.
        masked_ = result == QuarniNumberMasked;
        if (result == 0) {
            mode_ = PhoneBookMode;
            ChooseEntry();
        } else {
            result = SearchPrefix();
            if (result == 0 && isVisible())
                lvTelCity->setFocus();
        }
    }
    // With no result the lists are emptied; with a result and the save option shown, the area code
    // is stored.
    if (result != 0) {
        emptyLists(tab);
    } else if (!chkSaveTel->isHidden()) {
        // The edit may show the number hyphenated already; it is hyphenated again from its digits.
        AnsiString number = FilterNumberChars(toAnsi(tab.edit->text()), NumberChars::Digits);
        // The hyphenation library stays held until the end of this block.
        const HyphenLibraryHold hyphenation(libraryFolder(), dictionaryFolder());
        if (HyphenatePhoneNumber(number, dictionaryFolder()) != 0)
            number = AnsiString();
        // A failed hyphenation or an unchecked box stores an empty prefix.
        SaveTelPrefix(chkSaveTel->isChecked() ? AreaCodeOf(number) : AnsiString());
    }
    return 0;
}

void TDicSearch::LoadSavedPrefix() {
    const SavedPrefix saved = ReadSavedPrefix(programState().SettingsFolder);
    chkSaveTel->setChecked(saved.save);
    paintCheckCaption(*chkSaveTel);
    if (!saved.save)
        return;
    edtTelSch->setText(toWide(saved.tel));
    // Puts the caret after the restored text, so typing continues it.
    edtTelSch->setCursorPosition(static_cast<int>(edtTelSch->text().size()));
}

void TDicSearch::SaveTelPrefix(const AnsiString& prefix) {
    WriteSavedPrefix(programState().SettingsFolder, {chkSaveTel->isChecked(), prefix});
}

void TDicSearch::chkSaveTelClick() {
    paintCheckCaption(*chkSaveTel);
    if (isVisible())
        edtTelSch->setFocus();
}

// Answers 8 when the data module or its table is missing, when there are no hits, or when the user
// says No; 9 on Cancel; 0 on Yes, with hitCount_ set to the number of hits.
int TDicSearch::SearchAddressBook() {
    addressBookHits_ = {};
    hitCount_ = 0;
    if (!DMZelmot215 || !DMZelmot215->AdrsTable)
        return 8;
    const AnsiString digits = FilterNumberChars(toAnsi(edtTelSch->text()), NumberChars::Digits);
    addressBookHits_ = FindAddressBookHits(*DMZelmot215->AdrsTable, digits);
    if (addressBookHits_.hits.empty())
        return 8;
    // The label of the hits goes to the key panel shown on the hit list.
    pnlSchKey->setText(addressBookHits_.label);
    const int answer = AppMessageBox(messageOwner(), utf8(Text::AddressBookFound),
                                     utf8(ProductTitle), MessageBoxFlags::YesNoCancel);
    if (answer == MessageBoxResult::No)
        return 8;
    if (answer != MessageBoxResult::Yes)
        return 9;
    // Brings the dialog back to the front after the message box.
    raise();
    hitCount_ = static_cast<std::int32_t>(addressBookHits_.hits.size());
    return 0;
}

std::int32_t TDicSearch::SearchPhoneBook() {
    const WaitCursor wait;
    const AnsiString digits = FilterNumberChars(toAnsi(edtTelSch->text()), NumberChars::Digits);
    phoneBook_ = SearchPhoneBookListings(digits, programState());
    hitCount_ = phoneBook_.count;
    // On success the prompt is reset and the edit shows the first listing's number.
    if (phoneBook_.result == QuarniSuccess) {
        setPrompt(tabs_[NumberTab], utf8(Text::EnterNumber), false);
        if (phoneBook_.count > 0)
            edtTelSch->setText(toWide(recordFieldText(phoneBook_.listings[0].Number)));
    }
    // Success with no listings counts as QuarniNothingFound, so SearchNumber goes on to the prefix
    // search.
    return phoneBook_.result == QuarniSuccess && phoneBook_.count == 0 ? QuarniNothingFound
                                                                       : phoneBook_.result;
}

std::int32_t TDicSearch::SearchPrefix() {
    SearchTab& tab = tabs_[NumberTab];
    const WaitCursor wait;
    // Created on the first prefix search and reused afterwards; pos_ and adrs_ follow the same
    // rule.
    if (!kykbn_)
        kykbn_ = std::make_unique<TKykbnSearch>(libraryFolder(), dictionaryFolder());
    // One byte more than the number edit's 13-character limit, and zero-filled.
    char hyphenated[14] = {};
    std::int32_t result = 0;
    try {
        result = kykbn_->Search(toAnsi(tab.edit->text()), hyphenated);
    } catch (const ESapphelError& error) {
        showLibraryError(error.message());
        emptyLists(tab);
        return 9;
    }
    // On Found the edit shows the hyphenated number and the cities are listed; otherwise the
    // prompt says whether the prefix is invalid or unknown.
    if (result == DictionaryResult::Found) {
        tab.edit->setText(toWide(AnsiString::fromBytes(hyphenated)));
        QStringList cities;
        for (int i = 0; i < kykbn_->CityCount(); ++i)
            cities << text(kykbn_->GetCity(i).Name);
        fillCities(tab, cities);
        cityChanged(NumberTab);
    } else {
        setPrompt(tab,
                  utf8(result == DictionaryResult::NotValid ? Text::BadPrefix : Text::NoPrefix),
                  true);
    }
    return result;
}

void TDicSearch::bbtnPosSchClick() {
    if (inputAccepted(tabs_[PostalTab], Text::EnterPostalCode))
        SearchPostalCode();
}

std::int32_t TDicSearch::SearchPostalCode() {
    SearchTab& tab = tabs_[PostalTab];
    if (!pos_)
        pos_ = std::make_unique<TPosSearch>(libraryFolder(), dictionaryFolder());
    // The same size as a result's PostalCode field.
    char formatted[9] = {};
    std::int32_t result = 0;
    try {
        result = pos_->Search(toAnsi(tab.edit->text()), formatted);
    } catch (const EQuendorError& error) {
        showLibraryError(error.message());
        emptyLists(tab);
        return 9;
    }
    // Not found or invalid: the lists are emptied and the prompt says which.
    if (result != DictionaryResult::Found) {
        emptyLists(tab);
        setPrompt(
            tab, utf8(result == DictionaryResult::NotValid ? Text::BadPostalCode : Text::NoAddress),
            true);
        return result;
    }
    tab.edit->setText(toWide(AnsiString::fromBytes(formatted)));
    QStringList cities;
    for (int i = 0; i < pos_->CityCount(); ++i)
        cities << text(pos_->GetCity(i).Name);
    fillCities(tab, cities);
    cityChanged(PostalTab);
    return result;
}

void TDicSearch::bbtnAdrsSchClick() {
    SearchTab& tab = tabs_[AddressTab];
    // Only blank text is rejected here; the address tab has no character check.
    if (tab.edit->text().trimmed().isEmpty()) {
        setPrompt(tab, utf8(Text::EnterAddress), false);
        tab.edit->setFocus();
        return;
    }
    SearchAddressText();
}

std::int32_t TDicSearch::SearchAddressText() {
    SearchTab& tab = tabs_[AddressTab];
    if (!adrs_)
        adrs_ = std::make_unique<TAdrsSearch>(libraryFolder(), dictionaryFolder());
    std::int32_t result = 0;
    try {
        result = adrs_->Search(toAnsi(tab.edit->text().trimmed()));
    } catch (const ETiraboError& error) {
        showLibraryError(error.message());
        emptyLists(tab);
        return 9;
    }
    if (result != DictionaryResult::Found) {
        emptyLists(tab);
        setPrompt(tab,
                  utf8(result == DictionaryResult::NotValid ? Text::BadAddress : Text::NoAddress),
                  true);
        return result;
    }
    QStringList cities;
    for (int i = 0; i < adrs_->JisCount(); ++i) {
        const TAdrsJisItem& city = adrs_->GetJis(i);
        // Each city row shows the prefecture name and the city name joined.
        cities << text(city.PrefectureName) + text(city.CityName);
    }
    fillCities(tab, cities);
    cityChanged(AddressTab);
    return result;
}

void TDicSearch::rbPosViewTypeClick() {
    viewTypeClick(tabs_[PostalTab]);
}

void TDicSearch::rbAdrsViewTypeClick() {
    viewTypeClick(tabs_[AddressTab]);
}

// Repaints the chosen option, switches the town columns, and refills the towns when a city is
// chosen.
void TDicSearch::viewTypeClick(SearchTab& tab) {
    QRadioButton* chosen = officeView(tab) ? tab.officeView : tab.townView;
    paintChosenOption(*chosen, {tab.townView, tab.officeView});
    setOfficeColumns(tab);
    if (tab.chosenCity >= 0)
        fillTowns(static_cast<int>(&tab - tabs_.data()));
}

void TDicSearch::setOfficeColumns(SearchTab& tab) {
    QTreeWidget* towns = tab.towns;
    // The column-count checks make repeated calls change nothing.
    if (officeView(tab) && towns->columnCount() == 3) {
        towns->setColumnCount(4);
        towns->headerItem()->setText(3, QStringLiteral("大口事業所等名"));
        towns->setColumnWidth(AddressColumn, OfficeAddressWidth);
        towns->setColumnWidth(3, OfficeAddressWidth);
    } else if (!officeView(tab) && towns->columnCount() == 4) {
        towns->setColumnCount(3);
        towns->setColumnWidth(AddressColumn, TownAddressWidth);
    }
}

// On the hit list page, the current row is the choice. In the book modes a single hit decides at
// once as hit 0, while several hits open the hit list; the town modes go straight to the decision.
void TDicSearch::ChooseEntry() {
    if (pgctlDicSch->currentWidget() == tabstTelList) {
        chosenHit_ = lvTelList->indexOfTopLevelItem(lvTelList->currentItem());
        return btnDecisionClick();
    }
    if ((mode_ == AddressBookMode || mode_ == PhoneBookMode) && hitCount_ != 1)
        return showHitList();
    if (mode_ == AddressBookMode || mode_ == PhoneBookMode)
        chosenHit_ = 0;
    btnDecisionClick();
}

void TDicSearch::showHitList() {
    pgctlDicSch->setCurrentWidget(tabstTelList);
    setHelpContext(*this, listHelpContext_);
    pnlSchTel->setText(edtTelSch->text());
    // Hidden when empty: only SearchAddressBook sets the key text, and SearchNumber clears it
    // first.
    pnlSchKey->setVisible(!pnlSchKey->text().isEmpty());
    btnPrior->setVisible(true);
    lblTelList1->setText(
        utf8(mode_ == AddressBookMode ? Text::AddressBookMany : Text::PhoneBookMany));
    FillHitList();
}

// Address book hits list an individual's name alone and a company's two names; phone book hits
// stop at QuarniTelSlotCount.
void TDicSearch::FillHitList() {
    lvTelList->clear();
    const QString individual = QStringLiteral("個人");
    const QString company = QStringLiteral("会社");
    if (mode_ == AddressBookMode) {
        for (const AddressBookHit& hit : addressBookHits_.hits) {
            if (hit.individual)
                new QTreeWidgetItem(lvTelList, {individual, DecodeWideText(hit.name), QString()});
            else
                new QTreeWidgetItem(
                    lvTelList, {company, DecodeWideText(hit.name), DecodeWideText(hit.secondName)});
        }
    } else {
        for (int i = 0; i < hitCount_ && i < QuarniTelSlotCount; ++i) {
            const TListingDetail& listing = phoneBook_.listings[static_cast<std::size_t>(i)];
            new QTreeWidgetItem(lvTelList, {IsIndividualListing(listing) ? individual : company,
                                            text(listing.Name), QString()});
        }
    }
    focusFirstRow(lvTelList);
    // 0 for the first row, -1 for an empty list.
    chosenHit_ = lvTelList->topLevelItemCount() > 0 ? 0 : -1;
}

// When BuildResult fails, the dialog stays open. decided_ is set even while the dialog is hidden,
// but done() runs only when it is shown, since StartSearch may decide first.
void TDicSearch::btnDecisionClick() {
    if (!BuildResult())
        return;
    decided_ = true;
    if (isVisible())
        done(QDialog::Accepted);
}

void TDicSearch::btnPriorClick() {
    pgctlDicSch->setCurrentWidget(tabstSearch);
    // Returning to the search page resets mode_ to the tab's mode.
    applyTabChange();
    SearchTab& tab = tabOf(tabMode());
    tab.edit->selectAll();
    tab.edit->setFocus();
    btnPrior->setVisible(false);
}

// Town modes need both lists filled and take the selected town from the tab's dictionary; the
// phone book mode needs chosenHit_ within the hits and the slot count. The address book mode falls
// to default and answers true with result_ left empty; its hit is read through SelectedRecNo.
bool TDicSearch::BuildResult() {
    result_ = TDicSearchResult{};
    switch (mode_) {
    case NumberTab:
    case PostalTab:
    case AddressTab: {
        SearchTab& tab = tabOf(mode_);
        if (tab.cities->topLevelItemCount() == 0 || tab.towns->topLevelItemCount() == 0)
            return false;
        const int town = selectedTown(tab);
        if (mode_ == NumberTab)
            result_ = ResultFromPrefix(kykbn_->GetResult(town, true));
        else if (mode_ == PostalTab)
            result_ = ResultFromAddress(pos_->GetResult(town, true));
        else
            result_ = ResultFromAddress(adrs_->GetResult(town, true));
        return true;
    }
    case PhoneBookMode:
        if (chosenHit_ < 0 || chosenHit_ >= hitCount_ || chosenHit_ >= QuarniTelSlotCount)
            return false;
        result_ = ResultFromListing(phoneBook_.listings[static_cast<std::size_t>(chosenHit_)]);
        return true;
    default:
        return true;
    }
}

// The record number of the chosen address book hit, or -1 when chosenHit_ is outside the hits.
std::int32_t TDicSearch::SelectedRecNo() const {
    const auto& hits = addressBookHits_.hits;
    if (chosenHit_ < 0 || chosenHit_ >= static_cast<std::int32_t>(hits.size()))
        return -1;
    return hits[static_cast<std::size_t>(chosenHit_)].recNo;
}

// Focus goes to the hit list if it is showing, else to a filled city list, else to the edit with
// its text selected.
void TDicSearch::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (pgctlDicSch->currentWidget() == tabstTelList) {
        lvTelList->setFocus();
        return;
    }
    SearchTab& tab = tabOf(tabMode());
    if (tab.cities->topLevelItemCount() > 0) {
        tab.cities->setFocus();
        return;
    }
    tab.edit->selectAll();
    tab.edit->setFocus();
}

bool TDicSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pgctlDicType->tabBar() && event->type() == QEvent::Wheel) {
        // The wheel turns the pages round: down to the next, up to the previous.
        const int count = pgctlDicType->count();
        // With 3 tabs and tab 2 current, a turn down gives (2 + 1 + 3) % 3 = 0; hidden tabs are
        // skipped, for at most count steps.
        const int step = static_cast<QWheelEvent*>(event)->angleDelta().y() < 0 ? 1 : -1;
        int page = pgctlDicType->currentIndex();
        for (int i = 0; i < count; ++i) {
            page = (page + step + count) % count;
            if (pgctlDicType->isTabVisible(page))
                break;
        }
        pgctlDicType->setCurrentIndex(page);
        // Answering true keeps the tab bar from handling the wheel itself.
        return true;
    }
    // A click on a list with nothing selected selects its current item; answering false lets the
    // click go on.
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto* list = qobject_cast<QTreeWidget*>(watched);
            list && list->topLevelItemCount() > 0 && list->selectedItems().isEmpty() &&
            list->currentItem())
            list->currentItem()->setSelected(true);
        return false;
    }
    // Enter moves along: from the hit list to Decide, from cities to towns, from towns to the
    // choice, from the view buttons to the kana filter, and from the kana filter to the next
    // widget.
    if (!isEnter(event))
        return false;
    if (watched == lvTelList) {
        btnDecision->setFocus();
        return true;
    }
    for (SearchTab& tab : tabs_) {
        if (watched == tab.cities) {
            tab.towns->setFocus();
            return true;
        }
        if (watched == tab.towns) {
            ChooseEntry();
            return true;
        }
        if (watched == tab.townView || watched == tab.officeView) {
            tab.kana->setFocus();
            return true;
        }
        if (watched == tab.kana) {
            focusNextChild();
            // If that widget is an edit, the caret goes to its end.
            if (auto* edit = qobject_cast<QLineEdit*>(focusWidget()))
                edit->end(false);
            return true;
        }
    }
    return false;
}
