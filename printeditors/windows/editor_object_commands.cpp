/*
 * Defines the run and enabled functions of the picture, text, font, layout, background and
 * sender-block commands and registers them in the table. Most settings commands follow one
 * pattern: a core lookup gives the current object or null, and null both stops the run and
 * disables the command. A dialog is loaded from that object, and on OK confirmed repaints the
 * window before a core Apply function takes the dialog's work copy. The file also supplies the
 * context menu items for each editor kind, plus the grid and picture-outcome helpers the picture
 * link calls.
 */
#include "printeditors/windows/editor_object_commands.h"

#include "common/app/centred_dialog.h"
#include "layoutobjects/objects/back_image.h"
#include "layoutobjects/objects/illust_rect.h"
#include "layoutobjects/objects/object_record.h"
#include "layoutobjects/objects/sender_rect.h"
#include "layoutobjects/objects/word_rect.h"
#include "printdialogs/objectdialogs/back_image_dialog.h"
#include "printdialogs/objectdialogs/illust_setting_dialog.h"
#include "printdialogs/objectdialogs/image_browser_call.h"
#include "printdialogs/objectdialogs/layout_font_dialog.h"
#include "printdialogs/objectdialogs/sender_setting_dialog.h"
#include "printdialogs/objectdialogs/word_setting_dialog.h"
#include "printeditors/core/commands/designer_commands.h"
#include "printeditors/core/commands/editor_commands.h"
#include "printeditors/core/commands/picture_commands.h"
#include "printeditors/core/commands/text_settings.h"
#include "printeditors/core/fill/frame_filler.h"
#include "printeditors/core/page/editor_page.h"

#include <QAction>
#include <chrono>

namespace {

// How long CallImageBrowser may wait: 10 seconds.
constexpr std::chrono::milliseconds BrowserWaitLimit{10000};

// A settings dialog of the editor, centred over it; true on OK.
template <typename Dialog> bool confirmed(Dialog& dialog, TEditorView& view) {
    // On OK the window repaints at once, before the caller applies the settings.
    if (!execCentredOnOwner(dialog, view.Window()))
        return false;
    view.Window()->repaint();
    return true;
}

void callImageBrowser(TEditorView& view, int) {
    const TImageBrowserCall call = CallImageBrowser(*view.Window(), BrowserWaitLimit);
    // Only Missing and NoWindow are reported to the user; any other result stays silent.
    if (call == TImageBrowserCall::Missing || call == TImageBrowserCall::NoWindow)
        TellImageBrowserMissing(view.Window());
}

void restoreNaturalSize(TEditorView& view, int) {
    RestoreNaturalSize(view.Page());
}

void pictureSettings(TEditorView& view, int) {
    const TIllustRect* picture = CurrentPicture(view.Page());
    if (!picture)
        return;
    TIllustSettingDialog dialog(view.Window());
    dialog.LoadFrame(*picture);
    // The dialog edits its WorkRect, and only on OK is that rect applied to the page.
    if (confirmed(dialog, view))
        ApplyPictureSettings(view.Page(), *dialog.WorkRect);
}

void textSettings(TEditorView& view, int) {
    const TWordRect* text = CurrentText(view.Page());
    if (!text)
        return;
    TWordSettingDialog dialog(view.Window());
    dialog.LoadFrame(*text);
    if (!confirmed(dialog, view))
        return;
    ApplyTextSettings(view.Page(), *dialog.WorkRect);
    // Text changes refill the frames only when the page has a sender block.
    if (view.Page().SenderBlock())
        view.Filler().RefillFrames();
}

void layoutFont(TEditorView& view, int) {
    // The run checks for a font itself, since its enabled check is the separate LayoutFontEnabled.
    const TFont* font = CurrentFont(view.Page());
    if (!font)
        return;
    TLayoutFontDialog dialog(view.Window());
    dialog.SetSampleFont(*font);
    if (confirmed(dialog, view))
        ApplyLayoutFont(view.Page(), dialog.GetSampleFont(), dialog.GetApplyToAll());
}

void standardLayout(TEditorView& view, int) {
    ResetStandardLayout(view.Page());
}

void chooseBackground(TEditorView& view, int) {
    TBackImageDialog dialog(view.Window());
    dialog.LoadBackImage(view.Page().Background());
    if (confirmed(dialog, view))
        ApplyBackground(view.Page(), *dialog.BackImage);
}

void clearBackground(TEditorView& view, int) {
    ClearBackground(view.Page());
}

void senderSettings(TEditorView& view, int) {
    TEditorPage& page = view.Page();
    const TSenderRect* block = CurrentSenderBlock(page);
    if (!block)
        return;
    TSenderSettingDialog dialog(view.Window());
    dialog.LoadFrame(*block);
    // The dialog gets the page extent and the page's data form along with the block.
    dialog.SetPageExtent(PageExtent());
    dialog.DataForm = page.DataForm();
    if (!confirmed(dialog, view))
        return;
    // The window's item command follows the block back to whole-block editing by itself.
    ApplySenderSettings(page, *dialog.SenderBlock);
    // Unlike text settings, the frames are refilled after every accepted sender change.
    view.Filler().RefillFrames();
}

void senderArrangement(TEditorView& view, int) {
    ResetSenderArrangement(view.Page());
}

// These checks make the same lookups as the runs, so a command is enabled exactly when its run
// would find its object.
bool pictureCurrent(TEditorView& view) {
    return CurrentPicture(view.Page()) != nullptr;
}

bool textCurrent(TEditorView& view) {
    return CurrentText(view.Page()) != nullptr;
}

bool senderBlockCurrent(TEditorView& view) {
    return CurrentSenderBlock(view.Page()) != nullptr;
}

} // namespace

