/*
 * Ties one editor window's page panel, frame choice combo, frame settings commands and context
 * menu to the page the window shows. The panel's mouse and key events are filtered into a pointer
 * controller, which is made anew whenever the window shows a different page object; it reports
 * back through the TPointerLink callbacks, which refresh the commands, repaint the panel or
 * trigger a settings command. Refresh rebuilds the combo only when the page's frame list differs
 * from the one it holds, then selects the current frame and shows or hides the frame commands. At
 * construction the context menu's commands are swapped for copies that forward to them, and each
 * time the menu is about to show, the copies take their text, check, enabled state and visibility
 * from their commands and the page's rules.
 */
#include "printeditors/windows/editor_selection_wiring.h"

#include "common/app/handler_connector.h"
#include "printeditors/core/commands/designer_commands.h"
#include "printeditors/core/commands/frame_actions.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/view/drag_feedback.h"
#include "printeditors/windows/editor_window.h"
#include "printeditors/windows/page_view.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <stdexcept>

namespace {

// The settings command each double click opens, by its action.
TActionId settingsAction(TFrameSettings command) {
    // Each TFrameSettings value maps to one command; a value outside the listed ones falls past
    // the switch to the throw.
    switch (command) {
    case TFrameSettings::Barcode:
        return TActionId::actBarcodeSet;
    case TFrameSettings::Addition:
        return TActionId::actAdditionSet;
    case TFrameSettings::Illust:
        return TActionId::actIllustSet;
    case TFrameSettings::Word:
        return TActionId::actWordSet;
    case TFrameSettings::Figure:
        return TActionId::actFigureSet;
    case TFrameSettings::QRCode:
        return TActionId::actQRCodeSet;
    case TFrameSettings::Font:
        return TActionId::actFont;
    case TFrameSettings::Sender:
        return TActionId::actSenderSet;
    case TFrameSettings::BackImage:
        return TActionId::actBackImage;
    }
    throw std::invalid_argument("no settings command of that kind");
}

// Which rule of the context menu shows an item.
enum class TMenuGroup {
    // Always, EditData and SenderEdit items are never hidden by menuItemShown; EditData and
    // SenderEdit are instead gated on being enabled by menuItemEnabled.
    Always,
    FixedFrame,  // the fixed frames' settings (address layout and label editors)
    Illust,      // "イラストの選択"
    IllustDef,   // "もとのサイズに戻す"
    WordEdit,    // follows "文章の編集"
    NewFrame,    // the designer's items for an empty spot
    SenderBlock, // the designer's sender block items
    EditData,    // the label editor enables it only while address records are printed
    SenderEdit,  // ... and this one only while senders are
};

// A linear search over a short brace list; an empty list gives false.
bool isOneOf(TActionId id, std::initializer_list<TActionId> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The order of the tests decides the group. actIllust, actWordEdit and pmiIllustDef are settled
// before the editor kind is checked, so actIllust lands in NewFrame only in the designer. For
// example, actSenderEdit gives SenderBlock in the designer and SenderEdit in a label editor, both
// before the FixedFrame list below, which also holds it. Any other editor gets FixedFrame.
TMenuGroup menuGroupOf(TActionId id, TPrintDataKind editor) {
    using A = TActionId;
    if (id == A::actIllust)
        return editor == TPrintDataKind::Design ? TMenuGroup::NewFrame : TMenuGroup::Illust;
    if (id == A::actWordEdit)
        return TMenuGroup::WordEdit;
    if (id == A::pmiIllustDef)
        return TMenuGroup::IllustDef;
    if (editor == TPrintDataKind::Design) {
        if (isOneOf(id, {A::actBackImage, A::pmiBackClear, A::actWord, A::actFigure, A::actQRCode,
                         A::actSender}))
            return TMenuGroup::NewFrame;
        if (isOneOf(id, {A::pmiSenderDef, A::actDetail, A::actDataForm, A::actSenderEdit}))
            return TMenuGroup::SenderBlock;
        return TMenuGroup::Always;
    }
    if (IsLabelEditor(editor) && id == A::actEditData)
        return TMenuGroup::EditData;
    if (IsLabelEditor(editor) && id == A::actSenderEdit)
        return TMenuGroup::SenderEdit;
    if (isOneOf(id, {A::actFont, A::actDetail, A::actDataForm, A::actEditData, A::actSenderEdit,
                     A::actSender, A::actBarcodeSet, A::actAdditionSet}))
        return TMenuGroup::FixedFrame;
    return TMenuGroup::Always;
}

// WordEdit copies the visibility of the command itself, which UpdateFrameActions sets from the
// current frame. Every other group reads the page's flags.
bool menuItemShown(TMenuGroup group, const TContextMenuShown& shown, const QAction& source) {
    switch (group) {
    case TMenuGroup::Always:
    case TMenuGroup::EditData:
    case TMenuGroup::SenderEdit:
        return true;
    case TMenuGroup::FixedFrame:
        return shown.fixedFrameItems;
    case TMenuGroup::Illust:
        return shown.illust;
    case TMenuGroup::IllustDef:
        return shown.illustDefault;
    case TMenuGroup::WordEdit:
        return source.isVisible();
    case TMenuGroup::NewFrame:
        return shown.newFrameItems;
    case TMenuGroup::SenderBlock:
        return shown.senderBlockItems;
    }
    // Reached only by a value outside the enumerators, which stays shown.
    return true;
}

// This only narrows enabling: PopupMenuPopup also requires the command itself to be enabled.
bool menuItemEnabled(TMenuGroup group, const TContextMenuShown& shown) {
    if (group == TMenuGroup::EditData)
        return shown.editDataEnabled;
    if (group == TMenuGroup::SenderEdit)
        return shown.senderEditEnabled;
    return true;
}

// The context menu's own item of a command: hiding it leaves the command in the menus and
// toolbars as it is.
QAction* menuItemFor(QAction* source, QMenu* menu) {
    // The menu is the copy's parent and owns it. The name swaps the first three characters for
    // "pmi", e.g. "actFont" becomes "pmiFont".
    auto* item = new QAction(source->text(), menu);
    item->setObjectName(QStringLiteral("pmi") + source->objectName().mid(3));
    item->setToolTip(source->toolTip());
    item->setStatusTip(source->statusTip());
    // With the command as context, the connection ends if the command is destroyed. The enabled
    // check is repeated because the copy's state is only refreshed when the menu opens.
    QObject::connect(item, &QAction::triggered, source, [source] {
        if (source->isEnabled())
            source->trigger();
    });
    return item;
}

} // namespace

// Pairs a context-menu copy with the command it forwards to and the rule that shows it;
// PopupMenuPopup walks these on each opening.
struct TEditorSelectionWiring::MenuItem {
    QAction* item;
    QAction* source;
    TMenuGroup group;
};

TEditorSelectionWiring::TEditorSelectionWiring(TEditorWindow& window)
    : window_(window), panel_(window.sbxPreview->pnlCard) {
    TPagePanel* panel = window_.sbxPreview->pnlCard;
    // Mouse tracking sends moves without a pressed button through the filter, so the controller
    // can change the pointer shape while hovering.
    panel->setMouseTracking(true);
    panel->setFocusPolicy(Qt::ClickFocus);
    // Installed before the first event, so every press, move and key on the panel goes through
    // eventFilter.
    panel->installEventFilter(this);
    connectHandler(window_.cbxViewRect, &QComboBox::activated, this,
                   &TEditorSelectionWiring::cbxViewRectClick);
    buildContextMenu();
}

// The window ends its wiring before its widgets go, so no event of a closing panel reaches it.
TEditorSelectionWiring::~TEditorSelectionWiring() {
    // panel_ is a QPointer, so it is null if the panel has already been destroyed, and nothing is
    // removed then.
    if (panel_)
        panel_->removeEventFilter(this);
}

TPointerController& TEditorSelectionWiring::controller() {
    TEditorPage& page = window_.Page();
    // A new page object, such as after the label editor switches pages, discards the old
    // controller together with any drag it was tracking.
    if (!controller_ || controlledPage_ != &page) {
        controller_ = std::make_unique<TPointerController>(page, *this);
        controlledPage_ = &page;
    }
    // The preview flag and grid snapping are read again on each call, so toggling actAdjustGrid
    // affects the very next pointer event; a missing grid command means no snapping.
    controller_->PreviewMode = window_.PreviewShown();
    const QAction* snap = window_.action(TActionId::actAdjustGrid);
    controller_->SnapToGrid = snap && snap->isChecked();
    return *controller_;
}

// ---- the page panel ----------------------------------------------------------------------

bool TEditorSelectionWiring::eventFilter(QObject* watched, QEvent* event) {
    if (watched != panel_)
        return QObject::eventFilter(watched, event);
    QWidget* panel = panel_;
    // Returning true swallows the context-menu event during the preview; otherwise the panel's own
    // menu opens.
    if (event->type() == QEvent::ContextMenu)
        return window_.PreviewShown(); // no context menu over the preview
    const bool consumed = pointerEvent(event);
    // No controller exists until the first pointer event, and the cursor is set only when its
    // shape differs.
    if (controller_ && panel->cursor().shape() != controller_->Cursor())
        panel->setCursor(controller_->Cursor());
    return consumed;
}

// True when the event is used up.
bool TEditorSelectionWiring::pointerEvent(QEvent* event) {
    // Mouse events return true, so the panel's own mouse handlers never see them.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        TPagePanel* panel = window_.sbxPreview->pnlCard;
        // Focus is taken here only outside the preview, so keys reach the controller after a click
        // on the page.
        if (!window_.PreviewShown() && !panel->hasFocus())
            panel->setFocus(Qt::MouseFocusReason);
        controller().Press(mouse->position().toPoint(), mouse->button(), mouse->modifiers());
        return true;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        controller().Move(mouse->position().toPoint(), mouse->buttons(), mouse->modifiers());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        controller().Release(mouse->position().toPoint(), mouse->button(), mouse->modifiers());
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        // A left double click stands in for the second press: the release after it opens the
        // settings. Another button's is a press like any other.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            controller().DoubleClick();
        else
            controller().Press(mouse->position().toPoint(), mouse->button(), mouse->modifiers());
        return true;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift is passed on (false) after telling the controller, so the key still reaches the
        // other handlers.
        if (key->key() == Qt::Key_Shift) {
            controller().ShiftChanged(true);
            return false;
        }
        // Qt::Key_Left to Qt::Key_Down are the four consecutive arrow key codes.
        const bool arrow = key->key() >= Qt::Key_Left && key->key() <= Qt::Key_Down;
        const bool consumed = controller().Key(key->key(), key->modifiers());
        // The arrow keys move frames; the scroll box around the panel must not scroll as well.
        return consumed || (arrow && window_.Page().CurrentFrame());
    }
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift)
            controller().ShiftChanged(false);
        return false;
    // Leaving is reported but not consumed.
    case QEvent::Leave:
        controller().Leave();
        return false;
    default:
        return false;
    }
}

