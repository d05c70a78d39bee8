/*
 * Runs the export window, where the user builds an output list from the item grid (sgSource) into
 * the output grid (sgDest) with buttons, double-clicks, the Insert key or a drag. Each edit
 * changes layout_ first and then redraws with FillOutputGrid, which also resets the buttons.
 * FormCreate reads the saved settings into loaded_ and the controls, and collectSettings builds
 * settings back from the controls when saving. An export checks the list, asks for confirmation,
 * then writes either a plain text file or a text file that is packed into a self-extracting
 * program. Both paths go through writeExportText, WriteTextFileSafely and WriteRecords, and the
 * records' losses are reported afterwards.
 */
#include "exchange/fileexport/file_export.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/output_file_choice.h"
#include "common/app/program_state.h"
#include "common/app/settings_save.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/app/window_place.h"
#include "common/bindings/hyphen_library.h"
#include "common/codecs/machine_keys.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/input_face.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/radio_group.h"
#include "common/controls/record_range.h"
#include "common/controls/resource_glyphs.h"
#include "exchange/fileexport/encrypted_export.h"
#include "exchange/fileexport/file_export_password.h"
#include "platform/ini_file.h"

#include <QCheckBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int DesignWidth = 640;
constexpr int DesignHeight = 560;
// Window place and size are kept in the same settings section as the export's options.
constexpr WindowPlaceFormat ExportPlace{FileExportSection, false, QSize(DesignWidth, DesignHeight)};
// The format of an item dragged from the item grid: its number.
const QString ItemMime = QStringLiteral("application/x-zelmot-export-item");

