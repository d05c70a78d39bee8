/*
 * Imports a text file into the open address book through a dialog. The user names a file, and its
 * header line is read and checked, with a question where its encoding is doubtful. The file's
 * columns are listed in the left grid and mapped to items in the right grid by buttons,
 * double-click, Insert or drag and drop; constant values can be set too. SourceMap holds the
 * mapping, and every change to it is followed by showItemSources and setButtonsForItem so the grid
 * and buttons stay in step. FileLoaded, ImportFileName, columns_ and checkedContent_ describe the
 * file held, and modeChanged enables the controls from them. 取り込み takes any edited name, rereads
 * the file to confirm its content is unchanged, asks ConfirmImportStart, and then runImport runs
 * the engine and saves the settings.
 */
#include "exchange/import/file_import.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/file_dialogs.h"
#include "common/app/handler_connector.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/app/window_place.h"
#include "common/codecs/machine_keys.h"
#include "common/controls/resource_glyphs.h"
#include "common/data/data_module.h"
#include "exchange/import/import_dialogs.h"
#include "exchange/import/import_held_copies.h"
#include "exchange/import/import_key_action.h"
#include "exchange/maintenance/maintenance_steps.h"
#include "platform/ini_file.h"
#include "platform/table/table.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <optional>

namespace {

// The window's place is read under this section in LoadSettings and written back by the destructor
// on every close, whether the dialog was accepted or cancelled.
constexpr WindowPlaceFormat ImportPlace{FileImportSection};
// Room for any path the system can name: a file chosen with 参照 or remembered from the last
// import is shown whole, as an edit that cut it would show one file while the window held another.
constexpr int FileEditLength = 4096;

// Builds a read-only grid that selects one whole row at a time and has no row header. The template
// parameter lets the drag-enabled ColumnGrid be built the same way as a plain QTableWidget.
template <typename Grid = QTableWidget>
Grid* makeGrid(QWidget* owner, int rows, const QStringList& titles) {
    auto* grid = new Grid(rows, static_cast<int>(titles.size()), owner);
    grid->setHorizontalHeaderLabels(titles);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAttribute(Qt::WA_InputMethodEnabled, false);
    return grid;
}

// Constants show in blue and unnamed columns in red; any other kind gets an invalid colour, which
// showItemSources takes as "leave the default foreground".
QColor sourceColour(ImportSourceKind kind) {
    switch (kind) {
    case ImportSourceKind::Constant:
        return Qt::blue;
    case ImportSourceKind::UnnamedColumn:
        return Qt::red;
    default:
        return {};
    }
}

// The file-column grid: a dragged row carries its column number, so that the mapping grid takes
// drops from this grid only.
class ColumnGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

protected:
    QStringList mimeTypes() const override { return {QString::fromLatin1(ImportColumnMimeType)}; }
    // With single-row selection, the items are the cells of one row, so the front item's row is
    // the file column's index. It is written as decimal text, and draggedColumn parses it back. An
    // empty selection starts no drag.
    QMimeData* mimeData(const QList<QTableWidgetItem*>& items) const override {
        if (items.isEmpty())
            return nullptr;
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(ImportColumnMimeType),
                      QByteArray::number(items.front()->row()));
        return data;
    }
};

// The file column a drag carries; nothing for a drag from anywhere else.
std::optional<int> draggedColumn(const QMimeData* data) {
    // A drag that lacks the format, or whose data does not parse as a number, yields nothing, and
    // the filters then refuse it.
    if (data == nullptr || !data->hasFormat(QString::fromLatin1(ImportColumnMimeType)))
        return std::nullopt;
    bool ok = false;
    const int column = data->data(QString::fromLatin1(ImportColumnMimeType)).toInt(&ok);
    return ok ? std::optional<int>(column) : std::nullopt;
}

// Drops on the mapping grid's rows: the row under the pointer is selected while dragging, and
// a drop puts the dragged column into the item of that row.
class MappingDrops : public QObject {
public:
    MappingDrops(QTableWidget* grid, std::function<void(int column, int row)> drop)
        : QObject(grid), grid_(grid), drop_(std::move(drop)) {}
    // All three drag events are consumed here, so the grid's own drop handling never runs; only
    // the callback changes the mapping. Other events pass through unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            handle(static_cast<QDropEvent*>(event));
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    // rowAt gives -1 below the last row, so a drag there is refused. The current cell keeps its
    // column, or takes 0 when there is none, so only the highlighted row follows the pointer. The
    // callback fires on Drop alone with a zero-based row; the lambda in buildItemGroup adds one to
    // make it an item number.
    void handle(QDropEvent* event) {
        const std::optional<int> column = draggedColumn(event->mimeData());
        const int row = grid_->rowAt(event->position().toPoint().y());
        if (!column || row < 0) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::CopyAction);
        event->accept();
        grid_->setCurrentCell(row, grid_->currentColumn() < 0 ? 0 : grid_->currentColumn());
        if (event->type() == QEvent::Drop)
            drop_(*column, row);
    }

    QTableWidget* grid_;
    std::function<void(int, int)> drop_;
};

