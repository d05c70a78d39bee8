/*
 * Helpers shared by the paper dialogs fill list widgets and combo boxes with named entries,
 * keeping each entry's integer object in the item's data, then read and select those entries back.
 * They also set paired radio options from a format's Direction code, lay out a sheet page and the
 * preview side, and paint and caption the preview. A dialog builds its controls with
 * BuildSheetPage and BuildPreviewSide, refills lists with FillEntries and reads choices with
 * SelectedObject. ShowRegisteredFormat and DeleteSelectedFormat keep the custom category, its list
 * and the remove button in step, calling back into the page's refill and choose functions.
 */
#include "printdialogs/paperformat/chooser_widgets.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/controls/list_selection.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/paint_panel.h"
#include "common/controls/unkept_characters.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

void FillEntries(QListWidget* list, const TNamedEntries& entries) {
    // The list is chosen from once its owner selects an entry, not while it is being refilled.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const TNamedEntry& entry : entries) {
        auto* item = new QListWidgetItem(entry.Text, list);
        item->setData(Qt::UserRole, entry.Object);
    }
}

// Signals are not blocked here, so clear and addItem can emit currentIndexChanged; activated is
// emitted only on user interaction, so handlers connected to it are not triggered.
void FillEntries(QComboBox* box, const TNamedEntries& entries) {
    box->clear();
    for (const TNamedEntry& entry : entries)
        box->addItem(entry.Text, entry.Object);
}

// A negative row means nothing is selected; otherwise the object is read back from Qt::UserRole,
// where FillEntries stored it.
std::optional<std::int32_t> SelectedObject(const QListWidget* list) {
    const int row = selectedRow(*list);
    if (row < 0)
        return std::nullopt;
    return list->item(row)->data(Qt::UserRole).toInt();
}

void ChooseOnHighlight(QListWidget* list, QObject* receiver, std::function<void()> choose) {
    connectHandler(list, &QListWidget::itemSelectionChanged, receiver, std::move(choose));
}

// An index with no item yields an invalid QVariant, which toInt turns into 0.
std::int32_t ObjectAt(const QComboBox* box, int index) {
    return box->itemData(index).toInt();
}

std::optional<std::int32_t> SelectedObject(const QComboBox* box) {
    if (box->currentIndex() < 0)
        return std::nullopt;
    return ObjectAt(box, box->currentIndex());
}

// A linear scan, so when objects repeat the first matching row wins; setCurrentRow runs without a
// signal blocker, so a ChooseOnHighlight handler on the list can fire.
bool SelectObject(QListWidget* list, std::int32_t object) {
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->data(Qt::UserRole).toInt() == object) {
            list->setCurrentRow(row);
            return true;
        }
    return false;
}

bool SelectText(QListWidget* list, const QString& text) {
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == text) {
            list->setCurrentRow(row);
            return true;
        }
    return false;
}

// findText matches exactly and case-sensitively by default; on no match the current index is left
// as it was.
bool SelectText(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    if (index >= 0)
        box->setCurrentIndex(index);
    return index >= 0;
}

// In an exclusive button group, checking chosen unchecks other; both captions are painted
// explicitly so each follows its button's new state.
void CheckOption(QAbstractButton* chosen, QAbstractButton* other) {
    chosen->setChecked(true);
    paintOptionCaption(*chosen, true);
    paintOptionCaption(*other, false);
}

QRadioButton* PairOption(const char* name, QWidget* parent, const QString& caption,
                         QButtonGroup* group) {
    auto* option = named<QRadioButton>(name, parent, caption);
    group->addButton(option);
    return option;
}

// Any nonzero direction shows horizontal, so 1 and 2 both give horizontal and only 0 gives
// vertical.
void ShowPostcardDirection(std::int32_t direction, QAbstractButton* vertical,
                           QAbstractButton* horizontal) {
    if (direction != 0)
        CheckOption(horizontal, vertical);
    else
        CheckOption(vertical, horizontal);
}

// The two pairs are decided separately: only 2 lays the envelope down and only 0 gives vertical
// writing, so direction 1 lands in both else branches, upright with horizontal writing.
void ShowEnvelopeDirection(std::int32_t direction, QAbstractButton* upright, QAbstractButton* lying,
                           QAbstractButton* verticalWriting, QAbstractButton* horizontalWriting) {
    if (direction == 2)
        CheckOption(lying, upright);
    else
        CheckOption(upright, lying);
    if (direction == 0)
        CheckOption(verticalWriting, horizontalWriting);
    else
        CheckOption(horizontalWriting, verticalWriting);
}

// The sheet direction reuses the postcard rule (0 upright, 1 and 2 lying), and writing is vertical
// only for 2; disabling vertical writing at 0 stops it being chosen on an upright card.
void ShowCardDirection(std::int32_t direction, QAbstractButton* upright, QAbstractButton* lying,
                       QAbstractButton* verticalWriting, QAbstractButton* horizontalWriting) {
    ShowPostcardDirection(direction, upright, lying);
    if (direction == 2)
        CheckOption(verticalWriting, horizontalWriting);
    else
        CheckOption(horizontalWriting, verticalWriting);
    verticalWriting->setEnabled(direction != 0);
}