// A tool button with its glyph beside the caption, at least 80 pixels wide so the grid's buttons
// line up.
QToolButton* gridButton(const char* name, const QString& caption, const char* glyph,
                        QWidget* parent) {
    auto* button = named(new QToolButton(parent), name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setMinimumWidth(80);
    setGlyph(*button, glyph);
    return button;
}

// A grid of whole rows, one selected at a time, read-only.
QTableWidget* setUpGrid(QTableWidget* table, const char* name, const QStringList& headers) {
    table->setObjectName(name);
    table->setColumnCount(static_cast<int>(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(20);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setColumnWidth(0, 40);
    setInputMethodOff(*table);
    return table;
}

// Every cell is also centred vertically, whatever horizontal alignment is asked for.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

// Hands the dragged item's number to the output grid.
class ItemGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

protected:
    // The grid selects one row at a time, so the first item's row is the dragged item.
    QMimeData* mimeData(const QList<QTableWidgetItem*>& items) const override {
        if (items.isEmpty())
            return nullptr;
        auto* data = new QMimeData;
        data->setData(ItemMime, QByteArray::number(items.first()->row()));
        return data;
    }
    // Offers only ItemMime, which dropOnOutput checks for.
    QStringList mimeTypes() const override { return {ItemMime}; }
};

} // namespace

// Controls must exist before the layout and the connections use them. FormCreate comes last
// because it fills the grids and loads saved values into the connected controls.
TFileExport::TFileExport(std::unique_ptr<TFileExportLink> Link, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      link_(std::move(Link)) {
    setObjectName("FileExport");
    setWindowTitle("テキストファイルの出力");
    buildControls();
    buildLayout();
    connectHandlers();
    FormCreate();
}

// The window's place is stored whenever the window is destroyed.
TFileExport::~TFileExport() {
    savePosition();
}

void TFileExport::buildControls() {
    // Drop events of an item view reach its viewport, so the viewport also accepts drops;
    // eventFilter takes them there.
    sgDest = setUpGrid(new QTableWidget(this), "sgDest", {"列", "出力項目"});
    sgSource = setUpGrid(new ItemGrid(this), "sgSource", {"No.", "項目名"});
    sgSource->setDragEnabled(true);
    sgSource->setDragDropMode(QAbstractItemView::DragOnly);
    sgDest->setAcceptDrops(true);
    sgDest->viewport()->setAcceptDrops(true);
    sgDest->setDragDropMode(QAbstractItemView::DropOnly);

    btnSet = gridButton("btnSet", "セット", "CELLSET", this);
    btnAdd = gridButton("btnAdd", "連結", "CELLADD", this);
    btnAllSet = gridButton("btnAllSet", "全セット", "CELLALLSET", this);
    btnDelete = gridButton("btnDelete", "削除", "CELLDEL", this);
    btnAllClear = gridButton("btnAllClear", "全削除", "CELLALLCLEAR", this);
    // Up and Down show only their glyphs.
    btnUp = gridButton("btnUp", "", "UP", this);
    btnDown = gridButton("btnDown", "", "DOWN", this);

    gbDataSelect = named(new TRecordRangeBox("出力データの選択", this), "gbDataSelect");
    lblDataCount = named(new QLabel("0 件", this), "lblDataCount");
    lblDataCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    chkOutHeader = named(new QCheckBox("１レコード目に項目名を出力する", this), "chkOutHeader");
    chkBindDblQuote = named(new QCheckBox("項目を 「”」 でくくる", this), "chkBindDblQuote");
    chkEditHyphen = named(new QCheckBox("ハイフン編集をする", this), "chkEditHyphen");
    chkEditTel = named(new QCheckBox("電話番号", this), "chkEditTel");
    chkEditFax = named(new QCheckBox("FAX番号", this), "chkEditFax");
    chkEditPos = named(new QCheckBox("郵便番号", this), "chkEditPos");
    chkEditPortable1 = named(new QCheckBox("携帯番号１", this), "chkEditPortable1");
    chkEditPortable2 = named(new QCheckBox("携帯番号２", this), "chkEditPortable2");
    rbEncrypt = named(new QRadioButton("暗号化出力", this), "rbEncrypt");
    rbNormal = named(new QRadioButton("通常出力", this), "rbNormal");
    makeRadioGroup(this, {rbEncrypt, rbNormal});

    pgbarExport = named(new QProgressBar(this), "pgbarExport");
    pgbarExport->setTextVisible(false);
    btnSaveSettings = named(new QPushButton("設定保存", this), "btnSaveSettings");
    btnExport = named(new QPushButton("出力", this), "btnExport");
    btnClose = named(new QPushButton("閉じる", this), "btnClose");
    // Escape acts as the close button.
    btnClose->setShortcut(Qt::Key_Escape);
}

void TFileExport::buildLayout() {
    // The editing buttons sit between the two grids, centred vertically by the stretches above and
    // below them.
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    for (QToolButton* button : {btnSet, btnAdd, btnAllSet, btnDelete, btnAllClear})
        buttons->addWidget(button);
    buttons->addSpacing(12);
    buttons->addWidget(btnUp);
    buttons->addWidget(btnDown);
    buttons->addStretch();
    auto* grids = new QHBoxLayout;
    grids->addWidget(sgDest, 1);
    grids->addLayout(buttons);
    grids->addWidget(sgSource, 1);

    auto* count = new QHBoxLayout;
    count->addStretch();
    count->addWidget(new QLabel("出力対象件数：", this));
    count->addWidget(lblDataCount);
    auto* range = new QVBoxLayout;
    range->addWidget(gbDataSelect);
    range->addLayout(count);

    auto* options = new QGroupBox("出力オプション", this);
    auto* optionGrid = new QGridLayout(options);
    optionGrid->addWidget(chkOutHeader, 0, 0, 1, 3);
    optionGrid->addWidget(chkBindDblQuote, 1, 0, 1, 3);
    optionGrid->addWidget(chkEditHyphen, 2, 0, 1, 3);
    // Three hyphen boxes to a row starting at grid row 3, so box 3 lands on row 4, column 0.
    for (int i = 0; i < HyphenBoxCount; ++i)
        optionGrid->addWidget(hyphenBoxes()[static_cast<std::size_t>(i)], 3 + i / 3, i % 3);
    auto* type = new QGroupBox("出力タイプ", this);
    auto* typeRow = new QHBoxLayout(type);
    typeRow->addWidget(rbEncrypt);
    typeRow->addWidget(rbNormal);
    auto* right = new QVBoxLayout;
    right->addWidget(options);
    right->addWidget(type);

    auto* middle = new QHBoxLayout;
    middle->addLayout(range);
    middle->addLayout(right);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnSaveSettings);
    bottom->addStretch();
    bottom->addWidget(btnExport);
    bottom->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids, 1);
    layout->addLayout(middle);
    layout->addWidget(pgbarExport);
    layout->addLayout(bottom);
}