void TEditorSelectionWiring::PaintFeedback(QPainter& painter) {
    // A controller left from an earlier page paints nothing until controller() replaces it.
    if (controller_ && controlledPage_ == &window_.Page() && controller_->FeedbackShown())
        PaintDragFeedback(painter, controller_->FeedbackRects());
}

// ---- what the pointer asks of the window ---------------------------------------------------

// The commands that depend on the selection (copy, delete, the frame settings) are enabled
// anew at once, so that their shortcuts work on the frames just picked.
void TEditorSelectionWiring::SelectionChanged() {
    // Enabling is refreshed before the repaint, so the panel and the commands agree on the new
    // selection.
    window_.refreshActions();
    window_.sbxPreview->pnlCard->update();
}

void TEditorSelectionWiring::FeedbackChanged() {
    window_.sbxPreview->pnlCard->update();
}

void TEditorSelectionWiring::FramesChanged() {
    // A change to the frames themselves needs the whole page redrawn and the window updated, not
    // just the panel.
    window_.RefreshPage();
}

void TEditorSelectionWiring::OpenFrameSettings(TFrameSettings command) {
    // Runs through triggerIfEnabled, so a settings command disabled for the new selection is not
    // run.
    triggerIfEnabled(window_.action(settingsAction(command)));
}

