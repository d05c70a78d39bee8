#include "printeditors/windows/frame_command_wiring.h"

#include "common/app/program_state.h"
#include "printeditors/core/editor_commands.h"
#include "printeditors/core/editor_page.h"
#include "printeditors/core/frame_arrange.h"
#include "printeditors/windows/frame_dialogs.h"

#include <QAction>
#include <QWidget>

namespace {

QAction* windowAction(TEditorView& view, const char* name) {
    return view.Window()->findChild<QAction*>(QString::fromLatin1(name));
}

void installFamily(std::initializer_list<const char*> names,
                   void (*execute)(TEditorPage& page, int tag),
                   bool (*enabled)(const TEditorPage& page)) {
    for (const char* name : names)
        setEditorCommand(name,
                         {[execute](TEditorView& view, int tag) { execute(view.Page(), tag); },
                          [enabled](TEditorView& view) { return enabled(view.Page()); }});
}

// A parent action opens its submenu when its rule lets it.
void installParent(const char* name, bool (*enabled)(const TEditorPage& page)) {
    setEditorCommand(name,
                     {nullptr, [enabled](TEditorView& view) { return enabled(view.Page()); }});
}

void installStackingOrder() {
    installParent("actZOrder", ZOrderParentEnabled);
    const char* names[] = {"actTop", "actUp", "actDown", "actBottom"};
    for (int tag = ZOrderTop; tag <= ZOrderBottom; ++tag)
        setEditorCommand(names[tag],
                         {[](TEditorView& view, int t) { ZOrderExecute(view.Page(), t); },
                          [tag](TEditorView& view) { return ZOrderEnabled(view.Page(), tag); }});
}

using FrameCommand = TFrameEditOutcome (*)(TEditorPage&, int, TFrameDialogs&,
                                           const TFrameAddContext&);

// Runs a frame command with the editor's dialogs; new frames snap while a grid is shown and
// "グリッドに合わせる" is checked.
void runFrameCommand(TEditorView& view, int tag, FrameCommand command) {
    TEditorPage& page = view.Page();
    const QAction* adjust = windowAction(view, "actAdjustGrid");
    TFrameAddContext context;
    context.snapToGrid = page.GridIndex != 0 && adjust && adjust->isChecked();
    context.settingsFolder = programState().SettingsFolder;
    TEditorFrameDialogs dialogs(view.Window());
    const TFrameEditOutcome outcome = command(page, tag, dialogs, context);
    if (!outcome.done)
        return;
    if (outcome.senderBlockWhole)
        if (QAction* layout = windowAction(view, "actSenderLayout"))
            layout->setChecked(false);
    view.RefreshPage();
}

void installFrameCommand(std::initializer_list<const char*> names, FrameCommand command) {
    for (const char* name : names)
        setEditorCommand(
            name, {[command](TEditorView& view, int tag) { runFrameCommand(view, tag, command); },
                   nullptr});
}

} // namespace

void InstallFrameCommands() {
    installParent("actRectPos", RectPosEnabled);
    installFamily({"actPaperCenterV", "actPaperCenterH", "actPaperCenter"}, RectPositionExecute,
                  RectPosEnabled);
    installFamily({"actEqualPaperH", "actEqualPaperV", "actEqualEndsH", "actEqualEndsV"},
                  EqualExecute, RectUniteEnabled);
    installParent("actRectUnite", RectUniteEnabled);
    installFamily({"actRectTop", "actRectBottom", "actRectRight", "actRectLeft", "actRectCenterV",
                   "actRectCenterH", "actRectCenter", "actRectWidth", "actRectHeight",
                   "actRectSize"},
                  RectUniteExecute, RectUniteEnabled);
    installStackingOrder();
    installFrameCommand({"actWord", "actWordEdit"}, WordExecute);
    installFrameCommand({"actFigure", "actFigureSet"}, FigureExecute);
    installFrameCommand({"actQRCode", "actQRCodeSet"}, QRCodeExecute);
}