void AddOptionRow(QGridLayout* grid, int row, const QString& caption, QWidget* first,
                  QWidget* second) {
    // The caption label is parented to the grid's widget, so the grid must already be installed on
    // one.
    grid->addWidget(new QLabel(caption, grid->parentWidget()), row, 0);
    grid->addWidget(first, row, 1);
    grid->addWidget(second, row, 2);
}

// built{} value-initialises, so the writing buttons stay null when names.verticalWriting is null;
// row 2 is left empty for the caller's buttons (TSheetPage::ButtonRow), and the category box and
// list span columns 1 to 3.
TSheetPage BuildSheetPage(QWidget* page, const TSheetPageNames& names) {
    TSheetPage built{};
    built.categories = named<QComboBox>(names.categories, page);
    built.papers = named<QListWidget>(names.papers, page);
    auto* direction = new QButtonGroup(page);
    built.upright = PairOption(names.upright, page, QStringLiteral("縦"), direction);
    built.lying = PairOption(names.lying, page, QStringLiteral("横"), direction);
    built.grid = new QGridLayout(page);
    built.grid->addWidget(new QLabel(QStringLiteral("種類："), page), 0, 0);
    built.grid->addWidget(built.categories, 0, 1, 1, 3);
    built.grid->addWidget(new QLabel(QStringLiteral("用紙："), page), 1, 0, Qt::AlignTop);
    built.grid->addWidget(built.papers, 1, 1, 1, 3);
    AddOptionRow(built.grid, 3, QStringLiteral("用紙方向："), built.upright, built.lying);
    // nextRow ends as 4 for labels and as 5 for cards, whose writing row takes row 4.
    built.nextRow = 4;
    if (names.verticalWriting) {
        auto* writing = new QButtonGroup(page);
        built.verticalWriting =
            PairOption(names.verticalWriting, page, QStringLiteral("縦書き"), writing);
        built.horizontalWriting =
            PairOption(names.horizontalWriting, page, QStringLiteral("横書き"), writing);
        AddOptionRow(built.grid, built.nextRow++, QStringLiteral("方向："), built.verticalWriting,
                     built.horizontalWriting);
    }
    return built;
}

// pnlCard is a child of pnlPreview but sits in no layout, so callers size and place it themselves.
TPreviewSide BuildPreviewSide(QDialog* dialog, QLayout* left, const QSize& previewSize,
                              std::function<void(QPainter&)> paint) {
    TPreviewSide side{};
    side.pnlPreview = named<QFrame>("pnlPreview", dialog);
    side.pnlPreview->setFrameShape(QFrame::Box);
    side.pnlPreview->setFixedSize(previewSize);
    side.pnlCard = named<TPaintPanel>("pnlCard", side.pnlPreview);
    side.pnlCard->SetBevelOuter(TPanelBevel::bvNone);
    // The panel's sender and update rectangle are dropped; paint receives only the painter.
    side.pnlCard->OnPaint = [paint = std::move(paint)](QObject*, QPainter& canvas, const QRect&) {
        paint(canvas);
    };
    side.btnOk = named<QPushButton>("btnOk", dialog, QStringLiteral("OK"));
    side.btnCancel = named<QPushButton>("btnCancel", dialog, QStringLiteral("キャンセル"));
    side.btnOk->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(side.btnOk);
    buttons->addWidget(side.btnCancel);
    auto* right = new QVBoxLayout;
    right->addWidget(side.pnlPreview);
    right->addLayout(buttons);
    // This gives the dialog its top-level layout, so callers can reach it through layout() only
    // after this call; left takes the stretch, so extra width goes to it.
    auto* layout = new QHBoxLayout(dialog);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    // done is virtual, so a dialog's override of done runs for both buttons and can refuse to
    // close.
    connectHandler(side.btnOk, &QPushButton::clicked, dialog,
                   [dialog] { dialog->done(QDialog::Accepted); });
    connectHandler(side.btnCancel, &QPushButton::clicked, dialog,
                   [dialog] { dialog->done(QDialog::Rejected); });
    return side;
}

// The custom category is appended with object 0 only once, tracked through customExists, and is
// always the last entry; setCurrentIndex does not emit activated, so refill is called directly,
// after the index change because it reads the selected category.
void ShowRegisteredFormat(const TCustomFormatPage& page) {
    if (!*page.customExists) {
        page.categories->addItem(toWide(CustomCategoryName()), 0);
        *page.customExists = true;
    }
    page.categories->setCurrentIndex(page.categories->count() - 1);
    page.refill();
    // After refill the newly registered format is the last row, and choose then reads it.
    page.papers->setCurrentRow(page.papers->count() - 1);
    page.choose();
    page.remove->setEnabled(true);
}

