/*
 * Implements the name-and-address search window. Its conditions panel holds the name, match mode,
 * category, phone divisions, listing dates and page size. Cascading prefecture, city and oaza
 * lists are filled from the kana address library, and results appear in a paged list. The chosen
 * address rows are kept in Units, which BuildConditions combines with the other inputs into
 * Conditions for the search thread. SearchCompleted and CountCompleted handle a finished job: they
 * copy the results, update the status bar and record the conditions in the history. The history's
 * current entry is applied on the first show; picking a history name applies that entry again.
 */
#include "phonesearch/searchwindow/name_adrs_search.h"

#include "base/colorref.h"
#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/modeless_windows.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/app/window_place.h"
#include "common/bindings/hyphen_library.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/name_dic_popup.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/record_number_model.h"
#include "common/controls/sort_list_view.h"
#include "common/controls/tnt_nmd_edit.h"
#include "common/controls/unkept_characters.h"
#include "common/data/address_record_mapper.h"
#include "common/data/data_module.h"
#include "common/data/table_definitions.h"
#include "phonesearch/dictionaries/kana_adrs_search.h"
#include "phonesearch/phone_region.h"
#include "phonesearch/search_export.h"
#include "phonesearch/searchwindow/search_glyphs.h"
#include "phonesearch/searchwindow/search_window_links.h"
#include "platform/ini_file.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

namespace Rules = NameAdrsSearchRules;

namespace {

// The window's page of the operation guide (its description names no help context, so it has
// one of its own that no other window uses).
constexpr HelpTopic SearchWindowHelpContext = HelpTopic::NameAddressSearch;
// CodeRole holds a row's address code, empty on the "not specified" rows. CountRole holds the
// count of entries below it, which the next library search is given.
constexpr int CodeRole = Qt::UserRole;
constexpr int CountRole = Qt::UserRole + 1;

// The heading and the name of an address-list row, split at its tab: the heading in a column
// 24 pixels wide, the name after it.
class AddressRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The style draws the background, selection and focus with the text emptied. AdrsDrawItem then
    // draws the text split at its tab.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        const QString text = plain.text;
        plain.text.clear();
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, view);
        AdrsDrawItem(*painter, option, text);
    }

    // AdrsDrawItem: one colour pair for each of the four states of selection and enabling.
    static void AdrsDrawItem(QPainter& painter, const QStyleOptionViewItem& option,
                             const QString& text) {
        const bool selected = option.state & QStyle::State_Selected;
        const bool enabled = option.state & QStyle::State_Enabled;
        const QPalette& palette = option.palette;
        QColor color = palette.color(QPalette::Text);
        if (selected)
            color = enabled ? palette.color(QPalette::HighlightedText)
                            : palette.color(QPalette::Inactive, QPalette::WindowText);
        else if (!enabled)
            color = palette.color(QPalette::Disabled, QPalette::Text);
        painter.save();
        painter.setPen(color);
        const int margin = ScaleToScreenDpi(2, true);
        const int headingWidth = ScaleToScreenDpi(24, true);
        const QRect row = option.rect;
        // Without a tab the whole text starts at the margin. With one, the part before the tab is
        // drawn inside the heading column, scaled from 24 pixels, and the rest starts after that
        // column. For example, "heading\tname" puts "heading" in the column and "name" beside it.
        const int tab = text.indexOf('\t');
        const int flags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine;
        if (tab < 0) {
            painter.drawText(row.adjusted(margin, 0, 0, 0), flags, text);
        } else {
            painter.drawText(QRect(row.left() + margin, row.top(), headingWidth, row.height()),
                             flags, text.left(tab));
            painter.drawText(row.adjusted(headingWidth + margin, 0, 0, 0), flags,
                             text.mid(tab + 1));
        }
        painter.restore();
    }

    // The row height is the font height plus 2, whatever the style's padding; addressList also
    // marks the rows as uniform.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(option.fontMetrics.height() + 2);
        return size;
    }
};

QListWidget* addressList(const char* name, QWidget* parent) {
    // Extended selection lets several prefectures, cities or oazas be chosen; the click handlers
    // turn each selected row into a unit.
    auto* list = named<QListWidget>(name, parent);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setItemDelegate(new AddressRowDelegate(list));
    list->setUniformItemSizes(true);
    return list;
}

QListWidgetItem* addRow(QListWidget* list, const QString& text, const QString& code = {},
                        int count = 0) {
    // The list owns the new item. The code defaults to empty and the count to 0, as on the "not
    // specified" rows.
    auto* item = new QListWidgetItem(text, list);
    item->setData(CodeRole, code);
    item->setData(CountRole, count);
    return item;
}

// A drop-down list that shows all its items without scrolling.
QComboBox* optionList(const char* name, QWidget* parent) {
    auto* combo = named<QComboBox>(name, parent);
    combo->setMaxVisibleItems(40);
    return combo;
}

// Reads a fixed char field up to its first NUL or its full size, whichever comes first, so a field
// filled to the end is still bounded. It then trims the text and converts it.
QString fieldText(const char* field, std::size_t size) {
    return toWide(AnsiString::fromBytes(field, strnlen(field, size)).trimmed());
}
// The array's size is taken from its type, so callers cannot pass a wrong length.
template <std::size_t N> QString fieldText(const char (&field)[N]) {
    return fieldText(field, N);
}

// Returns the record number of the address table's last row. Returns -1 when the data module or
// table is missing or closed, or the table is empty (bof and eof both true). sbtnInquiryClick uses
// it when the editor has no current record.
std::int32_t lastAddressRecNo() {
    if (!DMZelmot215 || !DMZelmot215->AdrsTable || !DMZelmot215->AdrsTable->isOpen())
        return -1;
    TableCursor cursor(*DMZelmot215->AdrsTable);
    cursor.last();
    if (cursor.bof() && cursor.eof())
        return -1;
    return adrsField(cursor, AdrsField::RecNo).asInteger();
}

} // namespace

// The widgets are built before ConnectHandlers, which refers to them. The name dictionary popup is
// hooked to both name inputs with tags 0 and 1, which WMAppNameDic uses to pick the field.
// FormCreate runs last, once every widget exists.
TNameAdrsSearch::TNameAdrsSearch() : QWidget(nullptr, Qt::Window) {
    setObjectName(WindowName);
    setWindowTitle(QStringLiteral("名称住所検索"));
    setHelpContext(*this, SearchWindowHelpContext);
    BuildLayout();
    ConnectHandlers();
    NameDic = new NameDicPopup(this);
    NameDic->Hook(nmcbxName, 0);
    NameDic->Hook(nmedtName, 1);
    NameDic->SetOnChosen([this](int tag, const AnsiString& name, const AnsiString& reading,
                                TNameDicKind kind) { WMAppNameDic(tag, name, reading, kind); });
    FormCreate();
}

TNameAdrsSearch::~TNameAdrsSearch() {
    // FormDestroy is guarded by destroyed_, so this call does no harm if it already ran.
    FormDestroy();
}

TNameAdrsSearch* TNameAdrsSearch::ShowWindow() {
    return showModelessWindow<TNameAdrsSearch>(WindowName, [] { return new TNameAdrsSearch(); });
}

TNameAdrsSearch* TNameAdrsSearch::OpenWindow() {
    return findModelessWindow<TNameAdrsSearch>(WindowName);
}

// ---------------------------------------------------------------------------------------------
// Layout

void TNameAdrsSearch::BuildLayout() {
    // The conditions panel keeps its natural width; the area panel, with stretch 1, takes the
    // extra width.
    auto* top = new QWidget(this);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(4, 4, 4, 4);
    topLayout->addWidget(BuildConditionsPanel());
    topLayout->addWidget(BuildAreaPanel(), 1);

    // The vertical splitter holds the top panels and the results. Panes cannot collapse, and
    // stretch factor 1 gives extra height to the results when the window grows.
    spltCenter = named<QSplitter>("spltCenter", this, Qt::Vertical);
    spltCenter->setChildrenCollapsible(false);
    spltCenter->addWidget(top);
    spltCenter->addWidget(BuildResultPanel());
    spltCenter->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(spltCenter, 1);
    // BuildStatusBar appends to this->layout(), so it must run after the layout above is created.
    BuildStatusBar();
}