// A drag over the mapping grid's title row scrolls the grid up one row.
class TitleRowDrags : public QObject {
public:
    explicit TitleRowDrags(QTableWidget* grid) : QObject(grid), grid_(grid) {}
    // Each enter or move event over the titles scrolls one row up. QScrollBar clamps the value at
    // its minimum, so this stops at the top. A drag that carries no file column is refused and
    // consumed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove)
            return QObject::eventFilter(watched, event);
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!draggedColumn(drag->mimeData())) {
            drag->ignore();
            return true;
        }
        QScrollBar* rows = grid_->verticalScrollBar();
        rows->setValue(rows->value() - 1);
        drag->accept();
        return true;
    }

private:
    QTableWidget* grid_;
};

} // namespace

// captions_ is set in the initialiser list because buildWindow already uses it for the item names.
// LoadSettings needs the widgets built, and it ends in modeChanged, which reads FileLoaded.
TFileImport::TFileImport(QWidget* owner, FileImportLinks links)
    : QDialog(owner), links_(std::move(links)), captions_(ImportCaptionsOf(programState())) {
    setWindowTitle(QString::fromUtf8(FileImportCaption));
    buildWindow();
    LoadSettings();
    setButtonsForItem();
}

TFileImport::~TFileImport() {
    IniFile ini(programSettingsFile());
    storeWindowPlace(*this, ini, ImportPlace);
}

// The progress bar takes the spare width of the bottom row, and the item group takes the spare
// height.
void TFileImport::buildWindow() {
    gbFile = buildFileGroup();
    gbItems = buildItemGroup();
    gbOptions = buildOptionGroup();
    pgbar = new QProgressBar(this);
    btnImport = new QPushButton(QStringLiteral("取り込み"), this);
    btnCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    connectHandler(btnImport, &QPushButton::clicked, this, &TFileImport::btnImportClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(pgbar, 1);
    bottom->addWidget(btnImport);
    bottom->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbFile);
    layout->addWidget(gbItems, 1);
    layout->addWidget(gbOptions);
    layout->addLayout(bottom);
    resize(ScaleToScreenDpi(900, true), ScaleToScreenDpi(640, true));
    moveFocusOnEnter({rbAdd, rbUpdate, rbMatchRecNo, rbMatchCustomCode, cbMatchColumn, cbSkipRecord,
                      cbNotAutoSupplement, cbSetCorp, rbCorpAll, rbCorpNoName, cbPriorityClass});
}

// Both pairs of radio buttons share one parent. Without the two button groups, auto-exclusivity
// would make all four a single choice, and picking a match kind would uncheck 追加 or 更新.
QGroupBox* TFileImport::buildFileGroup() {
    auto* group = new QGroupBox(this);
    edtFile = new QLineEdit(group);
    edtFile->setMaxLength(FileEditLength);
    btnBrowse = new QPushButton(QStringLiteral("参照"), group);
    setGlyph(*btnBrowse, QStringLiteral("FOLDER"));
    rbAdd = new QRadioButton(QStringLiteral("追加"), group);
    rbUpdate = new QRadioButton(QStringLiteral("更新"), group);
    rbMatchRecNo = new QRadioButton(QStringLiteral("レコード番号"), group);
    rbMatchCustomCode = new QRadioButton(QStringLiteral("顧客コード"), group);
    cbMatchColumn = new QComboBox(group);
    auto* modes = new QButtonGroup(group);
    modes->addButton(rbAdd);
    modes->addButton(rbUpdate);
    auto* matching = new QButtonGroup(group);
    matching->addButton(rbMatchRecNo);
    matching->addButton(rbMatchCustomCode);
    connectHandler(btnBrowse, &QPushButton::clicked, this, &TFileImport::chooseFile);
    // Enter in the edit loads the typed file's header, instead of triggering the dialog's default
    // button.
    edtFile->installEventFilter(
        new ImportKeyAction(this, Qt::Key_Return, [this] { fileEntered(); }));
    // toggled fires on both checking and unchecking, so this one connection covers a switch to
    // either mode; the same holds for the match-kind connection below.
    connectHandler(rbUpdate, &QRadioButton::toggled, this, &TFileImport::modeChanged);
    connectHandler(rbMatchCustomCode, &QRadioButton::toggled, this,
                   &TFileImport::preselectMatchingColumn);
    auto* layout = new QGridLayout(group);
    layout->addWidget(new QLabel(QStringLiteral("取り込むファイル："), group), 0, 0);
    layout->addWidget(edtFile, 0, 1, 1, 4);
    layout->addWidget(btnBrowse, 0, 5);
    layout->addWidget(rbAdd, 1, 0);
    layout->addWidget(rbUpdate, 1, 1);
    layout->addWidget(rbMatchRecNo, 1, 2);
    layout->addWidget(rbMatchCustomCode, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("取り込むファイルの項目："), group), 1, 4);
    layout->addWidget(cbMatchColumn, 1, 5);
    return group;
}

