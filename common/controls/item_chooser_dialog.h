#pragma once

#include "common/controls/item_chooser.h"

#include <QDialog>
#include <QSize>
#include <QString>
#include <functional>

class QAbstractButton;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

// What tells one item dialog from another.
struct ItemChooserLook {
    const char* objectName;
    QString caption;
    QSize clientSize;
    const char* labelName;
    QString labelText;
    const char* listName;
    QString allCaption; // the button that ticks every row
    QString nothingTickedMessage;
    // Puts the picture of a resource name ("TOP", "UP", "DOWN", "BOTTOM", "ALLVIEW", "RESORT")
    // on a button.
    std::function<void(QAbstractButton&, const char*)> setGlyph;
    ItemChooser::CaptionOf captionOf;
};

// The dialog in which the user ticks items and puts them in order: the list, the move buttons
// ("最上段" and "最下段" with tag 1), tick all, back to the table order, OK and Cancel. "OK"
// needs a ticked row. The clipboard copy items and the export items are two of its kind.
class TItemChooserDialog : public QDialog {
    Q_OBJECT
public:
    TItemChooserDialog(QWidget* owner, const ItemChooserLook& look);

    QLabel* lblItems = nullptr;
    QListWidget* lvItems = nullptr;
    QPushButton *bbtnTop = nullptr, *bbtnUp = nullptr, *bbtnDown = nullptr, *bbtnBottom = nullptr;
    QPushButton *bbtnAll = nullptr, *bbtnReSort = nullptr;
    QPushButton *btnOk = nullptr, *btnCancel = nullptr;

    void bbtnItemUpClick(int Tag);   // 1 to the top, 0 one up
    void bbtnItemDownClick(int Tag); // 0 one down, 1 to the bottom
    void bbtnAllClick();
    void bbtnReSortClick();
    void btnOkClick();
    void btnCancelClick();
    // A double click toggles the focused row.
    void ToggleFocusedRow();

protected:
    // Adds a control between the list and the OK and Cancel buttons.
    void AddBelowList(QWidget* control);
    // Where Enter in the list sends the focus.
    virtual QWidget* NextAfterList();
    bool eventFilter(QObject* watched, QEvent* event) override;

    ItemChooser chooser_;

private:
    QVBoxLayout* layout_ = nullptr;
    QString nothingTickedMessage_;
};