// None of these runs reads the action tag. The image browser and the background choice have empty
// enabled checks.
void AddObjectCommands(TEditorCommandTable& table) {
    table.add(TActionId::actIllust, {callImageBrowser, {}});
    table.add(TActionId::pmiIllustDef, {restoreNaturalSize, pictureCurrent});
    table.add(TActionId::actIllustSet, {pictureSettings, pictureCurrent});
    table.add(TActionId::actWordSet, {textSettings, textCurrent});
    table.add(TActionId::actFont,
              {layoutFont, [](TEditorView& view) { return LayoutFontEnabled(view.Page()); }});
    table.add(TActionId::actDefaultLayout, {standardLayout, [](TEditorView& view) {
                                                return StandardLayoutEnabled(view.Page());
                                            }});
    table.add(TActionId::actBackImage, {chooseBackground, {}});
    table.add(TActionId::pmiBackClear, {clearBackground, [](TEditorView& view) {
                                            // A background mode of 0 disables clearing the
                                            // background.
                                            return view.Page().Background().GetMode() != 0;
                                        }});
    table.add(TActionId::actSenderSet, {senderSettings, senderBlockCurrent});
    table.add(TActionId::pmiSenderDef, {senderArrangement, [](TEditorView& view) {
                                            return view.Page().SenderBlock() != nullptr;
                                        }});
}

TMenuItems ObjectCommandMenuItems(TPrintDataKind kind) {
    // Every kind gets a separator and the natural-size item. The designer alone adds clearing the
    // background and the sender arrangement, four items in all.
    TMenuItems items{TMenuItem::separator(), TActionId::pmiIllustDef};
    if (kind == TPrintDataKind::Design)
        items.insert(items.end(), {TActionId::pmiBackClear, TActionId::pmiSenderDef});
    return items;
}

bool SnapsToGrid(TEditorView& view) {
    // Reads the grid action's checked state at the moment of the call.
    return view.action(TActionId::actAdjustGrid)->isChecked();
}

void ShowPictureOutcome(TEditorView& view) {
    // Even a picture that did not come has cleared the selection. Refreshing the window also
    // turns the sender block's item command off when an addition ended its child editing.
    view.RebuildFrameChoice();
    view.RefreshPage();
}