QWidget* TNameAdrsSearch::BuildConditionsPanel() {
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;

    grid->addWidget(new QLabel(QStringLiteral("名称："), panel), row, 0);
    // Both name inputs share one row. ShowNameInput shows the combo when history is kept and the
    // plain edit otherwise.
    nmcbxName = named<TTntNMDComboBox>("nmcbxName", panel);
    nmcbxName->setEditable(true);
    // Typed names are not added to the drop-down; its items come only from FillNameHistory.
    nmcbxName->setInsertPolicy(QComboBox::NoInsert);
    nmedtName = named<TTntNMDEdit>("nmedtName", panel);
    auto* nameBox = new QHBoxLayout;
    nameBox->addWidget(nmcbxName, 1);
    nameBox->addWidget(nmedtName, 1);
    grid->addLayout(nameBox, row++, 1, 1, 4);

    auto* kindBox = named<QGroupBox>("gbxKind", panel, QStringLiteral("検索方法"));
    auto* kindLayout = new QHBoxLayout(kindBox);
    rbFront = named<QRadioButton>("rbFront", kindBox, QStringLiteral("前方一致"));
    rbAmbiguous = named<QRadioButton>("rbAmbiguous", kindBox, QStringLiteral("あいまい"));
    rbRear = named<QRadioButton>("rbRear", kindBox, QStringLiteral("後方一致"));
    rbFull = named<QRadioButton>("rbFull", kindBox, QStringLiteral("完全一致"));
    for (QRadioButton* rb : {rbFront, rbAmbiguous, rbRear, rbFull})
        kindLayout->addWidget(rb);
    grid->addWidget(kindBox, row++, 0, 1, 5);

    auto* categoryBox = named<QGroupBox>("gbxCategory", panel, QStringLiteral("検索対象"));
    auto* categoryLayout = new QHBoxLayout(categoryBox);
    rbPriv = named<QRadioButton>("rbPriv", categoryBox, QStringLiteral("個人"));
    rbCorp = named<QRadioButton>("rbCorp", categoryBox, QStringLiteral("法人"));
    rbBoth = named<QRadioButton>("rbBoth", categoryBox, QStringLiteral("両方"));
    for (QRadioButton* rb : {rbPriv, rbCorp, rbBoth})
        categoryLayout->addWidget(rb);
    categoryLayout->addWidget(new QLabel(QStringLiteral("法人格："), categoryBox));
    cbxCorpDiv = optionList("cbxCorpDiv", categoryBox);
    categoryLayout->addWidget(cbxCorpDiv);
    grid->addWidget(categoryBox, row++, 0, 1, 5);

    auto* divisionBox = named<QGroupBox>("gbxTelDiv", panel, QStringLiteral("電話区分"));
    auto* divisionLayout = new QHBoxLayout(divisionBox);
    chkNormal = named<QCheckBox>("chkNormal", divisionBox, QStringLiteral("通常"));
    chkFax = named<QCheckBox>("chkFax", divisionBox, QStringLiteral("FAX"));
    chkFaxCombi = named<QCheckBox>("chkFaxCombi", divisionBox, QStringLiteral("FAX兼用"));
    chkMainNumber = named<QCheckBox>("chkMainNumber", divisionBox, QStringLiteral("代表"));
    for (QCheckBox* box : {chkNormal, chkFax, chkFaxCombi, chkMainNumber})
        divisionLayout->addWidget(box);
    grid->addWidget(divisionBox, row++, 0, 1, 5);

    auto* dateBox = named<QGroupBox>("gbxPub", panel, QStringLiteral("初期掲載年月"));
    auto* dateLayout = new QHBoxLayout(dateBox);
    cbxPubFromYear = optionList("cbxPubFromYear", dateBox);
    cbxPubFromMonth = optionList("cbxPubFromMonth", dateBox);
    cbxPubToYear = optionList("cbxPubToYear", dateBox);
    cbxPubToMonth = optionList("cbxPubToMonth", dateBox);
    dateLayout->addWidget(cbxPubFromYear);
    dateLayout->addWidget(cbxPubFromMonth);
    dateLayout->addWidget(new QLabel(QStringLiteral("～"), dateBox));
    dateLayout->addWidget(cbxPubToYear);
    dateLayout->addWidget(cbxPubToMonth);
    grid->addWidget(dateBox, row++, 0, 1, 5);

    grid->addWidget(new QLabel(QStringLiteral("表示件数："), panel), row, 0);
    cbxGetCount = optionList("cbxGetCount", panel);
    grid->addWidget(cbxGetCount, row++, 1);

    auto* buttons = new QHBoxLayout;
    bbtnCount = named<QPushButton>("bbtnCount", panel, QStringLiteral("件数確認"));
    bbtnSearch = named<QPushButton>("bbtnSearch", panel, QStringLiteral("検索"));
    bbtnStop = named<QPushButton>("bbtnStop", panel, QStringLiteral("中断"));
    bbtnFileExport = named<QPushButton>("bbtnFileExport", panel, QStringLiteral("ファイル出力"));
    bbtnClose = named<QPushButton>("bbtnClose", panel, QStringLiteral("閉じる"));
    for (QPushButton* button : {bbtnCount, bbtnSearch, bbtnStop, bbtnFileExport, bbtnClose})
        buttons->addWidget(button);
    // Escape presses the close button, which closeEvent refuses while a job runs.
    bbtnClose->setShortcut(Qt::Key_Escape);
    grid->addLayout(buttons, row++, 0, 1, 5);

    // pnlAnimate shows the running-job text driven by tmrAnimate; it stays hidden otherwise.
    pnlAnimate = named<QLabel>("pnlAnimate", panel);
    pnlAnimate->setAlignment(Qt::AlignCenter);
    grid->addWidget(pnlAnimate, row++, 0, 1, 5);
    // The empty row below the last control takes the spare height, keeping the controls at the
    // top.
    grid->setRowStretch(row, 1);
    return panel;
}

QWidget* TNameAdrsSearch::BuildAreaPanel() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* regionRow = new QHBoxLayout;
    regionRow->addWidget(new QLabel(QStringLiteral("地域："), panel));
    cbxArea = named<QComboBox>("cbxArea", panel);
    regionRow->addWidget(cbxArea, 1);
    layout->addLayout(regionRow);

    auto* lists = new QHBoxLayout;
    lbxTdfkn = addressList("lbxTdfkn", panel);
    // The prefecture list has a fixed DPI-scaled width. The city and oaza lists share spltAdrs,
    // whose first pane width is kept in Settings.CityWidth.
    lbxTdfkn->setFixedWidth(ScaleToScreenDpi(96, true));
    spltAdrs = named<QSplitter>("spltAdrs", panel, Qt::Horizontal);
    spltAdrs->setChildrenCollapsible(false);
    lbxCity = addressList("lbxCity", spltAdrs);
    lbxOhaza = addressList("lbxOhaza", spltAdrs);
    spltAdrs->addWidget(lbxCity);
    spltAdrs->addWidget(lbxOhaza);
    lists->addWidget(lbxTdfkn);
    lists->addWidget(spltAdrs, 1);
    layout->addLayout(lists, 1);
    return panel;
}

QWidget* TNameAdrsSearch::BuildResultPanel() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 0, 4, 0);
    auto* tools = new QHBoxLayout;
    auto tool = [&](const char* name, const QString& text) {
        auto* button = named<QToolButton>(name, panel);
        button->setText(text);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        tools->addWidget(button);
        return button;
    };
    sbtnInquiry = tool("sbtnInquiry", QStringLiteral("照会"));
    sbtnFileExport = tool("sbtnFileExport", QStringLiteral("選択出力"));
    sbtnExportItemSelect = tool("sbtnExportItemSelect", QStringLiteral("項目設定"));
    chkOmissionAdrs = named<QCheckBox>("chkOmissionAdrs", panel,
                                       QStringLiteral("検索結果の住所は省略して表示する"));
    tools->addWidget(chkOmissionAdrs);
    tools->addStretch(1);
    bbtnPrior = named<QPushButton>("bbtnPrior", panel, QStringLiteral("前ページ"));
    bbtnNext = named<QPushButton>("bbtnNext", panel, QStringLiteral("次ページ"));
    tools->addWidget(bbtnPrior);
    tools->addWidget(bbtnNext);
    layout->addLayout(tools);

    pnlAdrs = named<QLabel>("pnlAdrs", panel);
    pnlAdrs->setVisible(false);
    layout->addWidget(pnlAdrs);

    lvResult = named<TCustomSortListView>("lvResult", panel);
    lvResult->SetColumnClick(false);
    lvResult->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvResult->setTextElideMode(Qt::ElideRight);
    // The model stores only record numbers; the cell text is pulled through OnData from
    // lvResultData, reading Results.
    resultModel = new RecordNumberModel(lvResult);
    resultModel->setColumns({{QStringLiteral("No."), TAlignment::taRightJustify},
                             {QStringLiteral("電話番号")},
                             {QStringLiteral("区分")},
                             {QStringLiteral("掲載名")},
                             {QStringLiteral("住所")},
                             {QStringLiteral("初期掲載年月")}});
    resultModel->OnData = [this](int row, int column) { return lvResultData(row, column); };
    lvResult->setModel(resultModel);
    // The results keep the library's order: no column shows a sort direction.
    lvResult->header()->setSortIndicatorShown(false);
    layout->addWidget(lvResult, 1);
    return panel;
}