QGroupBox* TFileImport::buildItemGroup() {
    auto* group = new QGroupBox(this);
    sgSource =
        makeGrid<ColumnGrid>(group, 0, {QStringLiteral("No."), QStringLiteral("ファイルの項目")});
    sgSource->setDragEnabled(true);
    sgSource->setDragDropMode(QAbstractItemView::DragOnly);
    QStringList titles{QStringLiteral("項目名")};
    // Column 0 holds the item names, and columns 1 to ImportSourcesPerItem hold the sources of
    // each item; scrollSourceColumns hides among these.
    for (int s = 1; s <= ImportSourcesPerItem; ++s)
        titles << QStringLiteral("第%1項目").arg(s);
    sgDest = makeGrid(group, ImportItemCount, titles);
    sgDest->setContextMenuPolicy(Qt::ActionsContextMenu);
    sgDest->viewport()->setAcceptDrops(true);
    // Drops arrive on the viewport, not the table, so the filter is installed there. It turns the
    // zero-based row into a one-based item number.
    sgDest->viewport()->installEventFilter(new MappingDrops(
        sgDest, [this](int column, int row) { dropColumnOnItem(column, row + 1); }));
    sgDest->horizontalHeader()->viewport()->setAcceptDrops(true);
    sgDest->horizontalHeader()->viewport()->installEventFilter(new TitleRowDrags(sgDest));
    for (int item = 1; item <= ImportItemCount; ++item)
        sgDest->setItem(item - 1, 0, new QTableWidgetItem(ImportItemName(item, captions_)));
    // Each button gets its glyph and a click handler. The same helper builds the text-less Up and
    // Down buttons, which show only their glyph.
    const auto button = [this, group](const char* text, const char* glyph,
                                      void (TFileImport::*slot)()) {
        auto* b = new QPushButton(QString::fromUtf8(text), group);
        setGlyph(*b, QString::fromLatin1(glyph));
        connectHandler(b, &QPushButton::clicked, this, slot);
        return b;
    };
    bbtnSet = button("セット", "CELLSET", &TFileImport::bbtnSetClick);
    bbtnAdd = button("追加", "CELLADD", &TFileImport::bbtnAddClick);
    bbtnConst = button("固定値", "CELLCONST", &TFileImport::bbtnConstClick);
    bbtnDelete = button("削除", "CELLDEL", &TFileImport::bbtnDeleteClick);
    bbtnRowClear = button("行クリア", "CELLROWCLEAR", &TFileImport::bbtnRowClearClick);
    bbtnAllClear = button("全クリア", "CELLALLCLEAR", &TFileImport::bbtnAllClearClick);
    bbtnUp = button("", "UP", &TFileImport::bbtnUpClick);
    bbtnDown = button("", "DOWN", &TFileImport::bbtnDownClick);
    bbtnAllSet = button("一括セット", "CELLALLSET", &TFileImport::bbtnAllSetClick);
    const auto menuItem = [this](const char* text, void (TFileImport::*slot)()) {
        auto* action = new QAction(QString::fromUtf8(text), sgDest);
        connectHandler(action, &QAction::triggered, this, slot);
        sgDest->addAction(action);
        return action;
    };
    pmiSetView = menuItem("セットした内容を確認", &TFileImport::pmiSetViewClick);
    pmiRowClear = menuItem("行クリア", &TFileImport::bbtnRowClearClick);
    pmiAllClear = menuItem("全クリア", &TFileImport::bbtnAllClearClick);
    // A double-click on a file column fills the selected item's first slot or appends to it, as
    // Insert and dropping do.
    connectHandler(sgSource, &QTableWidget::cellDoubleClicked, this, &TFileImport::setOrAdd);
    // Opens the sources view only for an item that has something set; a double-click on an empty
    // item does nothing.
    connectHandler(sgDest, &QTableWidget::cellDoubleClicked, this, [this] {
        if (SourceMap.hasSource(selectedItem()))
            pmiSetViewClick();
    });
    connectHandler(sgDest, &QTableWidget::itemSelectionChanged, this,
                   &TFileImport::setButtonsForItem);
    sgSource->installEventFilter(new ImportKeyAction(this, Qt::Key_Insert, [this] { setOrAdd(); }));
    sgSource->installEventFilter(
        new ImportKeyAction(this, Qt::Key_Return, [this] { focusNextChild(); }));
    sgDest->installEventFilter(
        new ImportKeyAction(this, Qt::Key_Delete, [this] { bbtnDeleteClick(); }));
    sgDest->installEventFilter(
        new ImportKeyAction(this, Qt::Key_Return, [this] { sgSource->setFocus(); }));
    // Left and Right in the mapping grid scroll its source columns rather than moving the current
    // cell.
    sgDest->installEventFilter(
        new ImportKeyAction(this, Qt::Key_Left, [this] { scrollSourceColumns(-1); }));
    sgDest->installEventFilter(
        new ImportKeyAction(this, Qt::Key_Right, [this] { scrollSourceColumns(1); }));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {bbtnSet, bbtnAdd, bbtnConst, bbtnDelete, bbtnRowClear, bbtnAllClear,
                           bbtnUp, bbtnDown, bbtnAllSet})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(sgSource, 1);
    layout->addLayout(buttons);
    layout->addWidget(sgDest, 3);
    return group;
}

// Toggling cbSetCorp runs modeChanged, which enables the three company options only while it is
// ticked in add mode.
QGroupBox* TFileImport::buildOptionGroup() {
    auto* group = new QGroupBox(this);
    cbSkipRecord =
        new QCheckBox(QStringLiteral("取り込むテキストファイルの１件目は取り込まない"), group);
    cbNotAutoSupplement =
        new QCheckBox(QStringLiteral("取り込み項目の自動補完をおこなわない"), group);
    cbSetCorp =
        new QCheckBox(QStringLiteral("会社名が入力された場合に以下の処理をおこなう"), group);
    rbCorpAll = new QRadioButton(QStringLiteral("すべて会社扱いにする"), group);
    rbCorpNoName = new QRadioButton(QStringLiteral("名前の無いデータは会社扱いにする"), group);
    cbPriorityClass = new QCheckBox(QStringLiteral("個人会社区分を優先する"), group);
    connectHandler(cbSetCorp, &QCheckBox::toggled, this, &TFileImport::modeChanged);
    auto* layout = new QGridLayout(group);
    layout->addWidget(cbSkipRecord, 0, 0, 1, 2);
    layout->addWidget(cbNotAutoSupplement, 1, 0, 1, 2);
    layout->addWidget(cbSetCorp, 2, 0, 1, 2);
    layout->addWidget(rbCorpAll, 3, 0);
    layout->addWidget(rbCorpNoName, 3, 1);
    layout->addWidget(cbPriorityClass, 4, 0);
    return group;
}

