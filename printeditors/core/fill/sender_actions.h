#pragma once

#include "layoutobjects/objects/draw_rect.h"
#include "printeditors/core/fill/sender_frames.h"

#include <QString>
#include <cstdint>
#include <optional>

class TEditorPage;
class TFrameFiller;
class TRecipientBook;
class TSenderRect;
class TUndoDatas;

// The sender commands of the three editors: printing the sender or not, choosing a record's sender,
// and the designer's sender block.

// "差出人の表示(&S)" of the address layout editor: enabled with an open layout that prints
// address records on a format with recipient and sender frames.
bool SenderToggleEnabled(const TEditorPage& page);
// Turns the printing of the sender on (the shown sender frames of the current set go on top of
// the page) or off (they leave it), as one undo step; the selection is cleared and the layout
// marked modified. The window then rebuilds its frame choice and repaints.
void ToggleSenderPrinted(TEditorPage& page);

// What the sender command needs of the windows: the sender records dialog and the address-book
// window's sender list and records.
class TSenderDialogLink {
public:
    virtual ~TSenderDialogLink() = default;
    // Shows the sender records dialog on the current sender; the chosen sender on OK.
    virtual std::optional<std::int32_t> ChooseSender(std::int32_t current) = 0;
    virtual void ReloadSenderList() = 0;
    // Makes the sender that of the address record. False when the record cannot take it: the
    // user was told and the record keeps its sender.
    virtual bool SetRecordSender(std::int32_t recNo, std::int32_t senderRecNo) = 0;
};

// What the user is told when the address record could not take the chosen sender: that, and
// the table's cause.
QString RecordSenderFailedMessage(const QString& cause);

// "差出人の編集(&N)..." of the address layout and label editors: the chosen sender becomes
// current (in the address layout editor also the sender of the first selected record while
// address records are printed; a record that cannot take it keeps it from becoming current, so
// the editor shows the sender that record prints with) and the frames are filled again. The result
// tells whether the shown contacts changed, so the frame choice is rebuilt.
TSenderFill EditSender(TEditorPage& page, TFrameFiller& filler, TRecipientBook& book,
                       TSenderDialogLink& link);
// The label editor's sender command is enabled with an open layout that prints senders.
bool LabelSenderEditEnabled(const TEditorPage& page);

// The designer's sender block starts at (50, 50)-(275, 200), upright (50, 50)-(200, 275) in
// vertical writing, fitted into the page as a new frame is.
TRect SenderBlockStartRect(bool horizontal, std::int32_t pageWidth, std::int32_t pageHeight);
// "差出人の表示(&S)" of the designer: enabled with an open design, a sender in the book and no
// block on the page yet.
bool AddSenderBlockEnabled(const TEditorPage& page, int senderCount);
// Puts a sender block with the settings of the template block on top of the page, filled and
// selected, as one undo step.
void AddSenderBlock(TEditorPage& page, const TSenderRect& templateBlock, TFrameFiller& filler);
// "差出人の編集(&N)..." of the designer. The template block (the frame defaults' sender block)
// names its sender by title: the dialog opens on that sender, and the chosen one's title
// becomes the template's (true: the frame defaults changed). With a design open, the page's
// block takes the title as one undo step and is filled again; a page without a block gets one
// when a sender was chosen.
bool EditDesignSender(TEditorPage& page, TSenderRect& templateBlock, TFrameFiller& filler,
                      TSenderBook& senders, TSenderDialogLink& link);
// "各情報を個別に配置(&B)": switches the current sender block between whole-block and child
// editing; in child editing the block alone is selected. False when the current frame is not
// the sender block.
bool ToggleSenderBlockChildMode(TEditorPage& page);