void TNameAdrsSearch::BuildStatusBar() {
    auto* bar = named<QWidget>("stbarInfo", this);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(1);
    // Twelve panels, sized in unscaled units. The one with width 0 (index 9) gets no fixed width
    // and stretch 1, so it takes the remaining space.
    static constexpr std::array<int, 12> widths = {60, 60,  36, 60, 60,  42,
                                                   72, 100, 60, 0,  108, 140};
    for (std::size_t i = 0; i < stbarInfo.size(); ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("stbarInfo%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        // Panels 1 to 4, 6 and 8 are centred; the rest are left-aligned.
        const bool centred = i == 1 || i == 2 || i == 3 || i == 4 || i == 6 || i == 8;
        panel->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        if (widths[i] > 0)
            panel->setFixedWidth(ScaleToScreenDpi(widths[i], true));
        layout->addWidget(panel, widths[i] > 0 ? 0 : 1);
        stbarInfo[i] = panel;
    }
    this->layout()->addWidget(bar);
}

void TNameAdrsSearch::ConnectHandlers() {
    connectHandler(bbtnClose, &QPushButton::clicked, this, &TNameAdrsSearch::bbtnCloseClick);
    connectHandler(cbxArea, &QComboBox::activated, this, &TNameAdrsSearch::cbxAreaClick);
    connectHandler(lbxTdfkn, &QListWidget::itemSelectionChanged, this,
                   &TNameAdrsSearch::lbxTdfknClick);
    connectHandler(lbxCity, &QListWidget::itemSelectionChanged, this,
                   &TNameAdrsSearch::lbxCityClick);
    connectHandler(lbxOhaza, &QListWidget::itemSelectionChanged, this,
                   &TNameAdrsSearch::lbxOhazaClick);
    // New searches pass 0 and the prior page passes 2. Next passes the tag kept on the button,
    // which SearchCompleted switches between Next and Repeat.
    connectHandler(bbtnSearch, &QPushButton::clicked, this, [this] { bbtnSearchClick(0); });
    connectHandler(bbtnNext, &QPushButton::clicked, this,
                   [this] { bbtnSearchClick(bbtnNext->property("tag").toInt()); });
    connectHandler(bbtnPrior, &QPushButton::clicked, this, [this] { bbtnSearchClick(2); });
    connectHandler(bbtnCount, &QPushButton::clicked, this, &TNameAdrsSearch::bbtnCountClick);
    connectHandler(bbtnStop, &QPushButton::clicked, this, &TNameAdrsSearch::bbtnStopClick);
    for (QRadioButton* rb : {rbFront, rbAmbiguous, rbRear, rbFull})
        connectHandler(rb, &QRadioButton::clicked, this, &TNameAdrsSearch::rbKindClick);
    for (QRadioButton* rb : {rbPriv, rbCorp, rbBoth})
        connectHandler(rb, &QRadioButton::clicked, this, &TNameAdrsSearch::rbCategoryClick);
    for (QCheckBox* box : {chkNormal, chkFax, chkFaxCombi, chkMainNumber})
        connectHandler(box, &QCheckBox::clicked, this, [this, box] { chkTelDivClick(box); });
    // currentIndexChanged also fires on programmatic changes, so setting the from-year in code
    // updates the other date lists.
    connectHandler(cbxPubFromYear, &QComboBox::currentIndexChanged, this,
                   &TNameAdrsSearch::cbxPubFromYearClick);
    connectHandler(chkOmissionAdrs, &QCheckBox::clicked, this,
                   &TNameAdrsSearch::chkOmissionAdrsClick);
    connectHandler(nmcbxName, &QComboBox::activated, this, &TNameAdrsSearch::nmcbxNameClick);
    connectHandler(sbtnInquiry, &QToolButton::clicked, this, &TNameAdrsSearch::sbtnInquiryClick);
    connectHandler(lvResult, &QAbstractItemView::doubleClicked, this,
                   &TNameAdrsSearch::sbtnInquiryClick);
    connectHandler(bbtnFileExport, &QPushButton::clicked, this,
                   &TNameAdrsSearch::bbtnFileExportClick);
    connectHandler(sbtnFileExport, &QToolButton::clicked, this,
                   &TNameAdrsSearch::sbtnFileExportClick);
    connectHandler(sbtnExportItemSelect, &QToolButton::clicked, this,
                   &TNameAdrsSearch::sbtnExportItemSelectClick);
    // After the history drop-down shows, this single-shot timer reselects PickedHistory 200 ms
    // later. nmcbxNameDropDown starts it only when an entry was picked.
    tmrDropDown = new QTimer(this);
    tmrDropDown->setSingleShot(true);
    tmrDropDown->setInterval(200);
    connectHandler(tmrDropDown, &QTimer::timeout, this, [this] {
        if (PickedHistory >= 0 && PickedHistory < nmcbxName->count())
            nmcbxName->setCurrentIndex(PickedHistory);
    });
    // Each 300 ms tick advances a step from 0 to 3 and shows step + 1 dots. StartAnimation begins
    // at step 0 with one dot; the next tick shows two, and after four dots it wraps back to one.
    tmrAnimate = new QTimer(this);
    tmrAnimate->setInterval(300);
    connectHandler(tmrAnimate, &QTimer::timeout, this, [this] {
        const int dots = (pnlAnimate->property("step").toInt() + 1) % 4;
        pnlAnimate->setProperty("step", dots);
        pnlAnimate->setText(QStringLiteral("検索中") + QString(dots + 1, QChar(u'・')));
    });
    // The top pane's height and the splitter's height are converted back to unscaled units, as
    // SaveSettings stores them, and checked with LimitTopHeight. Sizes are reset only when the
    // limit changed the height; the bottom pane gets the rest of the splitter.
    connectHandler(spltCenter, &QSplitter::splitterMoved, this, [this] {
        const int wanted = ScaleToScreenDpi(spltCenter->sizes().value(0), false);
        const int client = ScaleToScreenDpi(spltCenter->height(), false);
        const int height = Rules::LimitTopHeight(wanted, client);
        if (height != wanted)
            spltCenter->setSizes({ScaleToScreenDpi(height, true),
                                  spltCenter->height() - ScaleToScreenDpi(height, true)});
    });
    // When LimitCityWidth gives no value, the saved CityWidth is kept. The width is stored in
    // Settings at once, and the panes are reset only when the width differs from what was dragged.
    connectHandler(spltAdrs, &QSplitter::splitterMoved, this, [this] {
        const int both = ScaleToScreenDpi(spltAdrs->width(), false);
        const int wanted = ScaleToScreenDpi(spltAdrs->sizes().value(0), false);
        const int width = Rules::LimitCityWidth(wanted, both).value_or(Settings.CityWidth);
        Settings.CityWidth = width;
        if (width != wanted)
            spltAdrs->setSizes(
                {ScaleToScreenDpi(width, true), spltAdrs->width() - ScaleToScreenDpi(width, true)});
    });
    // Enter moves on through the conditions; in the page-size list it goes to the region, in
    // the region to the prefectures and in the oaza list to the search button.
    moveFocusOnEnter({nmcbxName,       nmedtName,    rbFront,       rbAmbiguous,     rbRear,
                      rbFull,          rbPriv,       rbCorp,        rbBoth,          chkNormal,
                      chkFax,          chkFaxCombi,  chkMainNumber, cbxCorpDiv,      cbxPubFromYear,
                      cbxPubFromMonth, cbxPubToYear, cbxPubToMonth, chkOmissionAdrs, lbxTdfkn,
                      lbxCity});
    // The filter routes Enter in these widgets, handles focus leaving either name input, and
    // handles keys in the result list.
    for (QObject* watched :
         {static_cast<QObject*>(cbxGetCount), static_cast<QObject*>(cbxArea),
          static_cast<QObject*>(lbxOhaza), static_cast<QObject*>(lvResult),
          static_cast<QObject*>(nmcbxName->lineEdit()), static_cast<QObject*>(nmedtName)})
        watched->installEventFilter(this);
    // The history popup's view is watched for its Show event and for the Delete key.
    nmcbxName->view()->installEventFilter(this);
}

// ---------------------------------------------------------------------------------------------
// Creation, showing, closing

void TNameAdrsSearch::FormCreate() {
    // LoadSettings sizes the window and result columns before anything is filled. bbtnNext's tag
    // starts as Next, the value bbtnSearchClick reads from it.
    ExportFormat = std::make_shared<SearchExportFormat>();
    LoadSettings();
    ShowNameInput();
    FillOptionLists();
    bbtnStop->setEnabled(false);
    bbtnPrior->setEnabled(false);
    bbtnNext->setEnabled(false);
    bbtnNext->setProperty("tag", SearchDirection::Next);
    pnlAnimate->setVisible(false);
    SetButtonGlyph(bbtnCount, "SEARCHCOUNT");
    SetButtonGlyph(bbtnFileExport, "FILEEXPORT");
    SetButtonGlyph(sbtnFileExport, "FILEEXPORT");
    SetButtonGlyph(bbtnSearch, "SEARCH");
    SetButtonGlyph(bbtnStop, "SEARCHSTOP");
    SetButtonGlyph(bbtnPrior, "UP");
    SetButtonGlyph(bbtnNext, "DOWN");
    SetButtonGlyph(bbtnClose, "CLOSE");
    SetButtonGlyph(sbtnInquiry, "INQUIRY");
    SetButtonGlyph(sbtnExportItemSelect, "ITEMSETTING");
    bbtnNext->setToolTip(QStringLiteral("次のページの検索を行います"));
    bbtnPrior->setToolTip(QStringLiteral("前のページの検索を行います"));
    // The history is loaded before FillNameHistory lists its names. Its current entry is applied
    // later, in FormShow.
    LoadConditionHistory();
    FillNameHistory();
    // A null operation makes ResetStatus reuse panel 6's text, which is empty at creation.
    ResetStatus(QString());
    ClearResults();
    UpdateListColor();
    // The kana lists come last: without their library the window still opens, empty, and
    // refuses every job; the library's message is shown once here.
    const ProgramState& state = programState();
    try {
        KanaAdrs = std::make_unique<TKanaAdrsSearch>(state.ExeFolder,
                                                     state.ExeFolder + QStringLiteral("Dic/"));
        // Loads the prefectures of every kana area. FillPrefectures later reads them by position
        // through GetPrefecture.
        KanaAdrs->SearchPrefectures(PhoneRegion::AllKanaAreas);
    } catch (const EKanaAdrsSearchError&) {
        // A null KanaAdrs is what FillPrefectures, FillKanaRows and AreaListsMissing test to leave
        // the lists empty and refuse jobs.
        KanaAdrs.reset();
        TZelmotApplication::ReportCurrentException();
    }
}

void TNameAdrsSearch::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // FormShow runs on the first show only, so later shows do not reapply the history or reset the
    // splitters.
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

void TNameAdrsSearch::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        BringModalWindowForward(this);
}

void TNameAdrsSearch::FormShow() {
    // The splitters take their saved sizes, scaled to the screen. The second pane gets the rest of
    // the splitter, but at least 1 pixel.
    spltCenter->setSizes(
        {ScaleToScreenDpi(Settings.TopHeight, true),
         std::max(1, spltCenter->height() - ScaleToScreenDpi(Settings.TopHeight, true))});
    spltAdrs->setSizes(
        {ScaleToScreenDpi(Settings.CityWidth, true),
         std::max(1, spltAdrs->width() - ScaleToScreenDpi(Settings.CityWidth, true))});
    PickedHistory = -1;
    // Applies the current history entry before the lists are filled, so its region and units drive
    // the restore below.
    ApplyHistoryEntry(History.Current());
    FillAreaCombo();
    FillPrefectures(true);
    FillCities(true);
    FillOazas(true);
    RememberRows();
    // With no units from the history, the first prefecture row becomes the unit.
    // ScrollOrSelectFirst has already selected that row, so Units matches the selection.
    if (Units.empty() && lbxTdfkn->count() > 0)
        Units = {unitOf(toAnsi(lbxTdfkn->item(0)->data(CodeRole).toString()))};
}

void TNameAdrsSearch::closeEvent(QCloseEvent* event) {
    // FormCloseQuery: never while a job runs.
    if (bbtnStop->isEnabled()) {
        event->ignore();
        return;
    }
    // An editor showing phone-book records navigates this window's results, so its navigation is
    // turned off as the window closes.
    if (SearchWindowShell* shell = searchWindowShell()) {
        SearchInquiryEditor* editor = shell->ExistingEditor();
        if (editor && editor->Source() == SearchInquiryEditor::SourcePhoneBook)
            editor->DisableNavigation();
    }
    event->accept();
}

void TNameAdrsSearch::FormDestroy() {
    if (destroyed_)
        return;
    destroyed_ = true;
    // The search thread is released before the kana library, and the settings are saved last.
    SearchThread.reset();
    KanaAdrs.reset();
    SaveSettings();
}

void TNameAdrsSearch::bbtnCloseClick() {
    close();
}

namespace {

// One place format serves both LoadSettings and SaveSettings, so they read and write the same
// entry.
constexpr WindowPlaceFormat SearchPlace{"NAMEADRS SEARCH", true, QSize(960, 719)};

} // namespace

void TNameAdrsSearch::LoadSettings() {
    const IniFile ini(programSettingsFile());
    Settings = Rules::LoadSettings(ini);
    // The minimum size is scaled to the screen. The saved column widths are stored unscaled and
    // scaled back here.
    setMinimumSize(ScaleToScreenDpi(640, true), ScaleToScreenDpi(440, true));
    restoreWindowPlace(*this, ini, SearchPlace);
    chkOmissionAdrs->setChecked(Settings.OmissionAdrs);
    paintCheckCaption(*chkOmissionAdrs);
    for (int c = 0; c < TNameAdrsSearchSettings::ColumnCount; ++c)
        lvResult->setColumnWidth(c, ScaleToScreenDpi(Settings.HeaderWidths[std::size_t(c)], true));
}

void TNameAdrsSearch::SaveSettings() {
    // Splitter sizes are stored only after the window has shown. Before that the panes were never
    // laid out, and their sizes would overwrite the saved ones.
    if (shownOnce_) {
        Settings.TopHeight = ScaleToScreenDpi(spltCenter->sizes().value(0), false);
        Settings.CityWidth = ScaleToScreenDpi(spltAdrs->sizes().value(0), false);
    }
    Settings.OmissionAdrs = chkOmissionAdrs->isChecked();
    for (int c = 0; c < TNameAdrsSearchSettings::ColumnCount; ++c)
        Settings.HeaderWidths[std::size_t(c)] = ScaleToScreenDpi(lvResult->columnWidth(c), false);
    IniFile ini(programSettingsFile());
    storeWindowPlace(*this, ini, SearchPlace);
    Rules::SaveSettings(ini, Settings);
}

void TNameAdrsSearch::ShowNameInput() {
    // The text is read before the inputs switch visibility, because NameText reads whichever input
    // is visible. It is then written into the one now shown, so the typed name survives the
    // switch.
    const bool withHistory = programState().HistoryCount > 0;
    const QString text = NameText();
    nmcbxName->setVisible(withHistory);
    nmedtName->setVisible(!withHistory);
    SetNameText(text);
}