void TFileExport::connectHandlers() {
    connectHandler(btnSet, &QToolButton::clicked, this, &TFileExport::btnSetClick);
    connectHandler(btnAdd, &QToolButton::clicked, this, &TFileExport::btnAddClick);
    connectHandler(btnAllSet, &QToolButton::clicked, this, &TFileExport::btnAllSetClick);
    connectHandler(btnDelete, &QToolButton::clicked, this, &TFileExport::btnDeleteClick);
    connectHandler(btnAllClear, &QToolButton::clicked, this, &TFileExport::btnAllClearClick);
    connectHandler(btnUp, &QToolButton::clicked, this, &TFileExport::btnUpClick);
    connectHandler(btnDown, &QToolButton::clicked, this, &TFileExport::btnDownClick);
    connectHandler(btnSaveSettings, &QPushButton::clicked, this,
                   &TFileExport::btnSaveSettingsClick);
    connectHandler(btnExport, &QPushButton::clicked, this, &TFileExport::btnExportClick);
    connectHandler(btnClose, &QPushButton::clicked, this, [this] { close(); });
    connectHandler(gbDataSelect, &TRecordRangeBox::choiceChanged, this,
                   &TFileExport::UpdateTargetCount);
    // Every change of the current output row enables and disables the buttons for that row.
    connectHandler(sgDest, &QTableWidget::currentCellChanged, this, [this] { UpdateButtons(); });
    // Double-clicking an output row deletes it, but only while there is something to delete.
    connectHandler(sgDest, &QTableWidget::cellDoubleClicked, this, [this] {
        if (btnDelete->isEnabled())
            btnDeleteClick();
    });
    // Puts the double-clicked item at the current output row and keeps the item selection where it
    // is.
    connectHandler(sgSource, &QTableWidget::cellDoubleClicked, this,
                   [this] { setItemAt(outputRow(), TSetSelection::KeepItem); });
    for (QCheckBox* box : {chkOutHeader, chkBindDblQuote, chkEditHyphen, chkEditTel, chkEditFax,
                           chkEditPos, chkEditPortable1, chkEditPortable2})
        connectHandler(box, &QCheckBox::toggled, this, [box] { paintCheckCaption(*box); });
    // The hyphen boxes can only be changed while the master switch is ticked.
    connectHandler(chkEditHyphen, &QCheckBox::toggled, this, &TFileExport::UpdateHyphenBoxes);
    for (QRadioButton* option : {rbEncrypt, rbNormal})
        connectHandler(option, &QRadioButton::toggled, this, [this] {
            paintChosenOption(rbEncrypt->isChecked() ? *rbEncrypt : *rbNormal,
                              {rbEncrypt, rbNormal});
        });
    // sgDest is filtered for the Delete and Enter keys, its viewport for drags, and sgSource for
    // the Insert key.
    sgDest->installEventFilter(this);
    sgDest->viewport()->installEventFilter(this);
    sgSource->installEventFilter(this);
}

void TFileExport::FormCreate() {
    // Settings come before the grids are filled, because layout_ comes from them; names come
    // before both grids, which show names_.
    restoreWindowPlace(*this, IniFile(programSettingsFile()), ExportPlace);
    LoadSettings();
    refreshNames();
    FillItemGrid();
    FillOutputGrid(0);
    sgSource->setCurrentCell(0, 0);
    // The range is fitted to the list; the count follows through choiceChanged.
    gbDataSelect->Load(loaded_.DataSelect, loaded_.BeginPos, loaded_.EndPos, link_->GetRowCount());
    UpdateButtons();
}

// Copies the saved layout and options into the window's own state and controls.
void TFileExport::LoadSettings() {
    loaded_ = TFileExportRules::LoadSettings(IniFile(programSettingsFile()));
    layout_ = loaded_.Layout;
    const TExportOptions& options = loaded_.Options;
    chkOutHeader->setChecked(options.OutHeader);
    chkBindDblQuote->setChecked(options.BindDblQuote);
    chkEditHyphen->setChecked(options.EditHyphen);
    for (std::size_t i = 0; i < options.HyphenBoxes.size(); ++i)
        hyphenBoxes()[i]->setChecked(options.HyphenBoxes[i]);
    (loaded_.Type == TOutputType::Plain ? rbNormal : rbEncrypt)->setChecked(true);
    // setChecked emits toggled only when the state changes, so captions, the chosen option and the
    // hyphen boxes' enabled state are redrawn here for unchanged controls too.
    for (QCheckBox* box : {chkOutHeader, chkBindDblQuote, chkEditHyphen, chkEditTel, chkEditFax,
                           chkEditPos, chkEditPortable1, chkEditPortable2})
        paintCheckCaption(*box);
    paintChosenOption(rbEncrypt->isChecked() ? *rbEncrypt : *rbNormal, {rbEncrypt, rbNormal});
    UpdateHyphenBoxes();
}