// Nothing happens when no entry is selected or the format is already gone; a format in use keeps
// its row and only the message is shown.
void DeleteSelectedFormat(TPaperChooserCore& core, QWidget* owner, const TCustomFormatPage& page) {
    const std::optional<std::int32_t> id = SelectedObject(page.papers);
    if (!id)
        return;
    switch (core.DeleteCustomFormat(*id)) {
    case TPaperChooserCore::DeleteOutcome::InUse:
        PaperMessage(owner, TPaperChooserCore::InUseMessage);
        return;
    case TPaperChooserCore::DeleteOutcome::Missing:
        return;
    case TPaperChooserCore::DeleteOutcome::Deleted:
        break;
    }
    // The item is removed by hand rather than by refill, and the next row moves up into its place;
    // deleting row 2 of three leaves two rows, so min picks row 1.
    const int row = page.papers->currentRow();
    delete page.papers->takeItem(row);
    if (page.papers->count() > 0) {
        page.papers->setCurrentRow(std::min(row, page.papers->count() - 1));
        page.choose();
    } else {
        // With no user format left, the last category, the custom one, is dropped and the first
        // category is shown.
        page.categories->removeItem(page.categories->count() - 1);
        page.categories->setCurrentIndex(0);
        *page.customExists = false;
        page.refill();
        page.choose();
    }
    // The remove button stays enabled only while some user format remains.
    page.remove->setEnabled(*page.customExists);
}

void PaperMessage(QWidget* owner, const char* text) {
    AppMessageBox(owner, QString::fromUtf8(text), QString::fromUtf8(ProductTitle),
                  MessageBoxFlags::Information);
}

// A zero-delay singleShot runs once control returns to the event loop, after the dialog is on
// screen; with dialog as the context object, the call is dropped if the dialog is destroyed first.
void CloseForMissingCatalogue(QDialog* dialog) {
    QTimer::singleShot(0, dialog, [dialog] {
        PaperMessage(dialog, TPaperChooserCore::NoCatalogueMessage);
        dialog->QDialog::done(QDialog::Rejected);
    });
}

// The paper is copied whole and only its category and name are replaced; BaseIndex records which
// catalogue record it came from.
TCustomFormatRec NewCustomFormat(std::int32_t baseIndex, const TPaperFormatRec& paper,
                                 const AnsiString& name) {
    TCustomFormatRec record;
    record.BaseIndex = baseIndex;
    record.Paper = paper;
    record.Paper.Category = CustomCategoryName();
    record.Paper.Name = name;
    return record;
}

// An empty message means the name passed; otherwise the caret goes to the first character
// FirstUnkeptCharacter finds, or focus goes to the edit when there is none.
bool AcceptNewName(QWidget* dialog, QLineEdit* edName, const TPaperChooserCore::NameCheck& check) {
    if (check.message.isEmpty())
        return true;
    AppMessageBox(dialog, check.message, QString::fromUtf8(ProductTitle),
                  MessageBoxFlags::Information);
    if (const std::optional<UnkeptCharacter> found = FirstUnkeptCharacter(edName->text()))
        SelectUnkeptCharacter(edName, *found);
    else
        edName->setFocus();
    return false;
}

// Piece (c, r) starts at Origin plus c times (width + Step.x) and r times (height + Step.y); with
// Piece 40×20, Step (2, 3) and Origin (5, 5), column 1 row 2 starts at (47, 51). A zero or
// negative Across or Down draws nothing.
void PaintPieces(QPainter& canvas, const TPaperPreview& preview, const QColor& colour,
                 const QImage* picture) {
    for (int r = 0; r < preview.Down; ++r)
        for (int c = 0; c < preview.Across; ++c) {
            const QPoint at(c * (preview.Piece.width() + preview.Step.x()) + preview.Origin.x(),
                            r * (preview.Piece.height() + preview.Step.y()) + preview.Origin.y());
            // The picture is drawn unscaled at the piece's corner, beneath the outline.
            if (picture)
                canvas.drawImage(at, *picture);
            canvas.setPen(colour);
            canvas.setBrush(Qt::NoBrush);
            // Shrinking by one pixel keeps the one-pixel outline within the piece; otherwise the
            // right and bottom edges would fall one pixel outside.
            canvas.drawRect(QRect(at, preview.Piece).adjusted(0, 0, -1, -1));
        }
}

void PaintPageBorder(QPainter& canvas, const TPaperPreview& preview, const QColor& colour) {
    canvas.setPen(colour);
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(QRect(QPoint(0, 0), preview.Page).adjusted(0, 0, -1, -1));
}

// Lengths are in tenths of a millimetre: 2100 by 2970 gives "210.0 x 297.0 mm".
QString MillimetreSize(std::int32_t width, std::int32_t height) {
    return QString::asprintf("%.1f x %.1f mm", width / 10.0, height / 10.0);
}

// 2 across and 5 down gives "2 x 5 枚", with a space before the counter.
QString PieceCount(std::int32_t across, std::int32_t down) {
    return QString::asprintf("%d x %d ", across, down) + QStringLiteral("枚");
}