void TNameAdrsSearch::FillOptionLists() {
    cbxCorpDiv->addItems(Rules::LegalFormNames());
    // Only the from-year list gets the "not specified" row, with data 0. From-year index i
    // therefore matches to-year index i - 1. Years run from the latest down, and the month lists
    // hold 1 to 12 at indexes 0 to 11.
    cbxPubFromYear->addItem(Rules::NotSpecified, 0);
    for (int year = Rules::FirstListedLatestYear; year >= Rules::FirstListedEarliestYear; --year) {
        cbxPubFromYear->addItem(QString::number(year) + QStringLiteral("年"), year);
        cbxPubToYear->addItem(QString::number(year) + QStringLiteral("年"), year);
    }
    for (int month = 1; month <= 12; ++month) {
        cbxPubFromMonth->addItem(QString::number(month) + QStringLiteral("月"), month);
        cbxPubToMonth->addItem(QString::number(month) + QStringLiteral("月"), month);
    }
    for (int size : Rules::PageSizes)
        cbxGetCount->addItem(QString::number(size) + QStringLiteral(" 件"), size);
}

void TNameAdrsSearch::SetButtonGlyph(QAbstractButton* button, const char* glyph) {
    setSearchGlyph(*button, glyph);
}

QString TNameAdrsSearch::NameText() const {
    // isVisibleTo(this) follows the input chosen by ShowNameInput even before the window is shown.
    return nmcbxName->isVisibleTo(this) ? nmcbxName->currentText() : nmedtName->text();
}

void TNameAdrsSearch::SetNameText(const QString& text) {
    if (nmcbxName->isVisibleTo(this))
        nmcbxName->setEditText(text);
    else
        nmedtName->setText(text);
}

QWidget* TNameAdrsSearch::NameInput() const {
    return nmcbxName->isVisibleTo(this) ? static_cast<QWidget*>(nmcbxName)
                                        : static_cast<QWidget*>(nmedtName);
}

bool TNameAdrsSearch::AreaListsMissing() const {
    return !KanaAdrs || CurrentRegion == 0 || Units.empty();
}

// ---------------------------------------------------------------------------------------------
// Region and area lists

void TNameAdrsSearch::FillAreaCombo() {
    // Signals are blocked so refilling the combo triggers no handler. The current region is kept
    // when it is still listed. Otherwise the first listed region becomes current, or 0 when none
    // is in use, which AreaListsMissing refuses.
    const QSignalBlocker blocker(cbxArea);
    cbxArea->clear();
    for (const PhoneRegion& region : PhoneRegion::regionsInUse())
        cbxArea->addItem(region.name(), region.number());
    const int current = cbxArea->findData(CurrentRegion);
    if (current >= 0) {
        cbxArea->setCurrentIndex(current);
    } else if (cbxArea->count() > 0) {
        cbxArea->setCurrentIndex(0);
        CurrentRegion = cbxArea->itemData(0).toInt();
    } else {
        CurrentRegion = 0;
    }
}

void TNameAdrsSearch::RefreshAreas() {
    FillAreaCombo();
    // Region 4's prefecture rows depend on whether region 5 is in use (see PrefecturePositions).
    // When region 4 is current and one of these two combinations of row count and region 5's state
    // holds, ShownRegion is cleared. cbxAreaClick then refills instead of returning early.
    const bool kinkiInUse = PhoneRegion::fromNumber(5)->inUse();
    if (CurrentRegion == 4 &&
        ((lbxTdfkn->count() == 9 && !kinkiInUse) || (lbxTdfkn->count() == 10 && kinkiInUse)))
        ShownRegion = 0;
    cbxAreaClick();
}

void TNameAdrsSearch::cbxAreaClick() {
    const int selected = cbxArea->currentData().toInt();
    // Nothing is refilled when the chosen region is the one already shown.
    if (selected == ShownRegion)
        return;
    const WaitCursor wait;
    CurrentRegion = selected;
    // The lists are filled without restoring, so they fall back to their first rows. Units becomes
    // just the selected prefecture's code, at level 2.
    FillPrefectures(false);
    FillCities(false);
    FillOazas(false);
    RememberRows();
    Units.clear();
    if (PrefectureRow >= 0)
        Units.push_back(unitOf(toAnsi(lbxTdfkn->item(PrefectureRow)->data(CodeRole).toString())));
}

void TNameAdrsSearch::FillPrefectures(bool restore) {
    const QSignalBlocker blocker(lbxTdfkn);
    lbxTdfkn->clear();
    const auto region = PhoneRegion::fromNumber(CurrentRegion);
    if (!KanaAdrs || !region)
        return;
    const bool kinkiInUse = PhoneRegion::fromNumber(5)->inUse();
    // Positions past the library's prefecture count are skipped. Codes are formatted as two
    // digits, so 1 becomes "01".
    for (int position : Rules::PrefecturePositions(*region, kinkiInUse)) {
        if (position >= KanaAdrs->PrefectureCount())
            continue;
        const TKanaPrefItem& item = KanaAdrs->GetPrefecture(position);
        addRow(lbxTdfkn, fieldText(item.Name), QString::asprintf("%.2d", item.Code),
               item.CityCount);
    }
    // Restoring selects each prefecture whose code equals the first two characters of any unit. A
    // city unit "13101" selects prefecture "13", and several units can select several rows.
    if (restore) {
        for (int row = 0; row < lbxTdfkn->count(); ++row) {
            const QString code = lbxTdfkn->item(row)->data(CodeRole).toString();
            for (const ChosenUnit& unit : Units) {
                if (toWide(unit.Code.mid(0, 2)) == code)
                    lbxTdfkn->item(row)->setSelected(true);
            }
        }
    }
    ScrollOrSelectFirst(lbxTdfkn);
}

void TNameAdrsSearch::FillCities(bool restore) {
    const QList<int> prefectures = SelectedRows(lbxTdfkn);
    // Cities are listed only for exactly one selected prefecture. Otherwise from is null and the
    // list holds just the "not specified" row.
    const QListWidgetItem* prefecture =
        prefectures.size() == 1 ? lbxTdfkn->item(prefectures.front()) : nullptr;
    FillKanaRows(lbxCity, prefecture, restore ? 5 : 0, [this](const QListWidgetItem& from) {
        std::vector<KanaRow> rows;
        const int code = from.data(CodeRole).toString().toInt();
        // A non-zero return from SearchCities yields no rows, leaving only the "not specified"
        // row.
        if (KanaAdrs->SearchCities(code, std::uint16_t(from.data(CountRole).toInt())) != 0)
            return rows;
        for (int i = 0; i < KanaAdrs->CityCount(); ++i) {
            const TKanaCityItem& city = KanaAdrs->GetCity(i);
            rows.push_back(
                {fieldText(city.Kana), fieldText(city.Name), fieldText(city.Code), city.OazaCount});
        }
        return rows;
    });
}

void TNameAdrsSearch::FillOazas(bool restore) {
    const QList<int> cities = SelectedRows(lbxCity);
    // Oazas are listed only for exactly one selected city other than row 0, the "not specified"
    // row.
    const QListWidgetItem* city =
        cities.size() == 1 && cities.front() != 0 ? lbxCity->item(cities.front()) : nullptr;
    FillKanaRows(lbxOhaza, city, restore ? 8 : 0, [this](const QListWidgetItem& from) {
        std::vector<KanaRow> rows;
        const AnsiString code = toAnsi(from.data(CodeRole).toString().trimmed());
        if (KanaAdrs->SearchOazas(code, std::uint16_t(from.data(CountRole).toInt()), true) != 0)
            return rows;
        for (int i = 0; i < KanaAdrs->OazaCount(); ++i) {
            const TKanaOazaItem& oaza = KanaAdrs->GetOaza(i);
            // Oazas with an empty name are left out of the list.
            if (!fieldText(oaza.Name).isEmpty())
                rows.push_back({fieldText(oaza.Kana), fieldText(oaza.Name), fieldText(oaza.Code),
                                oaza.LowerCount});
        }
        return rows;
    });
}

void TNameAdrsSearch::FillKanaRows(QListWidget* list, const QListWidgetItem* from, int restoreLevel,
                                   const KanaSearch& search) {
    const QSignalBlocker blocker(list);
    list->clear();
    // Row 0 is always "not specified", with an empty code; the click handlers read it as the whole
    // parent area.
    addRow(list, QStringLiteral("\t") + Rules::NotSpecified);
    if (KanaAdrs && from) {
        try {
            QString previous;
            for (const KanaRow& row : search(*from)) {
                // KanaHeading is given the previous row's initial, so it can tell where a new
                // initial starts.
                addRow(list, Rules::KanaHeading(row.initial, previous) + '\t' + row.name, row.code,
                       row.count);
                previous = row.initial;
            }
        } catch (const EMorvaneError& error) {
            // After a library error the message is shown and the list is cut back to the "not
            // specified" row.
            AppMessageBox(this, error.message(), Rules::Caption, MessageBoxFlags::Stop);
            while (list->count() > 1)
                delete list->takeItem(1);
            list->setCurrentRow(0);
            return;
        }
    }
    // Restoring selects every row whose code begins one of the chosen units of that depth.
    if (restoreLevel > 0 && !Units.empty() && Units.front().Level >= restoreLevel) {
        for (int row = 1; row < list->count(); ++row) {
            const QString code = list->item(row)->data(CodeRole).toString();
            for (const ChosenUnit& unit : Units) {
                if (toWide(unit.Code.mid(0, std::size_t(restoreLevel))) == code)
                    list->item(row)->setSelected(true);
            }
        }
    }
    ScrollOrSelectFirst(list);
}

void TNameAdrsSearch::ScrollOrSelectFirst(QListWidget* list) {
    const QList<int> rows = SelectedRows(list);
    // With nothing selected, row 0 is selected: the first prefecture, or the "not specified" row
    // in the other lists. NoUpdate moves the current row without changing the selection.
    if (rows.isEmpty()) {
        if (list->count() > 0) {
            list->item(0)->setSelected(true);
            list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        }
        return;
    }
    list->setCurrentRow(rows.front(), QItemSelectionModel::NoUpdate);
    list->scrollToItem(list->item(rows.front()));
}

// Rows come back in ascending order, so front() is the lowest selected row and back() the highest.
QList<int> TNameAdrsSearch::SelectedRows(QListWidget* list) const {
    QList<int> rows;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->isSelected())
            rows << row;
    }
    return rows;
}

int TNameAdrsSearch::SelectedRowCount(QListWidget* list) const {
    return static_cast<int>(SelectedRows(list).size());
}

void TNameAdrsSearch::SelectOnly(QListWidget* list, int row) {
    // Signals are blocked so changing the selection does not re-enter the click handler.
    const QSignalBlocker blocker(list);
    list->clearSelection();
    if (row >= 0 && row < list->count()) {
        list->item(row)->setSelected(true);
        list->setCurrentRow(row, QItemSelectionModel::NoUpdate);
    }
}

