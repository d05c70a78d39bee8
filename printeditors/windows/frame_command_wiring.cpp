/*
 * Registers the arranging commands and the frame commands in an editor command table, each as a
 * pair made of a run function and an enabled test. Arranging entries call page functions directly
 * with the action's tag. Parent entries have only a test, because they just open their submenu.
 * Frame entries go through runFrameCommand, which builds the editor's frame dialogs and a
 * grid-snapping context, and it refreshes the page only when the command reports that it finished.
 */
#include "printeditors/windows/frame_command_wiring.h"

#include "common/app/program_state.h"
#include "printeditors/core/commands/editor_commands.h"
#include "printeditors/core/frames/frame_arrange.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/windows/frame_dialogs.h"

#include <QAction>
#include <QWidget>

namespace {

void addArrangeFamily(TEditorCommandTable& table, std::initializer_list<TActionId> names,
                      void (*execute)(TEditorPage& page, int tag),
                      bool (*enabled)(const TEditorPage& page)) {
    // Every name in a family shares one run function and one enabled test; the action's tag tells
    // the variants apart.
    for (const TActionId name : names)
        table.add(name, {[execute](TEditorView& view, int tag) { execute(view.Page(), tag); },
                         [enabled](TEditorView& view) { return enabled(view.Page()); }});
}

// A parent action opens its submenu when its rule lets it.
void addArrangeParent(TEditorCommandTable& table, TActionId name,
                      bool (*enabled)(const TEditorPage& page)) {
    // There is no run function: choosing a parent only opens its submenu, and the test decides
    // whether it may open.
    table.add(name, {nullptr, [enabled](TEditorView& view) { return enabled(view.Page()); }});
}

void addStackingOrder(TEditorCommandTable& table) {
    addArrangeParent(table, TActionId::actZOrder, ZOrderParentEnabled);
    const TActionId names[] = {TActionId::actTop, TActionId::actUp, TActionId::actDown,
                               TActionId::actBottom};
    // The tag indexes names, so the array's order must match the tags from ZOrderTop to
    // ZOrderBottom. The enabled test captures its own tag, while the run function receives its tag
    // when called.
    for (int tag = ZOrderTop; tag <= ZOrderBottom; ++tag)
        table.add(names[tag],
                  {[](TEditorView& view, int t) { ZOrderExecute(view.Page(), t); },
                   [tag](TEditorView& view) { return ZOrderEnabled(view.Page(), tag); }});
}

using FrameCommand = TFrameEditOutcome (*)(TEditorPage&, int, TFrameDialogs&,
                                           const TFrameAddContext&);

// Runs a frame command with the editor's dialogs; new frames snap while a grid is shown and
// "グリッドに合わせる" is checked.
void runFrameCommand(TEditorView& view, int tag, FrameCommand command) {
    TEditorPage& page = view.Page();
    const QAction* adjust = view.action(TActionId::actAdjustGrid);
    TFrameAddContext context;
    // Snapping needs both conditions: at grid index 0 new frames are not snapped, even if the
    // check is on.
    context.snapToGrid = page.GridIndex() != 0 && adjust->isChecked();
    context.settingsFolder = programState().SettingsFolder;
    TEditorFrameDialogs dialogs(view.Window());
    const TFrameEditOutcome outcome = command(page, tag, dialogs, context);
    // A command that was not done leaves the page unrefreshed and the sender-layout check
    // untouched.
    if (!outcome.done)
        return;
    if (outcome.senderBlockWhole)
        // Only the designer places the sender's items one by one.
        if (QAction* layout = view.findAction(TActionId::actSenderLayout))
            layout->setChecked(false);
    view.RefreshPage();
}

void addFrameEditCommand(TEditorCommandTable& table, std::initializer_list<TActionId> names,
                         FrameCommand command) {
    for (const TActionId name : names)
        table.add(name,
                  {[command](TEditorView& view, int tag) { runFrameCommand(view, tag, command); },
                   nullptr});
}

} // namespace

void AddFrameCommands(TEditorCommandTable& table) {
    addArrangeParent(table, TActionId::actRectPos, RectPosEnabled);
    addArrangeFamily(
        table, {TActionId::actPaperCenterV, TActionId::actPaperCenterH, TActionId::actPaperCenter},
        RectPositionExecute, RectPosEnabled);
    // Equal spacing uses the same enabled test as aligning, not the centring test.
    addArrangeFamily(table,
                     {TActionId::actEqualPaperH, TActionId::actEqualPaperV,
                      TActionId::actEqualEndsH, TActionId::actEqualEndsV},
                     EqualExecute, RectUniteEnabled);
    addArrangeParent(table, TActionId::actRectUnite, RectUniteEnabled);
    addArrangeFamily(table,
                     {TActionId::actRectTop, TActionId::actRectBottom, TActionId::actRectRight,
                      TActionId::actRectLeft, TActionId::actRectCenterV, TActionId::actRectCenterH,
                      TActionId::actRectCenter, TActionId::actRectWidth, TActionId::actRectHeight,
                      TActionId::actRectSize},
                     RectUniteExecute, RectUniteEnabled);
    addStackingOrder(table);
    addFrameEditCommand(table, {TActionId::actWord, TActionId::actWordEdit}, WordExecute);
    addFrameEditCommand(table, {TActionId::actFigure, TActionId::actFigureSet}, FigureExecute);
    addFrameEditCommand(table, {TActionId::actQRCode, TActionId::actQRCodeSet}, QRCodeExecute);
}
