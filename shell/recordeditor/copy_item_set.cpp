/*
 * Specialises the generic item chooser dialog for the clipboard copy items: copyItemLook supplies
 * its names, texts, size, glyph setter and caption source, and the dialog adds a box for a line
 * break after the copied text. SetItems loads the editor's entries into chooser_ and the box, and
 * GetItems reads both back. Enter moves focus from the list to the box and from the box to OK.
 */
#include "shell/recordeditor/copy_item_set.h"

#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/controls/input_face.h"
#include "common/controls/resource_glyphs.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>

namespace {

constexpr HelpTopic CopyItemSetHelpContext = HelpTopic::CopyItemsAndMaps;

ItemChooserLook copyItemLook() {
    return {"CopyItemSet",
            QStringLiteral("コピーする項目の設定"),
            QSize(345, 369),
            "lblCopyItem",
            QStringLiteral("クリップボードにコピーする項目を設定してください："),
            "lvCopyItem",
            QStringLiteral("すべてコピー"),
            QString::fromUtf8(TCopyItemSetRules::NothingTickedMessage),
            [](QAbstractButton& button, const char* glyph) {
                setGlyph(button, QString::fromLatin1(glyph));
            },
            [](const OrderedItem& item) {
                return TCopyItemSetRules::Caption(item.TableIndex, programState());
            }};
}

} // namespace

TCopyItemSet::TCopyItemSet(QWidget* owner)
    : TItemChooserDialog(owner, copyItemLook()), lblCopyItem(lblItems), lvCopyItem(lvItems) {
    setHelpContext(*this, CopyItemSetHelpContext);
    chkLastReturn = new QCheckBox(QStringLiteral("末尾に改行を入れる"), this);
    chkLastReturn->setObjectName("chkLastReturn");
    // The dialog filters the box's events, so eventFilter below sees its Enter presses.
    chkLastReturn->installEventFilter(this);
    AddBelowList(chkLastReturn);
    connectHandler(chkLastReturn, &QCheckBox::toggled, this, &TCopyItemSet::chkLastReturnClick);
}

void TCopyItemSet::SetItems(const TCopyItemOrder& Entries, bool LastReturn) {
    chooser_.SetItems(TCopyItemSetRules::ToItems(Entries));
    chkLastReturn->setChecked(LastReturn);
    // Called directly because setChecked emits toggled only when the state changes, and the
    // caption must be painted either way.
    chkLastReturnClick();
}

void TCopyItemSet::GetItems(TCopyItemOrder& Entries, bool& LastReturn) {
    Entries = TCopyItemSetRules::ToEntries(chooser_.Items());
    LastReturn = chkLastReturn->isChecked();
}

void TCopyItemSet::chkLastReturnClick() {
    paintTickedCaption(*chkLastReturn);
}

QWidget* TCopyItemSet::NextAfterList() {
    // Enter moves on: from the list to the line-break box, from there to "OK".
    return chkLastReturn;
}

bool TCopyItemSet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == chkLastReturn && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnOk->setFocus();
            // Returning true consumes the key, so the dialog does not act on this Enter itself.
            return true;
        }
    }
    return TItemChooserDialog::eventFilter(watched, event);
}