// When a click or key leaves nothing selected, the focused row is selected again, so a list never
// stays empty. Returns false only when there is no current row.
bool TNameAdrsSearch::SelectFocusedWhenNone(QListWidget* list) {
    if (SelectedRowCount(list) > 0)
        return true;
    const int focused = list->currentRow();
    if (focused < 0)
        return false;
    const QSignalBlocker blocker(list);
    list->item(focused)->setSelected(true);
    return true;
}

void TNameAdrsSearch::RememberRows() {
    // Records the shown region and the first selected row of each list. The click handlers compare
    // against these to skip clicks that change nothing.
    ShownRegion = CurrentRegion;
    PrefectureRow = SelectedRows(lbxTdfkn).value(0, -1);
    CityRow = SelectedRows(lbxCity).value(0, -1);
    OazaRow = SelectedRows(lbxOhaza).value(0, -1);
}

void TNameAdrsSearch::lbxTdfknClick() {
    if (handlingClick_ || !SelectFocusedWhenNone(lbxTdfkn))
        return;
    const QList<int> rows = SelectedRows(lbxTdfkn);
    const int first = rows.front();
    if (rows.size() == 1)
        lbxTdfkn->setCurrentRow(first, QItemSelectionModel::NoUpdate);
    // A click is ignored when the first row is unchanged and the unit count equals the number of
    // selected rows.
    if (first == PrefectureRow && Units.size() == std::size_t(rows.size()))
        return;
    const WaitCursor wait;
    PrefectureRow = first;
    FillCities(false);
    FillOazas(false);
    // The city and oaza lists were just refilled without restoring, so their "not specified" row 0
    // is the one selected.
    CityRow = 0;
    OazaRow = 0;
    Units.clear();
    for (int row : rows)
        Units.push_back(unitOf(toAnsi(lbxTdfkn->item(row)->data(CodeRole).toString())));
}

void TNameAdrsSearch::lbxCityClick() {
    if (handlingClick_ || !SelectFocusedWhenNone(lbxCity))
        return;
    QList<int> rows = SelectedRows(lbxCity);
    // "Not specified" selected together with other rows keeps only "not specified".
    if (rows.size() > 1 && rows.front() == 0) {
        SelectOnly(lbxCity, 0);
        rows = {0};
    }
    const int first = rows.front();
    if (rows.size() == 1)
        lbxCity->setCurrentRow(first, QItemSelectionModel::NoUpdate);
    // Cities belong to exactly one prefecture; with several, or none at all (no region in use,
    // no kana lists), the city list holds only "指定しない" and a click chooses nothing.
    const QList<int> prefectures = SelectedRows(lbxTdfkn);
    if (prefectures.size() != 1)
        return;
    if (first == CityRow && Units.size() == std::size_t(rows.size()))
        return;
    const WaitCursor wait;
    CityRow = first;
    FillOazas(false);
    OazaRow = 0;
    Units.clear();
    // Row 0 stands for the whole prefecture: selecting it makes the prefecture's code the single
    // unit, at level 2. Rows 3 and 5 instead make two level-5 city units.
    const QString prefecture = lbxTdfkn->item(prefectures.front())->data(CodeRole).toString();
    for (int row : rows)
        Units.push_back(
            unitOf(toAnsi(row == 0 ? prefecture : lbxCity->item(row)->data(CodeRole).toString())));
}

void TNameAdrsSearch::lbxOhazaClick() {
    if (handlingClick_ || !SelectFocusedWhenNone(lbxOhaza))
        return;
    QList<int> rows = SelectedRows(lbxOhaza);
    if (rows.size() > 1 && rows.front() == 0) {
        SelectOnly(lbxOhaza, 0);
        rows = {0};
    }
    const int first = rows.front();
    if (rows.size() == 1)
        lbxOhaza->setCurrentRow(first, QItemSelectionModel::NoUpdate);
    const QList<int> cities = SelectedRows(lbxCity);
    // Oaza units need one prefecture and one real city; otherwise the units stay as the city list
    // set them.
    if (SelectedRowCount(lbxTdfkn) > 1 || cities.size() != 1 || cities.front() == 0)
        return;
    if (first == OazaRow && Units.size() == std::size_t(rows.size()))
        return;
    // No list is refilled here, so no wait cursor is shown. Row 0 puts the selected city's code,
    // at level 5, in place of oaza codes.
    OazaRow = first;
    Units.clear();
    const QString city = lbxCity->item(cities.front())->data(CodeRole).toString();
    for (int row : rows)
        Units.push_back(
            unitOf(toAnsi(row == 0 ? city : lbxOhaza->item(row)->data(CodeRole).toString())));
}

// ---------------------------------------------------------------------------------------------
// Option rules

void TNameAdrsSearch::ApplyRadioColours() {
    const QList<QAbstractButton*> kinds = {rbFront, rbAmbiguous, rbRear, rbFull};
    const QList<QAbstractButton*> categories = {rbPriv, rbCorp, rbBoth};
    // A caption is painted as chosen when its index equals MatchMode or Category. With either at
    // -1, none is.
    for (int i = 0; i < kinds.size(); ++i)
        paintOptionCaption(*kinds[i], i == MatchMode);
    for (int i = 0; i < categories.size(); ++i)
        paintOptionCaption(*categories[i], i == Category);
}

void TNameAdrsSearch::rbKindClick() {
    const QList<QRadioButton*> kinds = {rbFront, rbAmbiguous, rbRear, rbFull};
    // MatchMode becomes the checked button's index: front 0, ambiguous 1, rear 2, full 3.
    for (int i = 0; i < kinds.size(); ++i) {
        if (kinds[i]->isChecked())
            MatchMode = i;
    }
    ApplyRadioColours();
}

void TNameAdrsSearch::rbCategoryClick() {
    const QList<QRadioButton*> categories = {rbPriv, rbCorp, rbBoth};
    for (int i = 0; i < categories.size(); ++i) {
        if (categories[i]->isChecked())
            Category = i;
    }
    // Ambiguous and rear matching are offered only for category 1 (rbCorp). Leaving that category
    // while one of them is chosen moves the choice to front matching.
    const bool business = Category == 1;
    rbAmbiguous->setEnabled(business);
    rbRear->setEnabled(business);
    if (!business && (MatchMode == 1 || MatchMode == 2)) {
        rbFront->setChecked(true);
        MatchMode = 0;
    }
    // The legal-form list is enabled for categories 1 and 2.
    cbxCorpDiv->setEnabled(Category > 0);
    ApplyRadioColours();
}

void TNameAdrsSearch::chkTelDivClick(QCheckBox* box) {
    // Each box maps to one bit: normal 1, FAX 2, FAX combined 4, main number 8.
    const std::map<QCheckBox*, int> tags = {
        {chkNormal, 1}, {chkFax, 2}, {chkFaxCombi, 4}, {chkMainNumber, 8}};
    const int tag = tags.at(box);
    if (box->isChecked()) {
        // If the only division chosen is normal (mask 1) and its box is unticked, (1 & ~1) is 0,
        // so the box is ticked again and the mask stays 1.
        DivisionMask |= tag;
    } else if ((DivisionMask & ~tag) == 0) {
        // At least one division is always chosen.
        box->setChecked(true);
    } else {
        DivisionMask &= ~tag;
    }
    paintCheckCaption(*box);
}

void TNameAdrsSearch::cbxPubFromYearClick() {
    // Index 0 is "not specified". The other date lists are enabled only when a year is chosen and
    // the from-year list is itself enabled, so they stay disabled during a job.
    const bool chosen = cbxPubFromYear->currentIndex() > 0;
    for (QComboBox* list : {cbxPubFromMonth, cbxPubToYear, cbxPubToMonth})
        list->setEnabled(chosen && cbxPubFromYear->isEnabled());
}

void TNameAdrsSearch::chkOmissionAdrsClick() {
    paintCheckCaption(*chkOmissionAdrs);
    // The address column's text depends on this box, so shown rows are refreshed.
    if (!Results.empty()) {
        resultModel->RefreshRows();
        lvResult->viewport()->update();
    }
}

void TNameAdrsSearch::WMAppNameDic(int tag, const AnsiString& name, const AnsiString& reading,
                                   TNameDicKind kind) {
    // Tag 0 is the combo's line edit and tag 1 the plain edit, as hooked in the constructor.
    QLineEdit* field = tag == 0 ? nmcbxName->lineEdit() : nmedtName;
    const QString before = field->text();
    NameDic->InsertChoice(tag, name, reading, kind);
    // InsertChoice changes the field's text. NameAfterChoice is given the text from before and
    // after the change to decide the final name.
    field->setText(Rules::NameAfterChoice(before, field->text(), kind == TNameDicKind::nkFirst));
    field->end(false);
}

void TNameAdrsSearch::NMDNameExit() {
    const QString text = NameText();
    // The text is set only when CutNameInput changed it.
    const QString cut = Rules::CutNameInput(text);
    if (cut != text)
        SetNameText(cut);
}

// ---------------------------------------------------------------------------------------------
// Checks and conditions

bool TNameAdrsSearch::CheckConditions(SearchOperation operation) {
    // The area is checked first, so a missing library, region or unit is reported before anything
    // else.
    if (AreaListsMissing()) {
        AppMessageBox(this, QStringLiteral("検索する地域が選択されていません  "), Rules::Caption,
                      MessageBoxFlags::Information);
        return false;
    }
    const bool nameEmpty = Rules::NameWithoutBlanks(NameText()).isEmpty();
    // A name made only of blanks is cleared from the input and treated as empty.
    if (nameEmpty)
        SetNameText(QString());
    const QList<int> cities = SelectedRows(lbxCity);
    const QList<int> oazas = SelectedRows(lbxOhaza);
    // back() is the highest selected row, so it is non-zero whenever a real city or oaza is
    // selected.
    const bool citySelected = !cities.isEmpty() && cities.back() != 0;
    const bool oazaSelected = !oazas.isEmpty() && oazas.back() != 0;
    const std::optional<QString> refusal = Rules::CheckConditions(
        operation, nameEmpty, Category, SelectedRowCount(lbxTdfkn), citySelected, oazaSelected);
    if (refusal) {
        AppMessageBox(this, *refusal, Rules::Caption, MessageBoxFlags::Information);
        if (nameEmpty)
            NameInput()->setFocus();
        return false;
    }
    // Only conditions the rules accept reach the character check.
    return ConfirmNameCharacters();
}

// The name is searched, and kept in the history, in CP932: a character it lacks would turn into
// "?" and find other names, so the user is asked first and No goes back to the character.
bool TNameAdrsSearch::ConfirmNameCharacters() {
    const std::optional<UnkeptText> refused =
        ConfirmKeptCharacters(this, {{QStringLiteral("名称"), NameText()}},
                              QStringLiteral("電話帳"), UnkeptUse::Searched);
    if (!refused)
        return true;
    // The unkept character found is selected in the visible name input, so the user can change it.
    SelectUnkeptCharacter(NameInput(), refused->found);
    return false;
}

