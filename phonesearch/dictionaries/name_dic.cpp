/*
 * Shows a frameless popup of family-name or given-name candidates under an edit, read from a name
 * dictionary library; the popup never takes the focus. InstallNameDicPopup registers a maker that
 * creates the popup and keeps it in TntNameDic. Prepare loads the library, resets the kind and
 * position and starts an activation timer. Keys and mouse clicks move position_ over grid_, which
 * BuildNameGrid fills from the candidates. A double click, or a key that HandleNameKey reports as
 * a pick, stores the name and reading and posts WM_APP_NAMEDIC to the owner. The timer closes the
 * popup when activation moves elsewhere, and the popup deletes itself on close.
 */
#include "phonesearch/dictionaries/name_dic.h"

#include "base/cp932_codec.h"
#include "common/app/app_events.h"
#include "common/app/handler_connector.h"
#include "common/app/wait_cursor.h"
#include "outside/include/wendrix.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// This is a guarded pointer: it becomes null once the popup is deleted, for example after a close,
// because of WA_DeleteOnClose.
QPointer<TTntNameDic> TntNameDic;

using namespace NameDicRules;

namespace {

// Indexes of the entries, in the order their names are passed to the binding in the constructor.
enum Entry : std::size_t { SeiCount, MeiCount, SeiList, MeiList };
constexpr int DefaultColumnWidth = 64;
// Milliseconds between the activation checks in tmrActiveTimer.
constexpr int TimerInterval = 100;

} // namespace

void InstallNameDicPopup() {
    setNameDicPopupMaker([](QWidget* owner) -> NameDicPopupWindow* {
        // Each request makes a new popup, and the global pointer follows the latest one.
        auto* popup = new TTntNameDic(owner);
        TntNameDic = popup;
        return popup;
    });
}