// Starts from loaded_, so fields the window does not edit, such as the file names, keep their
// loaded values.
TFileExportSettings TFileExport::collectSettings() const {
    TFileExportSettings settings = loaded_;
    settings.Layout = layout_;
    const TRecordRangeRules& range = gbDataSelect->Rules();
    settings.DataSelect = static_cast<int>(range.DataSelect());
    settings.BeginPos = range.RangeBegin();
    settings.EndPos = range.RangeEnd();
    settings.Type = rbNormal->isChecked() ? TOutputType::Plain : TOutputType::Encrypted;
    TExportOptions& options = settings.Options;
    options.OutHeader = chkOutHeader->isChecked();
    options.BindDblQuote = chkBindDblQuote->isChecked();
    options.EditHyphen = chkEditHyphen->isChecked();
    for (std::size_t i = 0; i < options.HyphenBoxes.size(); ++i)
        options.HyphenBoxes[i] = hyphenBoxes()[i]->isChecked();
    return settings;
}

void TFileExport::refreshNames() {
    const ProgramState& state = programState();
    names_ = ExportItemNames(state.KeywordCaptions, state.ProtectMemoCaptions);
}

// Row n holds item n, and its first column shows n + 1.
void TFileExport::FillItemGrid() {
    sgSource->setRowCount(ExportItemCount);
    for (int item = 0; item < ExportItemCount; ++item) {
        sgSource->setItem(item, 0, cell(QString::number(item + 1), Qt::AlignRight));
        sgSource->setItem(item, 1, cell(names_[static_cast<std::size_t>(item)]));
    }
}

// The grid has one row per entry plus an empty last row. SelectRow is clamped to that range: with
// 3 entries, a SelectRow of 5 selects row 3, the empty row.
void TFileExport::FillOutputGrid(int SelectRow) {
    const auto& entries = layout_.Entries();
    sgDest->setRowCount(layout_.Count() + 1);
    for (int row = 0; row < layout_.Count(); ++row) {
        const TExportEntry& entry = entries[static_cast<std::size_t>(row)];
        sgDest->setItem(row, 0, cell(TFileExportRules::ColumnText(entry), Qt::AlignRight));
        sgDest->setItem(row, 1, cell(names_[static_cast<std::size_t>(entry.Item)]));
    }
    sgDest->setItem(layout_.Count(), 0, cell(QString()));
    sgDest->setItem(layout_.Count(), 1, cell(QString()));
    sgDest->setCurrentCell(std::clamp(SelectRow, 0, layout_.Count()), 1);
    UpdateButtons();
}

// The order must match the index order of TExportOptions::HyphenBoxes, because loading and saving
// pair them by index.
std::array<QCheckBox*, HyphenBoxCount> TFileExport::hyphenBoxes() const {
    return {chkEditTel, chkEditFax, chkEditPos, chkEditPortable1, chkEditPortable2};
}

// currentRow is -1 when nothing is selected, which becomes row 0; the empty last row (Count) is a
// valid result.
int TFileExport::outputRow() const {
    return std::clamp(sgDest->currentRow(), 0, layout_.Count());
}

int TFileExport::itemRow() const {
    return std::clamp(sgSource->currentRow(), 0, ExportItemCount - 1);
}

// Clamped, so moving past the last item stays on the last item.
void TFileExport::setItemRowSelection(int Row) {
    sgSource->setCurrentCell(std::clamp(Row, 0, ExportItemCount - 1), 1);
}

int TFileExport::TargetCount() const {
    return gbDataSelect->TargetCount(*link_);
}

void TFileExport::UpdateTargetCount() {
    lblDataCount->setText(TFileExportRules::TargetText(TargetCount()));
    UpdateButtons();
}

