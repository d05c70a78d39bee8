#pragma once

#include "printdialogs/paperformat/paper_chooser_core.h"
#include "printdialogs/paperformat/paper_geometry.h"

#include <QColor>
#include <functional>
#include <optional>

class QAbstractButton;
class QDialog;
class QFrame;
class QGridLayout;
class QLayout;
class QPushButton;
class TPaintPanel;
class QButtonGroup;
class QRadioButton;
class QWidget;
class QComboBox;
class QImage;
class QLineEdit;
class QListWidget;
class QObject;
class QPainter;

// Small pieces the paper dialogs share for their lists and previews.

// Replaces the list's entries; each entry's object is kept as the item's data.
void FillEntries(QListWidget* list, const TNamedEntries& entries);
void FillEntries(QComboBox* box, const TNamedEntries& entries);
// The object of the selected entry, or nothing when none is selected.
std::optional<std::int32_t> SelectedObject(const QListWidget* list);
// Runs choose whenever the list's highlighted paper changes, by a click or by the keyboard
// alike, so that OK always hands back the paper the user sees highlighted.
void ChooseOnHighlight(QListWidget* list, QObject* receiver, std::function<void()> choose);
std::int32_t ObjectAt(const QComboBox* box, int index);
std::optional<std::int32_t> SelectedObject(const QComboBox* box);
// Selects the first entry with that object / text; false when there is none.
bool SelectObject(QListWidget* list, std::int32_t object);
bool SelectText(QListWidget* list, const QString& text);
bool SelectText(QComboBox* box, const QString& text);

// Checks the option and colours its pair's captions.
void CheckOption(QAbstractButton* chosen, QAbstractButton* other);
// A radio button of a pair, named, in the pair's group.
QRadioButton* PairOption(const char* name, QWidget* parent, const QString& caption,
                         QButtonGroup* group);
// The direction options of a postcard (縦書き, 横書き) after a format's Direction.
void ShowPostcardDirection(std::int32_t direction, QAbstractButton* vertical,
                           QAbstractButton* horizontal);
// The options of an envelope after a format's Direction: 0 縦 and 縦書き, 1 縦 and 横書き,
// 2 横 and 横書き.
void ShowEnvelopeDirection(std::int32_t direction, QAbstractButton* upright, QAbstractButton* lying,
                           QAbstractButton* verticalWriting, QAbstractButton* horizontalWriting);
// The options of a business card after a format's Direction: 0 縦 and 横書き, 1 横 and 横書き,
// 2 横 and 縦書き; 縦書き usable only on a lying card.
void ShowCardDirection(std::int32_t direction, QAbstractButton* upright, QAbstractButton* lying,
                       QAbstractButton* verticalWriting, QAbstractButton* horizontalWriting);
// One page of the label and card dialogs: 種類 and 用紙 over a list, a free row below the list
// (for the chooser's buttons), the sheet direction and, for cards, the writing direction.
struct TSheetPageNames {
    const char* categories;
    const char* papers;
    const char* upright;
    const char* lying;
    const char* verticalWriting = nullptr; // cards only
    const char* horizontalWriting = nullptr;
};
struct TSheetPage {
    QComboBox* categories;
    QListWidget* papers;
    QRadioButton* upright;
    QRadioButton* lying;
    QRadioButton* verticalWriting;
    QRadioButton* horizontalWriting;
    QGridLayout* grid;
    int nextRow; // the first row below the options
    static constexpr int ButtonRow = 2;
};
TSheetPage BuildSheetPage(QWidget* page, const TSheetPageNames& names);
// A caption in the first column and two controls beside it.
void AddOptionRow(QGridLayout* grid, int row, const QString& caption, QWidget* first,
                  QWidget* second);
// The right side of every paper dialog: the preview panel holding the paint panel, with "OK"
// and "キャンセル" below it ending the dialog through done(). Lays the dialog out with `left`
// beside it.
struct TPreviewSide {
    QFrame* pnlPreview;
    TPaintPanel* pnlCard;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};
TPreviewSide BuildPreviewSide(QDialog* dialog, QLayout* left, const QSize& previewSize,
                              std::function<void(QPainter&)> paint);

// A chooser page that lists the user formats of its kind under the last category, "カスタム".
struct TCustomFormatPage {
    QComboBox* categories;
    QListWidget* papers;
    QPushButton* remove;
    bool* customExists;
    // Refills the paper list after the selected category and selects its first entry.
    std::function<void()> refill;
    // Chooses the selected paper.
    std::function<void()> choose;
};
// After a format was registered: "カスタム" appended when the kind had no user format, selected,
// the list refilled, its last (new) entry chosen and "削除" enabled.
void ShowRegisteredFormat(const TCustomFormatPage& page);
// "削除": deletes the selected user format unless the open layout uses it, then chooses the
// entry in its place, or returns to the first category when none is left.
void DeleteSelectedFormat(TPaperChooserCore& core, QWidget* owner, const TCustomFormatPage& page);

// An information box over the dialog with the product title, for the paper dialogs' messages.
void PaperMessage(QWidget* owner, const char* text);
// A paper dialog shown without its catalogue: once it is on screen the user is told, and it
// closes as cancelled through QDialog's own done(), past the dialog's checks on closing.
void CloseForMissingCatalogue(QDialog* dialog);

// What the custom format dialogs register: the edited paper, made from the catalogue record at
// baseIndex, under the checked name in "カスタム".
TCustomFormatRec NewCustomFormat(std::int32_t baseIndex, const TPaperFormatRec& paper,
                                 const AnsiString& name);
// The custom format dialogs' check of the typed name on OK: when the name cannot be registered,
// its message is shown, the name edit takes the focus and the answer is false.
bool AcceptNewName(QWidget* dialog, QLineEdit* edName, const TPaperChooserCore::NameCheck& check);

// The preview's frames in blue, unfilled, those `shown` accepts.
template <typename Shown>
void PaintFrames(QPainter& canvas, const TPaperPreview& preview, Shown shown);
// The pieces of the sheet as rectangles in `colour`, each with the picture first when given.
void PaintPieces(QPainter& canvas, const TPaperPreview& preview, const QColor& colour,
                 const QImage* picture);
// A one-pixel border round the page.
void PaintPageBorder(QPainter& canvas, const TPaperPreview& preview, const QColor& colour);

// The sizes shown under the lists: "%.1f x %.1f mm" of lengths in 0.1 mm, "%d x %d 枚".
QString MillimetreSize(std::int32_t width, std::int32_t height);
QString PieceCount(std::int32_t across, std::int32_t down);

#include <QPainter>

template <typename Shown>
void PaintFrames(QPainter& canvas, const TPaperPreview& preview, Shown shown) {
    canvas.setPen(QPen(QColor(0, 0, 255), 1));
    canvas.setBrush(Qt::NoBrush);
    for (std::size_t i = 0; i < preview.Frames.size(); ++i)
        if (shown(static_cast<int>(i)))
            canvas.drawRect(preview.Frames[i].adjusted(0, 0, -1, -1));
}