// A remembered file is shown only if it still exists, and it is not read: FileLoaded stays false
// until Enter, 参照 or a drop loads a header. A stored type of 1 picks the second radio of each
// pair, and any other value picks the first.
void TFileImport::LoadSettings() {
    const IniFile ini(programSettingsFile());
    const FileImportSettings settings = LoadFileImportSettings(ini);
    if (QFileInfo::exists(settings.File))
        edtFile->setText(settings.File);
    (settings.ImportType == 1 ? rbUpdate : rbAdd)->setChecked(true);
    (settings.MatchingItem == 1 ? rbMatchCustomCode : rbMatchRecNo)->setChecked(true);
    cbSkipRecord->setChecked(settings.SkipRecord);
    cbNotAutoSupplement->setChecked(settings.NotAutoSupplement);
    cbSetCorp->setChecked(settings.SetCorp);
    (settings.SetCorpType == 1 ? rbCorpNoName : rbCorpAll)->setChecked(true);
    cbPriorityClass->setChecked(settings.PriorityClass);
    restoreWindowPlace(*this, ini, ImportPlace);
    modeChanged();
}

// The file stored is the one loaded (ImportFileName), not whatever the edit shows.
FileImportSettings TFileImport::currentSettings() const {
    FileImportSettings settings;
    settings.File = ImportFileName;
    settings.ImportType = rbUpdate->isChecked() ? 1 : 0;
    settings.MatchingItem = rbMatchCustomCode->isChecked() ? 1 : 0;
    settings.SkipRecord = cbSkipRecord->isChecked();
    settings.NotAutoSupplement = cbNotAutoSupplement->isChecked();
    settings.SetCorp = cbSetCorp->isChecked();
    settings.SetCorpType = rbCorpNoName->isChecked() ? 1 : 0;
    settings.PriorityClass = cbPriorityClass->isChecked();
    return settings;
}

int TFileImport::message(const QString& text, unsigned flags) {
    return AppMessageBox(this, text, QString::fromUtf8(FileImportCaption), flags);
}

// The dialog opens in the folder of the edit's name when that folder exists, and otherwise in the
// settings folder. An existing file is preselected. Cancelling leaves the edit and the loaded file
// untouched.
void TFileImport::chooseFile() {
    const QFileInfo current(edtFile->text());
    FileDialogRequest request;
    request.owner = this;
    request.filter = QStringLiteral(
        "テキストファイル (*.txt)|*.txt|ＣＳＶファイル (*.csv)|*.csv|すべてのファイル (*.*)|*.*");
    request.initialFolder =
        current.dir().exists() ? current.absolutePath() : programState().SettingsFolder;
    if (current.exists())
        request.fileName = current.absoluteFilePath();
    request.fileMustExist = true;
    request.position = CornerDialogPosition(*this);
    const std::optional<FileDialogAnswer> answer = ShowFileDialog(request);
    if (!answer)
        return;
    edtFile->setText(answer->fileName);
    LoadHeaderLine(answer->fileName);
}

// An empty edit sends focus to 参照. A name that already matches the loaded file is not read again,
// so Enter does not clear a mapping built for it.
void TFileImport::fileEntered() {
    if (edtFile->text().trimmed().isEmpty()) {
        btnBrowse->setFocus();
        return;
    }
    if (showsLoadedFile() || loadEditedFile())
        sgSource->setFocus();
}

// Whether the edit names the file the window holds (see editedFileName).
bool TFileImport::showsLoadedFile() const {
    return FileLoaded && editedFileName() == ImportFileName;
}

// After a file that is not taken, the edit names the file the window holds again; with none
// loaded, the name stays for the user to correct.
void TFileImport::showLoadedFile() {
    if (FileLoaded)
        edtFile->setText(ImportFileName);
}

// The edit's name as it stands when a file has it (a name remembered or chosen with blanks at
// its ends); a name typed with blanks that no file has is taken without them.
QString TFileImport::editedFileName() const {
    const QString shown = edtFile->text();
    return QFileInfo::exists(shown) ? shown : shown.trimmed();
}

// A missing file is reported, the edit shows the loaded file's name again (or keeps the typed name
// when none is loaded), and focus returns to the edit for correction.
bool TFileImport::loadEditedFile() {
    const QString file = editedFileName();
    if (!QFileInfo::exists(file)) {
        message(QStringLiteral("指定したテキストファイルが見つかりません  "),
                MessageBoxFlags::Information);
        showLoadedFile();
        edtFile->setFocus();
        return false;
    }
    return LoadHeaderLine(file);
}