void TEditorSelectionWiring::DeleteFrames() {
    triggerIfEnabled(window_.action(TActionId::actDelete));
}

void TEditorSelectionWiring::SenderBlockWhole() {
    // Only the designer places the sender's items one by one.
    if (QAction* layout = window_.findAction(TActionId::actSenderLayout))
        layout->setChecked(false);
}

void TEditorSelectionWiring::SenderBlockArranged() {
    TEditorPage& page = window_.Page();
    // Does nothing when the page has no sender block.
    if (!page.SenderBlock())
        return;
    LearnSenderBlock(page, *page.SenderBlock());
}

void TEditorSelectionWiring::triggerIfEnabled(QAction* action) {
    if (!action)
        return;
    // Enabling is refreshed first because the pointer may have just changed the selection the
    // command depends on.
    window_.refreshActions();
    if (action->isEnabled())
        action->trigger();
}

// ---- the frame choice and the frame settings commands ----------------------------------------

// Without a layout the choice offers "なし" alone.
std::vector<TFrameChoiceItem> TEditorSelectionWiring::choiceItems() const {
    // The single entry has a null frame, which ChooseFrame receives when it is picked.
    if (!window_.Page().LayoutOpen())
        return {{QStringLiteral("なし"), nullptr}};
    return FrameChoiceItems(window_.Page());
}