// セット and 全セット are never disabled here; the others need at least one entry or a movable row. 出力
// follows the target count as well as the list.
void TFileExport::UpdateButtons() {
    const bool any = layout_.Count() > 0;
    const int row = outputRow();
    btnAdd->setEnabled(any);
    btnDelete->setEnabled(any);
    btnAllClear->setEnabled(any);
    btnUp->setEnabled(layout_.CanMoveUp(row));
    btnDown->setEnabled(layout_.CanMoveDown(row));
    btnExport->setEnabled(TFileExportRules::ExportEnabled(TargetCount(), layout_.Count()));
}

void TFileExport::UpdateHyphenBoxes() {
    for (QCheckBox* box : hyphenBoxes())
        box->setEnabled(chkEditHyphen->isChecked());
}

void TFileExport::UpdateDataCount() {
    gbDataSelect->UpdateDataCount(link_->GetRowCount());
}

// Both grids show item names, so both are refilled, and the output selection stays on its row.
void TFileExport::UpdateKeywordNames() {
    refreshNames();
    FillItemGrid();
    FillOutputGrid(outputRow());
}

// Protected memo captions appear in the same name list, so the same refill applies.
void TFileExport::UpdateProtectMemoNames() {
    UpdateKeywordNames();
}

int TFileExport::message(const QString& text, unsigned flags) {
    return AppMessageBox(this, text, QString::fromUtf8(ProductTitle), flags);
}

// セット at an output row. The button and the Insert key move the output selection below the
// new entry and the item selection to the next item; a double-click keeps the item selection,
// a drop both.
void TFileExport::setItemAt(int Row, TSetSelection Selection) {
    // A full list shows the limit message and leaves the grids and selections unchanged. For a set
    // at row 2 with item 4 selected, MoveBoth selects output row 3 and item 5.
    const int item = itemRow();
    if (!layout_.SetItem(item, Row)) {
        message(TFileExportRules::LimitText(), MessageBoxFlags::Information);
        return;
    }
    FillOutputGrid(Selection == TSetSelection::KeepBoth ? Row : Row + 1);
    setItemRowSelection(Selection == TSetSelection::MoveBoth ? item + 1 : item);
}

void TFileExport::btnSetClick() {
    setItemAt(outputRow(), TSetSelection::MoveBoth);
}

// The selection goes to row + 1. With 3 entries, joining at row 1 selects the new entry at row 2.
// Joining at the empty row 3 adds entry 3 and selects row 4, the new empty row.
void TFileExport::btnAddClick() {
    const int row = outputRow();
    if (!layout_.JoinItem(itemRow(), row)) {
        message(TFileExportRules::LimitText(), MessageBoxFlags::Information);
        return;
    }
    FillOutputGrid(row + 1);
}

void TFileExport::btnAllSetClick() {
    layout_.SetAllItems();
    FillOutputGrid(0);
}

// outputRow is read again after the entry is gone, and is clamped to the smaller list. Deleting
// the last of 3 entries at row 2 therefore selects row 2, now the empty row.
void TFileExport::btnDeleteClick() {
    layout_.DeleteEntry(outputRow());
    FillOutputGrid(outputRow());
}

void TFileExport::btnAllClearClick() {
    layout_.Clear();
    FillOutputGrid(0);
}

// The selection follows the moved entry one row up.
void TFileExport::btnUpClick() {
    const int row = outputRow();
    if (!layout_.CanMoveUp(row))
        return;
    layout_.MoveUp(row);
    FillOutputGrid(row - 1);
}

// The selection follows the moved entry one row down.
void TFileExport::btnDownClick() {
    const int row = outputRow();
    if (!layout_.CanMoveDown(row))
        return;
    layout_.MoveDown(row);
    FillOutputGrid(row + 1);
}

// Saves the window's current settings and lets saveSettingsReported report how the save went.
void TFileExport::btnSaveSettingsClick() {
    const WaitCursor wait;
    IniFile ini(programSettingsFile());
    TFileExportRules::SaveSettings(ini, collectSettings());
    saveSettingsReported(ini, this);
}

// The list and the output type are judged against the admin password and admin mode. For every
// refusal except AdminModeRequired, focus moves to the item grid so the user can change the list.
bool TFileExport::checkEntries() {
    const ProgramState& state = programState();
    const TExportRefusal refusal = TFileExportRules::CheckEntries(
        layout_.Entries(), rbNormal->isChecked() ? TOutputType::Plain : TOutputType::Encrypted,
        !state.AdminPassword.empty(), state.AdminMode);
    if (refusal == TExportRefusal::None)
        return true;
    message(TFileExportRules::RefusalText(refusal), TFileExportRules::RefusalFlags(refusal));
    if (refusal != TExportRefusal::AdminModeRequired)
        sgSource->setFocus();
    return false;
}