// A name typed, dropped or left in the edit since the last load is taken as Enter takes it
// before a run, so that the run reads the file the edit shows; an emptied edit shows the loaded
// file again. False when the edit's file was not taken: the user has been told why and sees the
// loaded file's name back.
bool TFileImport::takeEditedFile() {
    // With no file loaded there is nothing to keep in step. The start check then sees FileLoaded
    // as false and refuses.
    if (!FileLoaded || showsLoadedFile())
        return true;
    if (edtFile->text().trimmed().isEmpty()) {
        showLoadedFile();
        return true;
    }
    return loadEditedFile();
}

// On success the edit is set to the exact name read, so showsLoadedFile matches it afterwards.
bool TFileImport::LoadHeaderLine(const QString& fileName) {
    if (!acceptHeader(fileName)) {
        showLoadedFile();
        return false;
    }
    edtFile->setText(fileName);
    return true;
}

// The header is read against the data folder. reloading is false, so a newly taken file always
// starts with a cleared mapping.
bool TFileImport::acceptHeader(const QString& fileName) {
    return takeHeader(fileName, ReadImportHeader(fileName, programState().DataFolder), false);
}

// The refusal and the encoding question, which defaults to No, come before any state changes, so a
// file refused or declined leaves the previous file's content, columns and mapping whole. The
// mapping is kept only on a reload whose columns equal the old ones. keepMapping is worked out
// before showColumns overwrites columns_.
bool TFileImport::takeHeader(const QString& fileName, ImportHeader header, bool reloading) {
    if (header.Refusal) {
        message(*header.Refusal, MessageBoxFlags::Information);
        return false;
    }
    const std::vector<ImportEncodingDoubt>& doubts = header.EncodingDoubts;
    if (header.DoubtCount > 0 &&
        AppListMessageBox(this, ImportEncodingQuestion(doubts, header.DoubtCount),
                          ImportEncodingDoubtList(doubts), QString::fromUtf8(FileImportCaption),
                          MessageBoxFlags::YesNoDefaultNo) != MessageBoxResult::Yes)
        return false;
    // Recorded so that runImport tells the engine the user accepted the doubtful encoding; a later
    // file with no doubts resets it.
    doubtfulEncodingTaken_ = header.DoubtCount > 0;
    checkedContent_ = std::move(header.Content);
    lineCount_ = header.LineCount;
    const bool keepMapping = reloading && header.Columns == columns_;
    showColumns(header.Columns);
    ImportFileName = fileName;
    FileLoaded = true;
    // Runs after showColumns has refilled the combo box, so the preselected index refers to the
    // new columns.
    preselectMatchingColumn();
    if (!keepMapping)
        bbtnAllClearClick();
    modeChanged();
    selectFileColumn(0);
    return true;
}

// The combo box lists the same columns in the same order as the grid, so its index is a file
// column index, which runImport passes as MatchColumn. The number is padded to width three, so
// column 0 shows as "  1".
void TFileImport::showColumns(const QStringList& columns) {
    columns_ = columns;
    sgSource->setRowCount(static_cast<int>(columns_.size()));
    cbMatchColumn->clear();
    for (int column = 0; column < columns_.size(); ++column) {
        auto* number = new QTableWidgetItem(QStringLiteral("%1").arg(column + 1, 3));
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sgSource->setItem(column, 0, number);
        sgSource->setItem(column, 1, new QTableWidgetItem(columns_[column]));
        cbMatchColumn->addItem(columns_[column]);
    }
}

// The file is imported as it was checked and shown: one whose content has changed since (saved
// again from a spreadsheet, say) is loaded again, checked, its columns shown, and nothing is
// imported until the user has seen it and presses 取り込み again. The mapping stays when the
// columns are the same; a file no longer taken leaves the window without a file. A file that
// cannot be read through now is told, and nothing is imported. The same content needs no new
// judgement of its encoding.
bool TFileImport::loadedFileUnchanged() {
    // A nullopt read, with no exception, also falls through to the reload. `before` is captured
    // before takeHeader replaces columns_, so the message can tell whether the mapping was
    // cleared; takeHeader clears it exactly when the columns differ. Every path after a reload
    // returns false.
    std::optional<ImportFileContent> now;
    try {
        now = ReadImportContent(ImportFileName);
    } catch (const EInOutError& unread) {
        message(unread.message(), MessageBoxFlags::Stop);
        return false;
    }
    if (now && now->Content == checkedContent_)
        return true;
    const QStringList before = columns_;
    if (!takeHeader(ImportFileName, ReadImportHeader(ImportFileName, programState().DataFolder),
                    true)) {
        unloadFile();
        return false;
    }
    message(QString::fromUtf8(FileChangedReloadedText) +
                (columns_ == before ? QString()
                                    : QStringLiteral("ファイルの項目が変わったため  \r\n"
                                                     "入力する項目の設定をクリアしました  \r\n")) +
                QStringLiteral("内容を確かめてから  \r\nもう一度「取り込み」を押してください  "),
            MessageBoxFlags::Information);
    return false;
}

// ImportFileName and the edit text are left as they are. modeChanged then disables everything that
// needs a file, including 取り込み.
void TFileImport::unloadFile() {
    FileLoaded = false;
    checkedContent_.clear();
    showColumns({});
    bbtnAllClearClick();
    modeChanged();
}