void TEditorSelectionWiring::Refresh() {
    const std::vector<TFrameChoiceItem> items = choiceItems();
    // The four-iterator std::equal is false when the lengths differ, so an added or removed frame,
    // like a renamed caption, forces a rebuild.
    const bool same = std::equal(items.begin(), items.end(), choice_.begin(), choice_.end(),
                                 [](const TFrameChoiceItem& a, const TFrameChoiceItem& b) {
                                     return a.caption == b.caption && a.frame == b.frame;
                                 });
    if (!same)
        RebuildFrameChoice();
    // Runs whether or not the list was rebuilt, so the combo follows the current frame.
    SyncFrameChoice();
}

void TEditorSelectionWiring::RebuildFrameChoice() {
    choice_ = choiceItems();
    QComboBox* combo = window_.cbxViewRect;
    // Signals are blocked while the list is refilled, so the combo's index changes reach no
    // handler, and painting is held until the end.
    const QSignalBlocker quiet(combo);
    combo->setUpdatesEnabled(false);
    combo->clear();
    for (const TFrameChoiceItem& item : choice_)
        combo->addItem(item.caption);
    // A placeholder index; SyncFrameChoice sets the real one right after Refresh rebuilds.
    combo->setCurrentIndex(0);
    combo->setUpdatesEnabled(true);
}

void TEditorSelectionWiring::SyncFrameChoice() {
    const QSignalBlocker quiet(window_.cbxViewRect);
    // The combo's signals are blocked so the programmatic index change reaches no handler.
    window_.cbxViewRect->setCurrentIndex(FrameChoiceIndex(choice_, window_.Page()));
    UpdateFrameActions();
}

void TEditorSelectionWiring::cbxViewRectClick(int index) {
    // Guards against an index outside the list held in choice_, e.g. -1.
    if (index < 0 || index >= static_cast<int>(choice_.size()))
        return;
    TEditorPage& page = window_.Page();
    TDrawRect* frame = choice_[static_cast<std::size_t>(index)].frame;
    // The list may predate a change to the page, so a frame no longer on the page is ignored.
    if (frame && !page.IsOnPage(frame))
        return;
    ChooseFrame(page, frame);
    SelectionChanged();
}

void TEditorSelectionWiring::UpdateFrameActions() {
    const TFrameActionsShown shown = FrameActionsShown(window_.Page());
    const auto show = [this](TActionId id, bool visible) {
        window_.action(id)->setVisible(visible);
    };
    show(TActionId::actIllustSet, shown.illustSet);
    show(TActionId::actWordEdit, shown.wordEdit);
    show(TActionId::actWordSet, shown.wordSet);
    show(TActionId::actFigureSet, shown.figureSet);
    show(TActionId::actQRCodeSet, shown.qrCodeSet);
    // The sender block commands are left as they are in editors whose profile has no sender block.
    if (!window_.Page().profile().hasSenderBlock)
        return;
    show(TActionId::actSenderSet, shown.senderSet);
    show(TActionId::actDetail, shown.detail);
    show(TActionId::actDataForm, shown.dataForm);
    show(TActionId::actSenderLayout, shown.senderLayout);
}