void TFileExport::btnExportClick() {
    if (!checkEntries())
        return;
    if (message(TFileExportRules::ConfirmText(), MessageBoxFlags::YesNo) != MessageBoxResult::Yes)
        return;
    // The output type is read when the export starts, after both checks.
    if (rbNormal->isChecked())
        exportToTextFile();
    else
        exportToSelfExtractingFile();
}

// Cancelling the file choice writes nothing. Otherwise the text goes to loaded_.FileNormal,
// appended or replaced by the user's answer.
void TFileExport::exportToTextFile() {
    const int answer = ChooseTextFile();
    if (answer == OutputFileAnswer::Cancelled)
        return;
    const WaitCursor wait;
    const std::optional<int> written =
        writeExportText(loaded_.FileNormal, answer == OutputFileAnswer::Append, loaded_.FileNormal);
    // A failed write has already been reported; nothing is saved or announced.
    if (!written)
        return;
    completeExport(*written);
    reportLosses();
}

// The readable text lives only in a private folder that goes with `folder` on every path; the
// chosen file becomes the packed program or stays as it was.
void TFileExport::exportToSelfExtractingFile() {
    // The file and password are asked for before any folder is made, so cancelling either leaves
    // nothing behind.
    if (ChooseEncryptedFile() == OutputFileAnswer::Cancelled)
        return;
    TFileExportPassword passwordDialog(this, programState().SettingsFolder, programSettingsFile());
    if (passwordDialog.exec() != QDialog::Accepted)
        return;
    const EncryptedExportFolder folder(loaded_.FileEncrypt);
    if (!folder.isUsable()) {
        message(QStringLiteral("フォルダーが作成できませんでした  "), MessageBoxFlags::Stop);
        return;
    }
    const WaitCursor wait;
    const std::optional<int> written =
        writeExportText(folder.textPath(), false, loaded_.FileEncrypt);
    if (!written)
        return;
    const SelfExtractingTarget target{programState().ExeFolder, this, loaded_.FileEncrypt};
    // A failed packing leaves no completion message and no saved settings; only the progress bar
    // is reset.
    if (!makeSelfExtractingFile(target, passwordDialog.Password, folder)) {
        pgbarExport->setValue(0);
        return;
    }
    completeExport(*written);
    reportLosses();
}

std::optional<int> TFileExport::writeExportText(const QString& path, bool append,
                                                const QString& shownPath) {
    // The range is at least 0..1, because a 0..0 range makes QProgressBar show a busy indicator
    // instead of progress.
    pgbarExport->setRange(0, std::max(TargetCount(), 1));
    pgbarExport->setValue(0);
    // Repaints now so the reset bar shows before the write blocks the window.
    repaint();
    int written = 0;
    try {
        WriteTextFileSafely(path, append,
                            [&](QIODevice& output) { written = WriteRecords(output); });
    } catch (const EExportWriteError&) {
        // The user knows the file they chose, not the private folder behind it.
        pgbarExport->setValue(0);
        message(EExportWriteError(shownPath).message(), MessageBoxFlags::Stop);
        return std::nullopt;
    } catch (const Exception& error) {
        pgbarExport->setValue(0);
        message(error.message(), MessageBoxFlags::Stop);
        return std::nullopt;
    }
    return written;
}

void TFileExport::completeExport(int written) {
    // The settings of a finished export are kept as the window's own: the end of the handle saves
    // them, and nobody waits for that save.
    IniFile ini(programSettingsFile());
    TFileExportRules::SaveSettings(ini, collectSettings());
    // The target count and the written count differ when records were no longer in the table.
    message(TFileExportRules::CompletionText(TargetCount(), written), MessageBoxFlags::Information);
    btnClose->setFocus();
}

// Shown only after a completed export, and only when at least one record lost characters.
void TFileExport::reportLosses() {
    if (losses_.Records > 0)
        message(TFileExportRules::LossText(losses_, names_), MessageBoxFlags::Exclamation);
}