// Picks the file column whose title exactly matches the chosen match kind, and falls back to the
// first column.
void TFileImport::preselectMatchingColumn() {
    const QString wanted = rbMatchCustomCode->isChecked() ? QStringLiteral("顧客コード")
                                                          : QStringLiteral("レコード番号");
    const qsizetype found = columns_.indexOf(wanted);
    cbMatchColumn->setCurrentIndex(found >= 0 ? static_cast<int>(found) : 0);
}

// The matching controls need update mode and a loaded file. The supplement and company options
// apply only to adding, and the three company sub-options also need cbSetCorp ticked.
void TFileImport::modeChanged() {
    const bool update = rbUpdate->isChecked();
    for (QWidget* w :
         {static_cast<QWidget*>(rbMatchRecNo), static_cast<QWidget*>(rbMatchCustomCode),
          static_cast<QWidget*>(cbMatchColumn)})
        w->setEnabled(update && FileLoaded);
    cbNotAutoSupplement->setEnabled(!update);
    cbSetCorp->setEnabled(!update);
    const bool corp = !update && cbSetCorp->isChecked();
    rbCorpAll->setEnabled(corp);
    rbCorpNoName->setEnabled(corp);
    cbPriorityClass->setEnabled(corp);
    sgSource->setEnabled(FileLoaded);
    sgDest->setEnabled(FileLoaded);
    bbtnAllSet->setEnabled(FileLoaded);
    btnImport->setEnabled(FileLoaded);
    setButtonsForItem();
}

// With no current row the first item is taken, so the buttons always act on some item; items are
// one-based and rows zero-based.
int TFileImport::selectedItem() const {
    const int row = sgDest->currentRow();
    return row >= 0 ? row + 1 : 1;
}

int TFileImport::selectedFileColumn() const {
    return sgSource->currentRow();
}

void TFileImport::selectItem(int item) {
    sgDest->setCurrentCell(item - 1, 0);
}

// The grid selects whole rows; its current cell is the number, at the left, so that selecting a
// column with a long name does not scroll the grid to the name's end.
void TFileImport::selectFileColumn(int column) {
    sgSource->setCurrentCell(column, 0);
}

// Set and Add share one place, and MappingButtonsFor decides which is shown. pmiAllClear copies
// bbtnAllClear's enabled state, which is set just above, so these lines must stay in this order.
void TFileImport::setButtonsForItem() {
    const ImportMappingButtons buttons = MappingButtonsFor(SourceMap, selectedItem());
    bbtnSet->setVisible(buttons.SetShown);
    bbtnAdd->setVisible(!buttons.SetShown);
    const bool loaded = FileLoaded;
    bbtnSet->setEnabled(loaded);
    bbtnAdd->setEnabled(loaded && buttons.AddEnabled);
    bbtnConst->setEnabled(loaded && buttons.ConstEnabled);
    bbtnDelete->setEnabled(loaded && buttons.DeleteEnabled);
    bbtnRowClear->setEnabled(loaded && buttons.RowClearEnabled);
    bbtnAllClear->setEnabled(loaded && buttons.AllClearEnabled);
    bbtnUp->setEnabled(loaded && buttons.UpEnabled);
    bbtnDown->setEnabled(loaded && buttons.DownEnabled);
    pmiSetView->setEnabled(loaded && buttons.RowClearEnabled);
    pmiRowClear->setEnabled(loaded && buttons.RowClearEnabled);
    pmiAllClear->setEnabled(bbtnAllClear->isEnabled());
}

// Each cell is replaced by a new item, so an empty source clears the old text and colour of its
// slot.
void TFileImport::showItemSources(int item) {
    for (int s = 1; s <= ImportSourcesPerItem; ++s) {
        const ImportSource& source = SourceMap.source(item, s);
        auto* cell = new QTableWidgetItem(source.Text);
        if (const QColor colour = sourceColour(source.Kind); colour.isValid())
            cell->setForeground(colour);
        sgDest->setItem(item - 1, s, cell);
    }
}

void TFileImport::showAllSources() {
    for (int item = 1; item <= ImportItemCount; ++item)
        showItemSources(item);
}

// The target slot must be the next free one: Set passes 1 and acts only on an item with no
// sources, while Add passes count + 1. For example, Set on an item with two sources compares 2
// with 0 and does nothing. With no file column selected, selectedFileColumn gives -1 and the call
// stops here.
void TFileImport::SetSourceCell(int sourceNo, int item) {
    const int column = selectedFileColumn();
    if (column < 0 || column >= columns_.size() || SourceMap.sourceCount(item) != sourceNo - 1)
        return;
    SourceMap.addColumn(item, column, columns_[column]);
    showItemSources(item);
    setButtonsForItem();
    sgDest->setFocus();
}

// Selects both the column and the item, then takes the same path as a double-click, so a dropped
// column fills an empty item or is appended to the item's sources.
void TFileImport::dropColumnOnItem(int column, int item) {
    if (column < 0 || column >= columns_.size())
        return;
    selectFileColumn(column);
    selectItem(item);
    setOrAdd();
}

// firstSourceColumn_ stays between 1 and ImportSourcesPerItem, and source columns before it are
// hidden. For example, Right at 1 hides column 1, and further presses at the last column change
// nothing. Column 0, the item names, is never hidden.
void TFileImport::scrollSourceColumns(int step) {
    firstSourceColumn_ = std::clamp(firstSourceColumn_ + step, 1, ImportSourcesPerItem);
    for (int s = 1; s <= ImportSourcesPerItem; ++s)
        sgDest->setColumnHidden(s, s < firstSourceColumn_);
}

