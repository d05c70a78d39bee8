#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class TDrawRect;
class TEditorPage;

// The frame choice "選択枠": its entries and the frame it makes current.

// One entry of the frame choice "選択枠": its caption and its frame (nothing for "なし").
struct TFrameChoiceItem {
    QString caption;
    TDrawRect* frame = nullptr;
};

// The entries of the frame choice: "なし", the fixed frames of the active set that the print
// target shows (some always, some only while shown), then the free frames numbered per kind; in
// the designer "なし", the free frames and the sender block.
std::vector<TFrameChoiceItem> FrameChoiceItems(const TEditorPage& page);
// The entry that shows the current frame; 0 without one.
int FrameChoiceIndex(const std::vector<TFrameChoiceItem>& items, const TEditorPage& page);
// The user chose an entry: "なし" clears the selection; a selected frame becomes current; any
// other frame becomes the selection alone.
void ChooseFrame(TEditorPage& page, TDrawRect* frame);

// The captions of the contacts (the sender's, a label's additions) that are shown in a side the
// print target prints but have no place on the page, so print nowhere: a layout saved while its
// paper gave a contact no place, where the paper's place for it and the room beside the contact
// before it are taken by frames of the layout.
QStringList ShownContactsWithoutAPlace(const TEditorPage& page);
// What the editor tells of those frames, naming each.
QString ContactsWithoutAPlaceMessage(const QStringList& captions);

// The captions of the frames shown, the recipient's and the sender's, that lie on what the
// paper's picture marks (LiesOnPaperMarks), where they would print over the stamp, the postal-code
// boxes or a new-year card's lottery strip: frames the user moved there, or that a user format
// made from an earlier catalogue keeps there, as the paper places none so. The recipient's postal
// code, which prints in its boxes, is not one.
QStringList ShownFramesOnPaperMarks(const TEditorPage& page);
// What the editor tells of the frames that do not print as shown: the contacts without a place
// (ContactsWithoutAPlaceMessage) and the frames on the paper's marks, a line each; empty when
// every frame prints where it stands.
QString FramesPrintingAmissMessage(const TEditorPage& page);