// Record numbers are collected from the chosen rows first, so lines follow the rows' order. The
// options come from the controls at the time of the export, not from the saved settings.
int TFileExport::WriteRecords(QIODevice& Output) {
    Table* table = link_->AdrsTable();
    // A missing table is reported as a failed write of the plain output file.
    if (table == nullptr)
        throw EExportWriteError(loaded_.FileNormal);
    std::vector<std::int32_t> recNos;
    for (const int row : gbDataSelect->Rules().Rows(*link_))
        recNos.push_back(link_->GetRowRecNo(row));
    TExportContext context;
    context.GroupNames = programState().GroupNames;
    context.Senders = link_->Senders();
    context.FieldKey = FieldKeyText();
    context.Hyphenate = [](const AnsiString& number) { return HyphenatePhoneText(number); };
    TExportWriter writer(*table, layout_.Entries(), names_, std::move(context),
                         collectSettings().Options);
    const int written =
        writer.WriteRecords(Output, recNos, [this](int count) { pgbarExport->setValue(count); });
    // losses_ is replaced on each export and read by reportLosses.
    losses_ = writer.Losses();
    return written;
}

int TFileExport::ChooseTextFile() {
    TOutputFileChoice choice;
    choice.Filter = QStringLiteral("テキストファイル (*.txt)|*.txt|ＣＳＶファイル (*.csv)|*.csv|"
                                   "すべてのファイル (*.*)|*.*");
    choice.DefaultName = QStringLiteral("アドレス帳");
    choice.Extend = &TFileExportRules::WithTextExtension;
    return ChooseOutputFile(this, choice, loaded_.FileNormal, programState().DataFolder);
}

// The self-extracting file is always written whole, so appending is not offered.
int TFileExport::ChooseEncryptedFile() {
    TOutputFileChoice choice;
    choice.Filter = QStringLiteral("AES自己復元ファイル (*.exe)|*.exe");
    choice.DefaultName = QStringLiteral("アドレス帳");
    choice.Extend = &WithExeExtension;
    choice.OfferAppend = false;
    return ChooseOutputFile(this, choice, loaded_.FileEncrypt, programState().DataFolder);
}

// Handles DragEnter, DragMove and Drop alike. A drag from anywhere else, or without ItemMime, is
// ignored but the event is still consumed.
bool TFileExport::dropOnOutput(QEvent* event) {
    auto* drag = static_cast<QDropEvent*>(event);
    if (drag->source() != sgSource || !drag->mimeData()->hasFormat(ItemMime)) {
        drag->ignore();
        return true;
    }
    const int hovered = sgDest->rowAt(drag->position().toPoint().y());
    // rowAt gives -1 below the last row, which becomes the empty last row.
    const int row = hovered < 0 ? layout_.Count() : hovered;
    if (event->type() == QEvent::Drop) {
        const int item = drag->mimeData()->data(ItemMime).toInt();
        // The dropped item is selected first, because setItemAt reads the item from the item
        // grid's selection.
        setItemRowSelection(item);
        TZelmotApplication::RunReporting([&] { setItemAt(row, TSetSelection::KeepBoth); });
    } else {
        // While dragging, the current output row follows the pointer and shows where the item will
        // go.
        sgDest->setCurrentCell(row, 1);
    }
    drag->acceptProposedAction();
    return true;
}

bool TFileExport::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == sgDest->viewport() &&
        (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop))
        return dropOnOutput(event);
    if (type != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Delete on the output grid works like 削除, only while that button is enabled.
    if (watched == sgDest && key == Qt::Key_Delete && btnDelete->isEnabled()) {
        TZelmotApplication::RunReporting([this] { btnDeleteClick(); });
        return true;
    }
    // Enter on the output grid moves focus to the item grid instead of moving the selection.
    if (watched == sgDest && isEnterKeyPress(event)) {
        sgSource->setFocus();
        return true;
    }
    // Insert on the item grid works like the セット button.
    if (watched == sgSource && key == Qt::Key_Insert) {
        TZelmotApplication::RunReporting([this] { btnSetClick(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFileExport::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Each time this window becomes active, BringModalWindowForward is called for it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        BringModalWindowForward(this);
}

void TFileExport::savePosition() {
    IniFile ini(programSettingsFile());
    storeWindowPlace(*this, ini, ExportPlace);
}