bool TNameAdrsSearch::CheckRegionData(int regionNumber) {
    return CheckRegionData(regionNumber, this);
}

bool TNameAdrsSearch::CheckRegionData(int regionNumber, QWidget* messageOwner) {
    // A number that names no region fails without a message. A known region passes only when its
    // data folder exists; otherwise the user is told.
    const auto region = PhoneRegion::fromNumber(regionNumber);
    if (!region)
        return false;
    if (QFileInfo(region->dataFolder()).isDir())
        return true;
    AppMessageBox(messageOwner, Rules::MissingRegionDataMessage(*region), Rules::Caption,
                  MessageBoxFlags::Information);
    return false;
}

TConditionInputs TNameAdrsSearch::ConditionInputs() const {
    TConditionInputs inputs;
    inputs.Name = NameText();
    inputs.MatchMode = MatchMode;
    inputs.Category = Category;
    inputs.DivisionMask = DivisionMask;
    // LegalForm is the list's index. The years and months are item data, which is 0 for "not
    // specified" in the from-year list.
    inputs.LegalForm = cbxCorpDiv->currentIndex();
    inputs.FromYear = cbxPubFromYear->currentData().toInt();
    inputs.FromMonth = cbxPubFromMonth->currentData().toInt();
    inputs.ToYear = cbxPubToYear->currentData().toInt();
    inputs.ToMonth = cbxPubToMonth->currentData().toInt();
    inputs.PageSize = cbxGetCount->currentData().toInt();
    inputs.Units = Units;
    // The data folder is left empty when CurrentRegion names no region.
    if (const auto region = PhoneRegion::fromNumber(CurrentRegion))
        inputs.DataFolder = region->dataFolder();
    inputs.DictionaryFolder = programState().ExeFolder + QStringLiteral("Dic/");
    return inputs;
}

void TNameAdrsSearch::BuildConditions() {
    Conditions = Rules::BuildConditions(ConditionInputs());
    // The region is recorded with the conditions. Page moves and inquiries check the data of this
    // region, not the one shown, which the user may change after searching.
    SearchedRegion = CurrentRegion;
    const auto item = [](QListWidget* list, int row) {
        const QListWidgetItem* found = row >= 0 ? list->item(row) : nullptr;
        // The text after the last tab is the row's name without its kana heading.
        return found ? found->text().section('\t', -1) : QString();
    };
    // The caption is built from the first unit's level, the unit count and the first selected
    // row's name in each list.
    AreaCaptionText = Units.empty()
                          ? QString()
                          : Rules::AreaCaption(Units.front().Level, int(Units.size()),
                                               item(lbxTdfkn, SelectedRows(lbxTdfkn).value(0, -1)),
                                               item(lbxCity, SelectedRows(lbxCity).value(0, -1)),
                                               item(lbxOhaza, SelectedRows(lbxOhaza).value(0, -1)));
}

void TNameAdrsSearch::SetConditionsEnabled(bool enabled) {
    const bool business = Category == 1;
    for (QWidget* control :
         std::initializer_list<QWidget*>{nmcbxName,   nmedtName,      rbFront,
                                         rbFull,      rbPriv,         rbCorp,
                                         rbBoth,      chkNormal,      chkFax,
                                         chkFaxCombi, chkMainNumber,  cbxPubFromYear,
                                         cbxGetCount, cbxArea,        lbxTdfkn,
                                         lbxCity,     lbxOhaza,       chkOmissionAdrs,
                                         sbtnInquiry, sbtnFileExport, sbtnExportItemSelect,
                                         lvResult})
        control->setEnabled(enabled);
    // Ambiguous and rear matching and the legal-form list follow the category rules of
    // rbCategoryClick. The date lists are derived again by cbxPubFromYearClick.
    rbAmbiguous->setEnabled(enabled && business);
    rbRear->setEnabled(enabled && business);
    cbxCorpDiv->setEnabled(enabled && Category > 0);
    cbxPubFromYearClick();
    // pnlAdrs is not in the list above, so its text colour is greyed by hand while the conditions
    // are disabled.
    QPalette palette = pnlAdrs->palette();
    palette.setColor(QPalette::WindowText,
                     enabled ? this->palette().color(QPalette::WindowText)
                             : this->palette().color(QPalette::Disabled, QPalette::WindowText));
    pnlAdrs->setPalette(palette);
}

// ---------------------------------------------------------------------------------------------
// Status bar

void TNameAdrsSearch::ShowStatusTexts(const Rules::StatusTexts& texts) {
    // status_ keeps the shown texts, so ResetStatus and ShowStatus can build on the previous
    // panels.
    status_ = texts;
    for (std::size_t i = 0; i < stbarInfo.size(); ++i)
        stbarInfo[i]->setText(texts.panels[i]);
}

void TNameAdrsSearch::ResetStatus(const QString& operation) {
    // A null operation keeps the operation text already shown in panel 6.
    ShowStatusTexts(Rules::ResetStatus(operation.isNull() ? status_.panels[6] : operation));
}

void TNameAdrsSearch::ShowStatus(int code) {
    const TAreaSearchCondition* first = Conditions.empty() ? nullptr : &Conditions.front();
    std::int32_t number = 0;
    int page = 0;
    // Exports report exported rows and other jobs the found count; without a thread both number
    // and page stay 0.
    if (SearchThread) {
        number = SearchThread->Mode() == SearchMode::Export ? SearchThread->ExportedRows()
                                                            : SearchThread->Found();
        page = SearchThread->PageNumber();
    }
    ShowStatusTexts(Rules::ShowStatus(status_, code, first, number, page, ResultCount()));
}

// ---------------------------------------------------------------------------------------------
// Jobs

void TNameAdrsSearch::StartJob(const QString& operation) {
    for (QWidget* button : std::initializer_list<QWidget*>{bbtnCount, bbtnSearch, bbtnPrior,
                                                           bbtnNext, bbtnFileExport, bbtnClose})
        button->setEnabled(false);
    // Enabling Stop also marks the job as running for closeEvent.
    bbtnStop->setEnabled(true);
    SetConditionsEnabled(false);
    ResetStatus(operation);
    ClearResults();
    // repaint draws the disabled controls at once, before the thread starts.
    repaint();
}

void TNameAdrsSearch::EnsureSearchThread() {
    // One thread is created on first use and reused by every later job.
    if (SearchThread)
        return;
    SearchThread = std::make_unique<TSearchThread>(programState().ExeFolder);
    SearchThread->SetOwnerWindow(this);
}

void TNameAdrsSearch::StartAnimation() {
    // Step 0 shows one dot, matching the tmrAnimate cycle.
    pnlAnimate->setProperty("step", 0);
    pnlAnimate->setText(QStringLiteral("検索中・"));
    pnlAnimate->setVisible(true);
    tmrAnimate->start();
}

void TNameAdrsSearch::StopAnimation() {
    tmrAnimate->stop();
    pnlAnimate->setVisible(false);
}

void TNameAdrsSearch::FinishJob() {
    SetConditionsEnabled(true);
    // Prior and next are left as StartJob set them; UpdatePageButtons decides them afterwards.
    for (QWidget* button :
         std::initializer_list<QWidget*>{bbtnCount, bbtnSearch, bbtnFileExport, bbtnClose})
        button->setEnabled(true);
    bbtnStop->setEnabled(false);
}

void TNameAdrsSearch::bbtnSearchClick(int tag) {
    // A new search checks the conditions and the current region. A page move only checks that the
    // searched region's data is still there.
    if (tag == SearchDirection::New) {
        if (!CheckConditions(SearchOperation::Search) || !CheckRegionData(CurrentRegion))
            return;
    } else if (!CheckRegionData(SearchedRegion)) {
        return;
    }
    const WaitCursor wait;
    EnsureSearchThread();
    // Only a new search builds conditions and gives them and the mode to the thread; page moves
    // reuse what the thread already holds.
    if (tag == SearchDirection::New)
        BuildConditions();
    StartJob(QStringLiteral("検索"));
    if (tag == SearchDirection::New) {
        SearchThread->SetConditions(Conditions);
        SearchThread->SetMode(SearchMode::Search);
    }
    SearchThread->SetDirection(tag);
    StartAnimation();
    SearchThread->Start();
    SearchThread->Wake();
}

void TNameAdrsSearch::bbtnCountClick() {
    if (!CheckConditions(SearchOperation::Count) || !CheckRegionData(CurrentRegion))
        return;
    // A count runs only after the user says Yes.
    if (AppMessageBox(
            this,
            QStringLiteral("検索条件に該当するデータの総件数を調べます  \r\nよろしいですか？  "),
            Rules::Caption, MessageBoxFlags::YesNo) != MessageBoxResult::Yes)
        return;
    const WaitCursor wait;
    StartJob(QStringLiteral("件数確認"));
    EnsureSearchThread();
    BuildConditions();
    SearchThread->SetConditions(Conditions);
    SearchThread->SetMode(SearchMode::Count);
    StartAnimation();
    SearchThread->Start();
    SearchThread->Wake();
}

void TNameAdrsSearch::bbtnStopClick() {
    // Abort is called on the class, not on SearchThread.
    TSearchThread::Abort();
}

void TNameAdrsSearch::UpdatePageButtons(bool firstPage, bool lastPage) {
    bbtnPrior->setEnabled(!firstPage);
    bbtnNext->setEnabled(!lastPage);
}

