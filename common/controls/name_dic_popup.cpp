/*
 * Connects the name-entry edits of a form to the program's single name-dictionary popup. Each
 * form's NameDicPopup hooks its edits by tag, so their conversion callbacks reach ConvertNeed and
 * ConvertKeyDown. The popup is built by a maker installed through setNameDicPopupMaker; with no
 * maker set, no popup appears. The window is shared through two globals and belongs to the form
 * that made it, so a form shows, closes or takes picks only from its own. A pick arrives as a
 * WM_APP_NAMEDIC event on the owner, which the event filter turns into an insertion.
 */
#include "common/controls/name_dic_popup.h"

#include "common/app/app_events.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/controls/tnt_nmd_edit.h"

#include <QEvent>
#include <QWidget>
#include <utility>

namespace {

NameDicPopupMaker& popupMaker() {
    static NameDicPopupMaker maker;
    return maker;
}

// The one popup of the program, whichever form made it; forgotten as soon as it closes (it is
// freed on closing).
QPointer<QWidget> sharedWidget;
// Read only through livePopup, which returns it only while the QPointer still holds the window;
// the QPointer clears once the widget is destroyed.
NameDicPopupWindow* sharedPopup = nullptr;

NameDicPopupWindow* livePopup() {
    return sharedWidget ? sharedPopup : nullptr;
}

template <typename Control> void routeEvents(Control* control, NameDicPopup* helper, int tag) {
    // The callbacks keep this helper and the tag; the destructor clears them.
    control->OnConvertNeed = [helper, tag](QObject*, TNameDicKind kind, bool show,
                                           const AnsiString& value) {
        helper->ConvertNeed(tag, kind, show, value);
    };
    control->OnConvertKeyDown = [helper](QObject*, std::uint32_t& key, bool& result) {
        helper->ConvertKeyDown(key, result);
    };
}

template <typename Control> void clearEvents(Control* control) {
    control->OnConvertNeed = nullptr;
    control->OnConvertKeyDown = nullptr;
}

} // namespace

NameDicPopupMaker setNameDicPopupMaker(NameDicPopupMaker maker) {
    return std::exchange(popupMaker(), std::move(maker));
}

NameDicPopup::NameDicPopup(QWidget* owner) : QObject(owner), owner_(owner) {
    owner->installEventFilter(this);
}

NameDicPopup::~NameDicPopup() {
    // An edit that outlives the helper must not call back into it.
    for (auto& [tag, edit] : edits_) {
        if (auto* line = dynamic_cast<TTntNMDEdit*>(edit.data()))
            clearEvents(line);
        else if (auto* combo = dynamic_cast<TTntNMDComboBox*>(edit.data()))
            clearEvents(combo);
    }
}

void NameDicPopup::Hook(TTntNMDEdit* edit, int tag) {
    // Hooking a second edit under the same tag replaces the first one in edits_.
    edits_[tag] = edit;
    routeEvents(edit, this, tag);
}

void NameDicPopup::Hook(TTntNMDComboBox* combo, int tag) {
    edits_[tag] = combo;
    routeEvents(combo, this, tag);
}

QWidget* NameDicPopup::EditOf(int tag) const {
    const auto found = edits_.find(tag);
    return found == edits_.end() ? nullptr : found->second.data();
}

NameDicPopupWindow* NameDicPopup::Popup() const {
    NameDicPopupWindow* popup = livePopup();
    // Another form's popup, or a hidden one, counts as none here.
    return popup && popup->Owner() == owner_ && sharedWidget->isVisible() ? popup : nullptr;
}

void NameDicPopup::Close() {
    if (NameDicPopupWindow* popup = livePopup(); popup && popup->Owner() == owner_)
        sharedWidget->close();
}

NameDicPopupWindow* NameDicPopup::makePopup() {
    // Another form's popup would hand the pick to that form: it closes, this form makes its own.
    if (sharedWidget)
        sharedWidget->close();
    // These are cleared here as well, because the close event reaches this helper's filter only
    // when this helper installed it.
    sharedWidget = nullptr;
    sharedPopup = nullptr;
    if (!popupMaker())
        return nullptr;
    NameDicPopupWindow* popup = popupMaker()(owner_);
    if (!popup)
        return nullptr;
    sharedPopup = popup;
    sharedWidget = popup->Widget();
    // This lets the helper see the close and forget the popup.
    sharedWidget->installEventFilter(this);
    const QString& exeFolder = programState().ExeFolder;
    popup->SetHighlightColor(highlightColor_);
    // The dictionaries are looked for in a Dic folder under the program's folder.
    popup->SetFolders(exeFolder, exeFolder + QStringLiteral("Dic/"));
    popup->Prepare();
    return popup;
}

void NameDicPopup::ConvertNeed(int tag, TNameDicKind kind, bool show, const AnsiString& reading) {
    const WaitCursor wait;
    if (!show) {
        Close();
        return;
    }
    NameDicPopupWindow* popup = Popup();
    const bool showing = popup != nullptr;
    if (!showing) {
        popup = makePopup();
        if (!popup)
            return;
        // A new popup lets kindRule_ choose the kind for this edit. An open popup keeps its own
        // kind, so further typing does not switch dictionaries.
        if (kindRule_)
            kind = kindRule_(tag, kind);
    } else {
        kind = popup->Kind();
    }
    const std::int32_t count = popup->CountCandidates(reading, kind);
    // When the reading has no candidate, the popup closes rather than showing an empty list.
    if (count <= 0) {
        Close();
        return;
    }
    if (!showing) {
        if (QWidget* edit = EditOf(tag))
            popup->FollowEdit(edit);
        popup->SetKind(kind);
        // Kept so that the later pick goes to the edit that opened the popup.
        tag_ = tag;
    }
    popup->SetReading(reading);
    popup->ShowCandidates(count);
    // A list call that failed has closed the popup.
    if (livePopup() == popup)
        sharedWidget->show();
}

void NameDicPopup::ConvertKeyDown(std::uint32_t key, bool& result) {
    // Without this form's visible popup, result stays as the caller set it.
    if (NameDicPopupWindow* popup = Popup())
        result = popup->HandleKey(key);
}

void NameDicPopup::InsertChoice(int tag, const AnsiString& name, const AnsiString& reading,
                                TNameDicKind kind) {
    QWidget* edit = EditOf(tag);
    if (auto* line = dynamic_cast<TTntNMDEdit*>(edit))
        line->InsertConversion(name, reading, kind);
    else if (auto* combo = dynamic_cast<TTntNMDComboBox*>(edit))
        combo->InsertConversion(name, reading, kind);
    // The edit regains the focus after the popup closes. An unknown tag inserts nothing but still
    // closes the popup.
    Close();
    if (edit)
        edit->setFocus();
}

void NameDicPopup::pickArrived() {
    NameDicPopupWindow* popup = livePopup();
    if (!popup || popup->Owner() != owner_)
        return;
    // Copies: the handler closes the popup that holds them.
    const AnsiString name = popup->ChosenName();
    const AnsiString reading = popup->Reading();
    const TNameDicKind kind = popup->Kind();
    // When onChosen_ is set, it takes the pick in place of the default insertion.
    if (onChosen_)
        onChosen_(tag_, name, reading, kind);
    else
        InsertChoice(tag_, name, reading, kind);
}

bool NameDicPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == owner_ && event->type() == WM_APP_NAMEDIC) {
        pickArrived();
        // The pick event is consumed; every other event goes on as usual.
        return true;
    }
    if (watched == sharedWidget && event->type() == QEvent::Close) {
        sharedWidget = nullptr;
        sharedPopup = nullptr;
    }
    return false;
}