TTntNameDic::TTntNameDic(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      wendrix_(QStringLiteral("Wendrix.dll"),
               {"WNDXSeiCount", "WNDXMeiCount", "WNDXSeiList", "WNDXMeiList"},
               LibraryBinding::Retry::WhileNotLoaded),
      owner_(owner) {
    setObjectName(QStringLiteral("TntNameDic"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The popup deletes itself when closed, so any plain pointer to it dangles after a close; only
    // QPointer references become null.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* top = new QHBoxLayout;
    lblItem = new QLabel(QStringLiteral("姓名辞書の種類："), this);
    lblItem->setObjectName(QStringLiteral("lblItem"));
    rbLineage = new QRadioButton(QStringLiteral("姓"), this);
    rbLineage->setObjectName(QStringLiteral("rbLineage"));
    rbFirst = new QRadioButton(QStringLiteral("名"), this);
    rbFirst->setObjectName(QStringLiteral("rbFirst"));
    sbtnClose = new QToolButton(this);
    sbtnClose->setObjectName(QStringLiteral("sbtnClose"));
    sbtnClose->setText(QStringLiteral("×"));
    top->addWidget(lblItem);
    top->addWidget(rbLineage);
    top->addWidget(rbFirst);
    top->addStretch();
    top->addWidget(sbtnClose);
    sgNameList = new QTableWidget(this);
    sgNameList->setObjectName(QStringLiteral("sgNameList"));
    sgNameList->horizontalHeader()->hide();
    sgNameList->verticalHeader()->hide();
    sgNameList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgNameList->setSelectionMode(QAbstractItemView::SingleSelection);
    sgNameList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgNameList->setShowGrid(true);
    sgNameList->setGridStyle(Qt::SolidLine);
    layout->addLayout(top);
    layout->addWidget(sgNameList);
    // Nothing of the popup takes the focus: the owner's edit keeps it while the user picks.
    for (QWidget* part : std::initializer_list<QWidget*>{sgNameList, rbLineage, rbFirst, sbtnClose,
                                                         sgNameList->viewport()})
        part->setFocusPolicy(Qt::NoFocus);
    // Mouse input on the grid and on the radio buttons goes through eventFilter, which handles
    // clicks itself.
    sgNameList->viewport()->installEventFilter(this);
    sgNameList->viewport()->setMouseTracking(false);
    rbLineage->installEventFilter(this);
    rbFirst->installEventFilter(this);
    tmrActive = new QTimer(this);
    tmrActive->setInterval(TimerInterval);
    connectHandler(tmrActive, &QTimer::timeout, this, &TTntNameDic::tmrActiveTimer);
    connectHandler(sbtnClose, &QToolButton::clicked, this, [this] { close(); });
    // The buttons' current text color is kept as the highlight for the checked kind.
    highlightColor_ = rbLineage->palette().color(QPalette::WindowText);
    // Both folders default to the program's directory with a trailing slash. Prepare loads from
    // whatever libraryFolder_ holds at that point.
    SetFolders(QCoreApplication::applicationDirPath() + "/",
               QCoreApplication::applicationDirPath() + "/");
    resize(360, 120);
}

TTntNameDic::~TTntNameDic() {
    // Releases every reference the binding holds, then stops watching the edit's window.
    UnloadDictionary();
    if (edit_)
        edit_->window()->removeEventFilter(this);
}

void TTntNameDic::SetFolders(const QString& libraryFolder, const QString& dictionaryFolder) {
    libraryFolder_ = libraryFolder;
    dictionaryFolder_ = dictionaryFolder;
}

void TTntNameDic::LoadDictionary() {
    // The library is loaded only when the binding has no holders.
    if (wendrix_.holders() == 0)
        wendrix_.load(libraryFolder_); // silent: a failure leaves no candidates
    // After a failed load all holders are released. The entry lookups then yield nothing, so no
    // candidates are shown.
    if (!wendrix_.isLoaded())
        UnloadDictionary();
}

void TTntNameDic::UnloadDictionary() {
    // Releases until no holder is left, however many loads came before.
    while (wendrix_.holders() > 0)
        wendrix_.release();
}

void TTntNameDic::Prepare() {
    LoadDictionary();
    sgNameList->horizontalHeader()->setDefaultSectionSize(DefaultColumnWidth);
    sgNameList->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    sgNameList->clearSelection();
    rbLineage->setChecked(true);
    kind_ = TNameDicKind::nkLineage;
    QPalette palette = rbLineage->palette();
    palette.setColor(QPalette::WindowText, highlightColor_);
    rbLineage->setPalette(palette);
    // Each preparation starts with no selection and a non-empty state. The timer then begins the
    // activation checks.
    position_ = {};
    empty_ = false;
    tmrActive->start();
}

std::int32_t TTntNameDic::CountCandidates(const AnsiString& reading, TNameDicKind kind) {
    // The given-name entry serves nkFirst, and any other kind uses the family-name entry. A
    // missing entry answers 0 candidates.
    const auto count = wendrix_.function<decltype(&WNDXSeiCount)>(
        kind == TNameDicKind::nkFirst ? MeiCount : SeiCount);
    if (!count)
        return 0;
    // found starts at 0, so a call that does not set it counts as no candidates.
    std::int32_t found = 0;
    // The reading is passed as its raw bytes with a terminating NUL, and the folder in the
    // system's file-name encoding.
    const std::string text = reading.bytes();
    count(text.c_str(), 0, &found, QFile::encodeName(dictionaryFolder_).constData());
    return found;
}

void TTntNameDic::ShowCandidates(std::int32_t count) {
    const auto list = wendrix_.function<decltype(&WNDXSeiList)>(
        kind_ == TNameDicKind::nkFirst ? MeiList : SeiList);
    // A negative count sizes the buffer as zero items.
    std::vector<TNameDicCandidate> items(static_cast<std::size_t>(std::max(count, 0)));
    const std::string text = reading_.bytes();
    // A missing entry or a non-zero result closes the popup instead of showing the previous grid.
    if (!list || list(text.c_str(), 0, items.data(), count,
                      QFile::encodeName(dictionaryFolder_).constData()) != 0) {
        close();
        return;
    }
    grid_ = BuildNameGrid(items);
    position_ = {};
    empty_ = false;
    showGrid();
}

void TTntNameDic::showGrid() {
    sgNameList->clear();
    sgNameList->setRowCount(grid_.rowCount());
    sgNameList->setColumnCount(grid_.columnCount);
    for (int row = 0; row < grid_.rowCount(); ++row)
        for (int column = 0; column < grid_.columnCount; ++column) {
            auto* item = new QTableWidgetItem(toWide(grid_.cell(column, row)));
            // Column 0 gets the button color as its background, which sets it apart from the other
            // columns.
            if (column == 0)
                item->setBackground(palette().color(QPalette::Button));
            sgNameList->setItem(row, column, item);
        }
    // No cell is current after a rebuild, which matches a cleared position_.
    sgNameList->clearSelection();
    sgNameList->setCurrentItem(nullptr);
    sgNameList->scrollToTop();
}

void TTntNameDic::SetKind(TNameDicKind kind) {
    // An unchanged kind returns at once, so the buttons are repainted only on a real change.
    if (kind == kind_)
        return;
    kind_ = kind;
    (kind == TNameDicKind::nkFirst ? rbFirst : rbLineage)->setChecked(true);
    // The checked button takes highlightColor_, and the other takes the application's text color.
    for (QRadioButton* button : {rbLineage, rbFirst}) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::WindowText,
                         button->isChecked() ? highlightColor_
                                             : QApplication::palette().color(QPalette::WindowText));
        button->setPalette(palette);
    }
}

bool TTntNameDic::HandleKey(std::uint32_t key) {
    // Both values are at least 1, so a grid that is empty or not yet laid out still gives
    // HandleNameKey one visible row.
    const int rowHeight = std::max(sgNameList->verticalHeader()->defaultSectionSize(), 1);
    const int visibleRows = std::max(sgNameList->viewport()->height() / rowHeight, 1);
    const KeyAnswer answer = HandleNameKey(grid_, position_, key, visibleRows);
    // The table follows position_. A selected position becomes the current cell and is scrolled
    // into view; otherwise nothing is selected.
    if (position_.selected) {
        sgNameList->setCurrentCell(position_.row, position_.column);
        sgNameList->scrollToItem(sgNameList->item(position_.row, position_.column));
    } else {
        sgNameList->clearSelection();
        sgNameList->setCurrentItem(nullptr);
    }
    if (answer.picked)
        pick(answer.pick);
    // consumed tells the caller whether the popup used the key.
    return answer.consumed;
}

void TTntNameDic::pick(const Pick& choice) {
    // The name and reading are kept for the owner to read when it handles WM_APP_NAMEDIC. Because
    // the event is posted, the owner sees it only after the current event finishes.
    chosenName_ = choice.name;
    reading_ = choice.reading;
    if (owner_)
        QCoreApplication::postEvent(owner_, new QEvent(WM_APP_NAMEDIC));
}

void TTntNameDic::RadioButtonClick(TNameDicKind kind) {
    const WaitCursor wait;
    // SetKind runs first, so ShowCandidates lists entries by the new kind_.
    SetKind(kind);
    const auto count = wendrix_.function<decltype(&WNDXSeiCount)>(
        kind == TNameDicKind::nkFirst ? MeiCount : SeiCount);
    std::int32_t found = 0;
    const std::string text = reading_.bytes();
    // Without the entry, the result is LibraryResult::NotLoaded instead of a code from the call.
    const std::int32_t result =
        count ? count(text.c_str(), 0, &found, QFile::encodeName(dictionaryFolder_).constData())
              : LibraryResult::NotLoaded;
    // A result of 0 shows the counted candidates; any code other than 0 or 8 closes the popup.
    if (result == 0) {
        ShowCandidates(found);
    } else if (result == 8) {
        // Nothing of this kind: the grid empties and the popup stays.
        empty_ = true;
        grid_ = {};
        position_ = {};
        showGrid();
    } else {
        close();
    }
}

void TTntNameDic::tmrActiveTimer() {
    QWidget* form = owner_ ? owner_->window() : nullptr;
    // Closes when the application is inactive, or when a window other than the owner's and the
    // popup is active. With no owner or no active window, only the application state counts.
    if (QApplication::applicationState() != Qt::ApplicationActive ||
        (form && QApplication::activeWindow() && QApplication::activeWindow() != form &&
         QApplication::activeWindow() != this))
        close();
}

void TTntNameDic::FollowEdit(QWidget* edit) {
    // Switching to an edit in another window stops watching the old window before the new one is
    // watched.
    if (edit_ && edit_->window() != edit->window())
        edit_->window()->removeEventFilter(this);
    edit_ = edit;
    edit->window()->installEventFilter(this);
    // The popup sits right below the edit's bottom-left corner, in global coordinates.
    placeUnderEdit();
}

void TTntNameDic::placeUnderEdit() {
    if (edit_)
        move(edit_->mapToGlobal(QPoint(0, edit_->height())));
}

bool TTntNameDic::eventFilter(QObject* watched, QEvent* event) {
    if (edit_ && watched == edit_->window()) {
        // Moves and resizes of the edit's window re-place the popup. Returning false lets the
        // window still receive those events.
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            placeUnderEdit();
        return false;
    }
    if (watched == sgNameList->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Presses of other mouse buttons are swallowed without effect.
            if (mouse->button() != Qt::LeftButton)
                return true;
            const QModelIndex index = sgNameList->indexAt(mouse->position().toPoint());
            Pick choice;
            // A click outside a cell, or on a cell PickAt rejects, is swallowed and leaves
            // position_ as it was.
            if (!index.isValid() || !PickAt(grid_, index.column(), index.row(), choice))
                return true;
            position_ = {true, index.column(), index.row(), index.column()};
            sgNameList->setCurrentCell(index.row(), index.column());
            // A single click only selects the cell; a double click also picks it.
            if (event->type() == QEvent::MouseButtonDblClick)
                pick(choice);
            return true;
        }
        case QEvent::MouseButtonRelease:
        // Releases and wheel events are swallowed, so the table neither selects nor scrolls on its
        // own.
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }
    if (watched == rbLineage || watched == rbFirst) {
        // A left press switches the kind here and is swallowed, so the button never toggles or
        // takes the focus itself. A press on the already chosen kind makes no search.
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            const TNameDicKind kind =
                watched == rbFirst ? TNameDicKind::nkFirst : TNameDicKind::nkLineage;
            if (kind != kind_)
                RadioButtonClick(kind);
            return true;
        }
        // Double clicks and releases on the buttons are swallowed too; all other events pass
        // through.
        return event->type() == QEvent::MouseButtonDblClick ||
               event->type() == QEvent::MouseButtonRelease;
    }
    return false;
}