void TNameAdrsSearch::SearchCompleted() {
    StopAnimation();
    const std::int32_t result = SearchThread->Result();
    const bool newSearch = SearchThread->Direction() == SearchDirection::New;
    // A finished and a stopped search both show the page gathered.
    if (result == QuarniSuccess || result == QuarniStoppedByCallback) {
        PageShown = SearchThread->PageNumber();
        CopyResults();
        ShowAreaCaption();
        ShowResults();
        ShowStatus(result == QuarniSuccess ? Rules::StatusSearchDone : Rules::StatusStopped);
        // Only new searches are recorded in the history; page moves are not.
        if (newSearch)
            RecordHistory();
        // No result is current after new results, so an editor's navigation starts again from the
        // list.
        CurrentResultRow = -1;
        if (SearchWindowShell* shell = searchWindowShell()) {
            SearchInquiryEditor* editor = shell->ExistingEditor();
            if (editor && editor->Source() == SearchInquiryEditor::SourcePhoneBook)
                editor->UpdateNavigation();
        }
    } else if (result == QuarniNothingFound) {
        ShowStatus(Rules::StatusNothingFound);
        ClearResults();
        if (newSearch)
            RecordHistory();
        AppMessageBox(this, QStringLiteral("該当するデータが見つかりませんでした  "),
                      Rules::Caption, MessageBoxFlags::Information);
    } else {
        ShowStatus(Rules::StatusError);
        ClearResults();
        AppMessageBox(this, Rules::SearchErrorMessage(result), Rules::Caption,
                      MessageBoxFlags::Stop);
    }
    // A search stopped after page 1 turns the next button into a repeat of the stopped search.
    // Stopped on page 3, its tag becomes Repeat; stopped on page 1, it stays Next.
    const bool repeat = result == QuarniStoppedByCallback && SearchThread->PageNumber() > 1;
    SetButtonGlyph(bbtnNext, repeat ? "RESEARCH" : "DOWN");
    bbtnNext->setToolTip(repeat ? QStringLiteral("中断した検索を再度行います")
                                : QStringLiteral("次のページの検索を行います"));
    bbtnNext->setProperty("tag", repeat ? SearchDirection::Repeat : SearchDirection::Next);
    FinishJob();
    // The page buttons follow the thread's first-page and last-page state after every outcome,
    // errors included.
    UpdatePageButtons(SearchThread->IsFirstPage(), SearchThread->IsLastPage());
    if (result == QuarniSuccess) {
        lvResult->setFocus();
    } else if (result == QuarniNothingFound) {
        // When nothing is found, focus goes back to the name with its text selected, ready to be
        // retyped.
        NameInput()->setFocus();
        if (nmcbxName->isVisibleTo(this))
            nmcbxName->lineEdit()->selectAll();
        else
            nmedtName->selectAll();
    } else if (result == QuarniStoppedByCallback) {
        (bbtnNext->isEnabled() ? bbtnNext : bbtnSearch)->setFocus();
    } else {
        bbtnClose->setFocus();
    }
}

void TNameAdrsSearch::CountCompleted() {
    StopAnimation();
    const std::int32_t result = SearchThread->Result();
    ReportJobEnd(result, Rules::StatusCountDone, Rules::CountFoundMessage(SearchThread->Found()),
                 Rules::CountErrorMessage(result));
}

void TNameAdrsSearch::ReportJobEnd(std::int32_t result, int doneStatus, const QString& doneMessage,
                                   const QString& errorMessage) {
    // Success, nothing found and a stop are all recorded in the history. An error is only
    // reported, with no status shown.
    switch (result) {
    case QuarniSuccess:
        ShowStatus(doneStatus);
        RecordHistory();
        AppMessageBox(this, doneMessage, Rules::Caption, MessageBoxFlags::Information);
        break;
    case QuarniNothingFound:
        ShowStatus(Rules::StatusNothingFound);
        RecordHistory();
        AppMessageBox(this, QStringLiteral("該当するデータが見つかりませんでした  "),
                      Rules::Caption, MessageBoxFlags::Information);
        break;
    case QuarniStoppedByCallback:
        ShowStatus(Rules::StatusStopped);
        RecordHistory();
        AppMessageBox(this, QStringLiteral("中断しました  "), Rules::Caption,
                      MessageBoxFlags::Information);
        break;
    default:
        AppMessageBox(this, errorMessage, Rules::Caption, MessageBoxFlags::Stop);
        break;
    }
    // Conditions are cleared after RecordHistory, which reads Conditions.front(). Later inquiries
    // and running numbers then see no conditions.
    Conditions.clear();
    FinishJob();
    // Paging always starts with a new search after a count or an export.
    UpdatePageButtons(true, true);
}

// ---------------------------------------------------------------------------------------------
// Results

void TNameAdrsSearch::CopyResults() {
    Results.clear();
    // Each found item is copied and its number hyphenated and written back. The whole Number field
    // is zeroed, then at most 15 bytes of the new number are copied, so a longer number is cut.
    for (std::int32_t i = 0; i < SearchThread->Found(); ++i) {
        TAreaSearchItem item = SearchThread->GetResultItem(i);
        AnsiString number = HitNumber(item);
        HyphenatePhoneNumber(number);
        std::memset(item.Number, 0, sizeof item.Number);
        std::memcpy(item.Number, number.data(), std::min<std::size_t>(number.size(), 15));
        Results.push_back(item);
    }
}

void TNameAdrsSearch::ShowAreaCaption() {
    pnlAdrs->setText(AreaCaptionText);
    pnlAdrs->setVisible(!AreaCaptionText.isEmpty());
}

void TNameAdrsSearch::ShowResults() {
    QList<std::int32_t> rows;
    // The model's record numbers are simply 0 to ResultCount() - 1, the indexes into Results.
    for (int row = 0; row < ResultCount(); ++row)
        rows << row;
    resultModel->setRecordNumbers(rows);
    // The first row is selected, made current and scrolled into view.
    if (!rows.isEmpty()) {
        const QModelIndex first = resultModel->index(0, 0);
        lvResult->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
        lvResult->scrollTo(first);
    }
}

void TNameAdrsSearch::ClearResults() {
    Results.clear();
    // PageShown -1 marks that no page is shown. An editor on phone-book records is told, as its
    // result set is gone.
    PageShown = -1;
    CurrentResultRow = -1;
    pnlAdrs->clear();
    pnlAdrs->setVisible(false);
    resultModel->setRecordNumbers({});
    if (SearchWindowShell* shell = searchWindowShell()) {
        SearchInquiryEditor* editor = shell->ExistingEditor();
        if (editor && editor->Source() == SearchInquiryEditor::SourcePhoneBook)
            editor->UpdateNavigation();
    }
}

QString TNameAdrsSearch::lvResultData(int row, int column) const {
    if (row < 0 || row >= ResultCount())
        return {};
    const TAreaSearchItem& item = Results[std::size_t(row)];
    // The page capacity comes from the first condition and is 0 when none remain, as after a
    // count.
    const int capacity = Conditions.empty() ? 0 : Conditions.front().PageCapacity;
    switch (column) {
    case 0:
        return QString::number(Rules::ResultRunningNumber(row, PageShown, capacity));
    case 1:
        return fieldText(item.Number);
    case 2:
        return Rules::ResultDivision(item.Division);
    case 3:
        return fieldText(item.DisplayName);
    case 4:
        // When the box is ticked, ResultAddress may shorten the address against the caption shown
        // in pnlAdrs.
        return Rules::ResultAddress(fieldText(item.Address), chkOmissionAdrs->isChecked(),
                                    pnlAdrs->text());
    default:
        // The listing month is read up to a NUL or the field's size.
        return Rules::ResultListedMonth(
            AnsiString::fromBytes(item.Listed, strnlen(item.Listed, sizeof item.Listed)));
    }
}

void TNameAdrsSearch::UpdateListColor() {
    const ProgramState& state = programState();
    bool tinted = false;
    if (SearchWindowShell* shell = searchWindowShell()) {
        const SearchInquiryEditor* editor = shell->ExistingEditor();
        // The result list is tinted only when the editor shows phone-book data, has a record
        // loaded (Loaded() == 1) and background painting is on. Otherwise it takes the window's
        // base colour.
        tinted = editor && editor->Source() == SearchInquiryEditor::SourcePhoneBook &&
                 editor->Loaded() == 1 && state.ListBackgroundPaint;
    }
    QPalette palette = lvResult->palette();
    palette.setColor(QPalette::Base, tinted ? colorFromColorRef(state.ListBackgroundColor)
                                            : this->palette().color(QPalette::Base));
    lvResult->setPalette(palette);
    lvResult->viewport()->update();
}

int TNameAdrsSearch::SelectedResultRow() const {
    const QModelIndexList rows = lvResult->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    // selectedRows is not ordered by row, so the lowest row is found by a scan.
    int first = rows.front().row();
    for (const QModelIndex& index : rows)
        first = std::min(first, index.row());
    return first;
}

void TNameAdrsSearch::sbtnInquiryClick() {
    const int row = SelectedResultRow();
    if (row < 0)
        return;
    const WaitCursor wait;
    SearchWindowShell* shell = searchWindowShell();
    SearchInquiryEditor* editor = shell ? shell->ExistingEditor() : nullptr;
    std::int32_t recNo = -1;
    bool saved = false;
    // The open editor is asked to save its changes before another record replaces them; cancelling
    // stops the inquiry. Its current record number is kept, or the last address record when it has
    // none.
    if (editor) {
        recNo = editor->GetCurrentRecNo();
        const int answer = editor->QuerySaveChanges(false, false);
        if (answer == SearchInquiryEditor::SaveCancelled)
            return;
        saved = answer == SearchInquiryEditor::ChangesSaved;
        if (recNo == -1)
            recNo = lastAddressRecNo();
    }
    TListingDetail detail{};
    if (InquiryAt(row, detail, this) && shell) {
        if (SearchInquiryEditor* shown = shell->ProvideEditor()) {
            shown->SetSource(SearchInquiryEditor::SourcePhoneBook);
            shown->LoadFromPhoneBook(detail);
            shown->ShowEditor();
        }
    }
    // After a save the shell's address list is refreshed. The kept record is selected again, or
    // row 0 when it is no longer found.
    if (saved && shell) {
        shell->RefreshAddressList(false, true, true);
        const int found = shell->FindAddressRow(recNo);
        if (found >= 0)
            shell->SelectAddressRow(found, true, true);
        else
            shell->SelectAddressRow(0, true, false);
    }
}

bool TNameAdrsSearch::InquiryAt(int row, TListingDetail& detail, QWidget* messageOwner) {
    // Fails for a row out of range or when the searched region's data folder is gone. messageOwner
    // decides which window shows that message.
    if (row < 0 || row >= ResultCount() || !CheckRegionData(SearchedRegion, messageOwner))
        return false;
    const TAreaSearchItem& item = Results[std::size_t(row)];
    TListingDetail found{};
    if (GetDetail(HitNumber(item), item.SubNumber, found) != QuarniSuccess)
        return false;
    // detail is written only when the lookup succeeds, so a failed call leaves the caller's copy
    // unchanged.
    detail = found;
    CurrentResultRow = row;
    const QModelIndex index = resultModel->index(row, 0);
    lvResult->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    lvResult->scrollTo(index);
    return true;
}

std::int32_t TNameAdrsSearch::GetDetail(const AnsiString& number, std::int32_t subNumber,
                                        TListingDetail& detail) {
    // With no conditions, as after a count, nullptr is passed in their place.
    return GetListingDetail(Conditions.empty() ? nullptr : &Conditions.front(), number, subNumber,
                            detail);
}

bool TNameAdrsSearch::InquiryFirst(TListingDetail& detail, QWidget* editor) {
    return InquiryAt(0, detail, editor);
}

bool TNameAdrsSearch::InquiryPrior(TListingDetail& detail, QWidget* editor) {
    // With CurrentResultRow at -1, IsFirstResult is true, so there is no prior row, while
    // InquiryNext moves to row 0.
    return !IsFirstResult() && InquiryAt(CurrentResultRow - 1, detail, editor);
}