void TFileImport::setOrAdd() {
    if (SourceMap.hasSource(selectedItem()))
        bbtnAddClick();
    else
        bbtnSetClick();
}

void TFileImport::bbtnSetClick() {
    SetSourceCell(1, selectedItem());
}

// A full item ignores Add; otherwise the column goes into the slot after the last one filled.
void TFileImport::bbtnAddClick() {
    const int item = selectedItem();
    if (!SourceMap.isFull(item))
        SetSourceCell(SourceMap.sourceCount(item) + 1, item);
}

// The wait cursor lasts only while the input dialog is built. The allowed length comes from the
// item's entry in ImportItems, which is indexed from 0. Cancelling leaves the mapping unchanged.
void TFileImport::bbtnConstClick() {
    const int item = selectedItem();
    std::unique_ptr<TConstantInput> input;
    {
        const WaitCursor wait;
        input = std::make_unique<TConstantInput>(this);
        input->SetMaxLength(ImportItems()[static_cast<std::size_t>(item - 1)].ConstantLength);
    }
    if (input->exec() != QDialog::Accepted)
        return;
    SourceMap.addConstant(item, input->GetValue());
    showItemSources(item);
    setButtonsForItem();
}

void TFileImport::bbtnDeleteClick() {
    const int item = selectedItem();
    SourceMap.removeLastSource(item);
    showItemSources(item);
    setButtonsForItem();
}

void TFileImport::bbtnRowClearClick() {
    const int item = selectedItem();
    SourceMap.clearItem(item);
    showItemSources(item);
    setButtonsForItem();
}

// Besides the initial clear in takeHeader and unloadFile, this resets the selection to the first
// item.
void TFileImport::bbtnAllClearClick() {
    SourceMap.clearAll();
    showAllSources();
    selectItem(1);
    setButtonsForItem();
}

// Only the sources move; the item names in column 0 stay, since showItemSources rewrites only the
// source columns. The selection follows the moved sources. The first item cannot move up, and Down
// likewise stops at the last item.
void TFileImport::bbtnUpClick() {
    const int item = selectedItem();
    if (item <= 1)
        return;
    SourceMap.swapItems(item, item - 1);
    showItemSources(item);
    showItemSources(item - 1);
    selectItem(item - 1);
}

void TFileImport::bbtnDownClick() {
    const int item = selectedItem();
    if (item >= ImportItemCount)
        return;
    SourceMap.swapItems(item, item + 1);
    showItemSources(item);
    showItemSources(item + 1);
    selectItem(item + 1);
}

void TFileImport::bbtnAllSetClick() {
    const QString question = QStringLiteral(
        "ファイルの項目にある情報を元に  \r\n入力する項目へまとめてセットします  \r\n"
        "よろしいですか？  \r\n\r\n※認識する項目名については  \r\n  操作ガイドを参照してください "
        " ");
    if (message(question, MessageBoxFlags::YesNo) != MessageBoxResult::Yes)
        return;
    // The assignment reads the column names in the first line, so that line is then excluded from
    // the records imported.
    cbSkipRecord->setChecked(true);
    AssignRecognisedColumns(SourceMap, columns_, captions_);
    showAllSources();
    setButtonsForItem();
}

// All slots are copied, empty ones included, so the view receives a fixed-size array.
void TFileImport::pmiSetViewClick() {
    const int item = selectedItem();
    if (!SourceMap.hasSource(item))
        return;
    std::array<QString, ImportSourcesPerItem> texts;
    for (int s = 1; s <= ImportSourcesPerItem; ++s)
        texts[static_cast<std::size_t>(s - 1)] = SourceMap.source(item, s).Text;
    TSetOrderView view(this);
    view.SetSources(texts);
    view.exec();
}

// No parser is made in update mode, with supplementing turned off, or when the links give no
// factory; the conversion then receives a null parser.
std::unique_ptr<ImportAddressParser> TFileImport::makeParser() const {
    if (rbUpdate->isChecked() || cbNotAutoSupplement->isChecked() || !links_.MakeAddressParser)
        return nullptr;
    return links_.MakeAddressParser();
}

// The order matters. The edited name is taken first, so the run reads the file the edit shows. The
// content check may reload the file, and then returns false so that nothing runs until the user
// presses 取り込み again. Only then is the start confirmed; its callback lets the check select an item
// and redraw that row.
void TFileImport::btnImportClick() {
    if (!takeEditedFile() || (FileLoaded && !loadedFileUnchanged()))
        return;
    const ImportStart start =
        ConfirmImportStart(this, startRequest(), SourceMap, programState(), [this](int item) {
            selectItem(item);
            showItemSources(item);
            setButtonsForItem();
        });
    if (start == ImportStart::Refused && !FileLoaded)
        edtFile->setFocus();
    if (start == ImportStart::Go)
        runImport();
}

// Positional fields: whether a file is loaded, its line count, skip-first-line, update mode, and
// whether to match by customer code.
ImportStartRequest TFileImport::startRequest() const {
    return {FileLoaded, lineCount_, cbSkipRecord->isChecked(), rbUpdate->isChecked(),
            rbMatchCustomCode->isChecked()};
}

void TFileImport::enableSettings() {
    gbFile->setEnabled(true);
    gbItems->setEnabled(true);
    gbOptions->setEnabled(true);
}