// ---- the context menu ------------------------------------------------------------------------

// The window's context menu gets an item of its own for each command, so that hiding one for
// the current frame leaves the command in the menus and toolbars; the frame commands that the
// window does not list yet join next to "イラストの選択".
void TEditorSelectionWiring::buildContextMenu() {
    QMenu* menu = window_.PopupMenu;
    const TPrintDataKind editor = window_.Page().profile().kind;
    const auto insertBefore = [&](QAction* before, TActionId id) {
        menu->insertAction(before, window_.action(id));
    };
    QAction* illust = window_.action(TActionId::actIllust);
    const QList<QAction*> current = menu->actions();
    const qsizetype illustAt = current.indexOf(illust);
    // Taken before any insertion; null when actIllust is missing or last, and insertAction with
    // null appends.
    QAction* afterIllust =
        illustAt >= 0 && illustAt + 1 < current.size() ? current[illustAt + 1] : nullptr;
    // In the address layout editor, actBarcodeSet goes right after actSender when actSender has a
    // following entry.
    if (editor == TPrintDataKind::AddressLayout) {
        const qsizetype senderAt = current.indexOf(window_.action(TActionId::actSender));
        if (senderAt >= 0 && senderAt + 1 < current.size())
            insertBefore(current[senderAt + 1], TActionId::actBarcodeSet);
    }
    // In the designer the menu reads actBackImage, actIllust, actWord, actFigure, actQRCode, then
    // the view item and actWordEdit, since each insertion goes before the same following entry.
    if (editor == TPrintDataKind::Design) {
        insertBefore(illust, TActionId::actBackImage);
        for (const TActionId id : {TActionId::actWord, TActionId::actFigure, TActionId::actQRCode})
            insertBefore(afterIllust, id);
    }
    pmiViewSet_ = new QAction(QStringLiteral("表示の設定"), menu);
    pmiViewSet_->setObjectName("pmiViewSet");
    pmiViewSet_->setStatusTip(QStringLiteral("選択した枠の表示のしかたを設定します"));
    menu->insertAction(afterIllust, pmiViewSet_);
    insertBefore(afterIllust, TActionId::actWordEdit);

    // Iterates a copy of the action list taken after the insertions; each command is replaced in
    // place by its copy, and separators and the view item stay.
    for (QAction* source : menu->actions()) {
        if (source->isSeparator() || source == pmiViewSet_)
            continue;
        QAction* item = menuItemFor(source, menu);
        menu->insertAction(source, item);
        menu->removeAction(source);
        menuItems_.push_back({item, source, menuGroupOf(window_.actionId(source), editor)});
    }
    connectHandler(menu, &QMenu::aboutToShow, this, &TEditorSelectionWiring::PopupMenuPopup);
}

void TEditorSelectionWiring::PopupMenuPopup() {
    const TContextMenuShown shown = ContextMenuShown(window_.Page());
    for (const MenuItem& entry : menuItems_) {
        entry.item->setText(entry.source->text());
        entry.item->setCheckable(entry.source->isCheckable());
        entry.item->setChecked(entry.source->isChecked());
        // A copy is enabled only if its command is enabled and its group's rule allows it; e.g.
        // EditData also needs editDataEnabled.
        entry.item->setEnabled(entry.source->isEnabled() && menuItemEnabled(entry.group, shown));
        entry.item->setVisible(menuItemShown(entry.group, shown, *entry.source));
    }
    QAction* settings = shown.viewSet ? window_.action(settingsAction(*shown.viewSet)) : nullptr;
    // Drops the trigger connection from the previous opening, so the item runs only the settings
    // command of the current frame.
    pmiViewSet_->disconnect();
    // Hidden when the page reports no viewSet command or the window has none for it.
    pmiViewSet_->setVisible(settings != nullptr);
    if (!settings)
        return;
    pmiViewSet_->setEnabled(settings->isEnabled());
    pmiViewSet_->setStatusTip(settings->statusTip());
    connect(pmiViewSet_, &QAction::triggered, settings, [settings] {
        if (settings->isEnabled())
            settings->trigger();
    });
}