bool TNameAdrsSearch::InquiryNext(TListingDetail& detail, QWidget* editor) {
    return !IsLastResult() && InquiryAt(CurrentResultRow + 1, detail, editor);
}

bool TNameAdrsSearch::InquiryLast(TListingDetail& detail, QWidget* editor) {
    // With no results the row is -1, which InquiryAt refuses.
    return InquiryAt(ResultCount() - 1, detail, editor);
}

bool TNameAdrsSearch::IsFirstResult() const {
    return Results.empty() || CurrentResultRow <= 0;
}

bool TNameAdrsSearch::IsLastResult() const {
    return Results.empty() || CurrentResultRow >= ResultCount() - 1;
}

void TNameAdrsSearch::SetCurrentResult(int row) {
    // -1 means no current row. Values outside -1 to ResultCount() - 1 are ignored.
    if (row >= -1 && row <= ResultCount() - 1)
        CurrentResultRow = row;
}

// ---------------------------------------------------------------------------------------------
// Condition history

void TNameAdrsSearch::LoadConditionHistory() {
    const ProgramState& state = programState();
    History.Load(state.HistoryFolder + QString::fromLatin1(TConditionHistory::FileName),
                 state.HistoryCount);
    // Applying an entry sets every option anew.
    MatchMode = -1;
    Category = -1;
    DivisionMask = 0;
}

void TNameAdrsSearch::SaveConditionHistory() {
    // A history that cannot be written stays in memory; the job's completion goes on.
    History.Save(programState().HistoryFolder + QString::fromLatin1(TConditionHistory::FileName));
}

void TNameAdrsSearch::RecordHistory() {
    // The entry is added, the file saved and the combo refilled, so the combo lists the new front
    // entry.
    AddToHistory();
    SaveConditionHistory();
    FillNameHistory();
}

void TNameAdrsSearch::AddToHistory() {
    if (Conditions.empty())
        return;
    const TAreaSearchCondition& first = Conditions.front();
    TSearchHistoryEntry entry;
    // The texts come from the built condition rather than the inputs, so the history holds what
    // was searched. Each is read up to its field's size: 34 for the name and 8 for each date
    // bound.
    entry.Name = AnsiString::fromBytes(first.NameKey, strnlen(first.NameKey, 34));
    entry.MatchMode = first.MatchMode;
    entry.Category = first.Category;
    entry.DivisionMask = first.DivisionMask;
    entry.LegalForm = first.LegalForm;
    entry.PubFrom = AnsiString::fromBytes(first.ListedFrom, strnlen(first.ListedFrom, 8));
    entry.PubTo = AnsiString::fromBytes(first.ListedTo, strnlen(first.ListedTo, 8));
    entry.PageSize = first.PageCapacity;
    entry.UnitLevel = Units.empty() ? 0 : Units.front().Level;
    entry.Region = CurrentRegion;
    entry.Units = Units;
    History.Add(entry, programState().HistoryCount);
    // Add puts the entry at the front, so it is picked as row 0; -1 when the list is empty.
    PickedHistory = History.Entries().empty() ? -1 : 0;
}

void TNameAdrsSearch::FillNameHistory() {
    // Refilling is skipped only when the combo is hidden and no history is kept.
    if (!nmcbxName->isVisibleTo(this) && programState().HistoryCount <= 0)
        return;
    const QString text = nmcbxName->currentText();
    const QSignalBlocker blocker(nmcbxName);
    nmcbxName->clear();
    // Combo row i is History.Entries()[i]; nmcbxNameClick and the Delete key rely on this.
    for (const TSearchHistoryEntry& entry : History.Entries())
        nmcbxName->addItem(toWide(entry.Name.text()));
    // No row is selected and the typed text is put back. Signals stay blocked, so no history entry
    // is applied.
    nmcbxName->setCurrentIndex(-1);
    nmcbxName->setEditText(text);
}

void TNameAdrsSearch::ApplyHistoryEntry(const TSearchHistoryEntry& entry) {
    SetNameText(toWide(entry.Name.text()));
    const std::array<QRadioButton*, 4> kinds = {rbFront, rbAmbiguous, rbRear, rbFull};
    // A match mode outside 1 to 3 falls back to front matching, and a category other than 1 or 2
    // to rbPriv.
    kinds[entry.MatchMode >= 1 && entry.MatchMode <= 3 ? std::size_t(entry.MatchMode) : 0]
        ->setChecked(true);
    const std::array<QRadioButton*, 3> categories = {rbPriv, rbCorp, rbBoth};
    categories[entry.Category == 1 || entry.Category == 2 ? std::size_t(entry.Category) : 0]
        ->setChecked(true);
    // The click handlers derive MatchMode, Category, the enabled states and the painted captions
    // from the checked buttons.
    rbCategoryClick();
    rbKindClick();
    const std::array<QCheckBox*, 4> boxes = {chkNormal, chkFax, chkFaxCombi, chkMainNumber};
    // A mask of 0 ticks all four divisions. Otherwise only the low four bits are kept: 0x13
    // becomes 3, ticking normal and FAX. Bit i belongs to box i.
    DivisionMask = entry.DivisionMask == 0 ? 15 : (entry.DivisionMask & 15);
    for (std::size_t bit = 0; bit < boxes.size(); ++bit) {
        boxes[bit]->setChecked(DivisionMask & (1 << bit));
        paintCheckCaption(*boxes[bit]);
    }
    cbxCorpDiv->setCurrentIndex(
        entry.LegalForm >= 0 && entry.LegalForm < cbxCorpDiv->count() ? entry.LegalForm : 0);
    const AnsiString from = entry.PubFrom.text();
    const AnsiString to = entry.PubTo.text();
    // A bound's first four characters are its year and the next two its month. A month outside 1
    // to 12 gives index 0.
    auto yearOf = [](const AnsiString& bound) { return toWide(bound.mid(0, 4)).toInt(); };
    auto monthIndex = [](const AnsiString& bound) {
        const int month = toWide(bound.mid(4, 2)).toInt();
        return month >= 1 && month <= 12 ? month - 1 : 0;
    };
    if (!from.empty()) {
        const int year = cbxPubFromYear->findData(yearOf(from));
        // Index 0 of the from-year list is "not specified", so a year not found falls back to it.
        // The to-year list has no such row, so any found index is used there.
        cbxPubFromYear->setCurrentIndex(year > 0 ? year : 0);
        cbxPubFromMonth->setCurrentIndex(monthIndex(from));
        const int toYear = cbxPubToYear->findData(yearOf(to));
        cbxPubToYear->setCurrentIndex(toYear >= 0 ? toYear : 0);
        cbxPubToMonth->setCurrentIndex(monthIndex(to));
    } else {
        cbxPubFromYear->setCurrentIndex(0);
        cbxPubFromMonth->setCurrentIndex(0);
        cbxPubToYear->setCurrentIndex(0);
        // With no from-date, the range falls back to the widest choice, ending at index 11, month
        // 12.
        cbxPubToMonth->setCurrentIndex(11);
    }
    cbxPubFromYearClick();
    const int size = cbxGetCount->findData(entry.PageSize);
    // A page size missing from the list falls back to its first size.
    cbxGetCount->setCurrentIndex(size >= 0 ? size : 0);
    // Only the region and units are stored; the caller fills the area lists from them.
    CurrentRegion = entry.Region;
    Units = entry.Units;
}

void TNameAdrsSearch::nmcbxNameClick(int index) {
    if (index < 0 || std::size_t(index) >= History.Entries().size())
        return;
    PickedHistory = index;
    // The entry's region is taken before FillAreaCombo, which replaces CurrentRegion when that
    // region is not in use. The comparison below then tells whether that happened.
    const int region = History.Entries()[std::size_t(index)].Region;
    ApplyHistoryEntry(History.Entries()[std::size_t(index)]);
    FillAreaCombo();
    if (CurrentRegion != region) {
        // With the region replaced, clearing ShownRegion makes cbxAreaClick refill the lists and
        // choose the first prefecture, dropping the entry's units.
        ShownRegion = 0;
        cbxAreaClick();
        return;
    }
    // Otherwise the lists are restored from the entry's units, and the rows remembered for the
    // click handlers.
    FillPrefectures(true);
    FillCities(true);
    FillOazas(true);
    RememberRows();
}

void TNameAdrsSearch::nmcbxNameDropDown() {
    if (PickedHistory >= 0)
        tmrDropDown->start();
}

void TNameAdrsSearch::ApplyHistoryCount() {
    const int count = programState().HistoryCount;
    // The list is trimmed to the new count. A picked index past its end is dropped, the name input
    // is switched, and the file is saved and listed again.
    History.ApplyCount(count);
    if (PickedHistory >= int(History.Entries().size()))
        PickedHistory = -1;
    ShowNameInput();
    SaveConditionHistory();
    FillNameHistory();
}

// ---------------------------------------------------------------------------------------------
// Keys

bool TNameAdrsSearch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut &&
        (watched == nmcbxName->lineEdit() || watched == nmedtName)) {
        // Returning false lets the focus change go on after the name is cut.
        NMDNameExit();
        return false;
    }
    if (event->type() == QEvent::Show && watched == nmcbxName->view()) {
        nmcbxNameDropDown();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == nmcbxName->view() && key->key() == Qt::Key_Delete) {
        // Delete removes the history entry under the highlighted popup row, saves the file, closes
        // the popup and refills the combo.
        const int index = nmcbxName->view()->currentIndex().row();
        if (index < 0)
            return false;
        History.Delete(index);
        SaveConditionHistory();
        if (PickedHistory >= int(History.Entries().size()))
            PickedHistory = -1;
        nmcbxName->hidePopup();
        FillNameHistory();
        return true;
    }
    if (enter && watched == cbxGetCount) {
        cbxArea->setFocus();
        return true;
    }
    if (enter && watched == cbxArea) {
        lbxTdfkn->setFocus();
        return true;
    }
    if (enter && watched == lbxOhaza) {
        bbtnSearch->setFocus();
        return true;
    }
    // Only the result list handles the keys below.
    if (watched != lvResult)
        return false;
    if (enter) {
        sbtnInquiryClick();
        return true;
    }
    const int focused = lvResult->currentIndex().row();
    // Shift is excluded so Shift with PageUp or PageDown still extends the selection.
    const bool shift = key->modifiers() & Qt::ShiftModifier;
    // PageUp on the first row moves to the previous page when the prior button allows it.
    if (key->key() == Qt::Key_PageUp && !shift && focused == 0 && bbtnPrior->isEnabled()) {
        bbtnPrior->click();
        return true;
    }
    const int capacity = Conditions.empty() ? 0 : Conditions.front().PageCapacity;
    // PageDown on the last row of a full page moves to the next page. With a page size of 20 that
    // is row 19.
    if (key->key() == Qt::Key_PageDown && !shift && focused + 1 == capacity &&
        bbtnNext->isEnabled()) {
        bbtnNext->click();
        return true;
    }
    // Other keys go on to the view.
    return false;
}