// Copies kept for books that may still have to be brought back are shown before a run copies
// the book elsewhere; the user may let go of those no longer needed, or store nothing.
bool TFileImport::reviewHeldCopies(const ProgramState& state, const QString& openBook) {
    const ArrowWhileAsking arrow;
    TImportHeldCopies review(this, state, openBook);
    return review.exec() == QDialog::Accepted;
}

// A book that cannot be written is told before the run reads a line.
bool TFileImport::bookReady(const ImportEngine& engine) {
    // Runs before any control is disabled or the progress bar is set, so a refusal here needs no
    // re-enabling.
    try {
        engine.checkBook();
    } catch (const EInOutError& refused) {
        message(refused.message(), MessageBoxFlags::Stop);
        return false;
    }
    return true;
}

// takeUngrouped is true only for the rerun offered when groups are missing.
void TFileImport::runImport(bool takeUngrouped) {
    const ProgramState& state = programState();
    repaint();
    ImportRunOptions options;
    options.Update = rbUpdate->isChecked();
    options.MatchBy =
        rbMatchCustomCode->isChecked() ? ImportMatch::CustomCode : ImportMatch::RecordNumber;
    options.MatchColumn = cbMatchColumn->currentIndex();
    options.SkipFirstLine = cbSkipRecord->isChecked();
    options.ColumnCount = static_cast<int>(columns_.size());
    options.Captions = captions_;
    options.TakeUngrouped = takeUngrouped;
    options.CheckedContent = checkedContent_;
    options.TakeDoubtfulEncoding = doubtfulEncodingTaken_;
    // Without an open book, BookName stays empty.
    if (const AddressBookEntry* book = OpenBookEntry(state))
        options.BookName = toWide(book->Name);
    ImportConversionContext conversion;
    conversion.GroupNames = state.GroupNames;
    conversion.Senders = links_.Senders;
    conversion.FieldKey = FieldKeyText();
    conversion.AutoSupplement = !cbNotAutoSupplement->isChecked();
    conversion.SetCorp = cbSetCorp->isChecked();
    conversion.SetCorpType = rbCorpNoName->isChecked() ? 1 : 0;
    conversion.PriorityClass = cbPriorityClass->isChecked();
    ImportRunResult result;
    {
        const WaitCursor wait;
        // The parser is declared before the engine, so it is destroyed after the engine that holds
        // its raw pointer through the conversion context.
        const std::unique_ptr<ImportAddressParser> parser = makeParser();
        conversion.AddressParser = parser.get();
        ImportHistoryLists history{DMZelmot215->DptmntHistory.get(),
                                   DMZelmot215->PostHistory.get(),
                                   DMZelmot215->HonorHistory.get(),
                                   {DMZelmot215->KeywordHistory[0].get(),
                                    DMZelmot215->KeywordHistory[1].get(),
                                    DMZelmot215->KeywordHistory[2].get()}};
        ImportEngine engine(*DMZelmot215->AdrsTable, SourceMap, options, conversion,
                            ImportErrorLogPath(state), history);
        if (!bookReady(engine))
            return;
        gbFile->setEnabled(false);
        gbItems->setEnabled(false);
        gbOptions->setEnabled(false);
        try {
            // A bar counts in int; a file of more lines than that fills it before its end.
            const std::int64_t lines = lineCount_ - (options.SkipFirstLine ? 1 : 0);
            pgbar->setRange(0, static_cast<int>(
                                   std::min<std::int64_t>(lines, std::numeric_limits<int>::max())));
            pgbar->setValue(0);
            result = RunImportWithSafetyCopy(
                state, engine, ImportFileName, [this] { pgbar->setValue(pgbar->value() + 1); },
                [this, &state, &options] { return reviewHeldCopies(state, options.BookName); });
        } catch (const EImportStopped& stopped) {
            enableSettings();
            // Once any stopped run has stored lines, the flag stays set for as long as the dialog
            // is open.
            storedByStoppedRun_ = storedByStoppedRun_ || stopped.stop().StoredLines > 0;
            message(stopped.message(), MessageBoxFlags::Stop);
            return;
        } catch (...) {
            enableSettings();
            throw;
        }
        enableSettings();
    }
    // Nothing was stored: the window stays open for the user to name the groups first, or to
    // clear the group's sources. Groups the book cannot have leave the choice to take their lines
    // without them.
    if (result.MissingGroups.lineCount() > 0) {
        const QString text = ImportMissingGroupsMessage(result.MissingGroups, options.Update);
        // A Yes runs the whole import again with ungrouped lines taken. Either way the dialog
        // returns without saving settings or closing.
        if (!ImportOffersUngrouped(result.MissingGroups))
            message(text, MessageBoxFlags::Exclamation);
        else if (message(text, MessageBoxFlags::YesNoDefaultNo) == MessageBoxResult::Yes)
            runImport(true);
        return;
    }
    // The limit notice comes before the completion message. Settings are saved, and the dialog
    // accepted, only after a run that completes.
    if (result.LimitReached)
        message(ImportRecordLimitMessage(result, options.SkipFirstLine),
                MessageBoxFlags::Information);
    message(ImportCompletionMessage(options.Update, result), MessageBoxFlags::Information);
    IniFile ini(programSettingsFile());
    SaveFileImportSettings(ini, currentSettings());
    accept();
}
