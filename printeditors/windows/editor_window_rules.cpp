/*
 * Decides, without any widget, when editor actions are enabled, what the start menu offers, and
 * how layout paths, recent-file captions and file-command hints are spelled. An action is enabled
 * only when two checks in order both pass: its rule against the editor state, then its source
 * against its backing.
 */
#include "printeditors/windows/editor_window_rules.h"

#include "printdialogs/printdata/print_data_kind.h"

#include <QFileInfo>

namespace TEditorWindowRules {

namespace {

bool ruleHolds(TActionRule rule, const TEditorActionState& state) {
    switch (rule) {
    case TActionRule::Always:
        return true;
    case TActionRule::LayoutOpen:
        return state.layoutOpen;
    case TActionRule::Save:
        // A layout that has never been saved can be saved even if unmodified: a new, untouched
        // layout without a file name gives true.
        return state.modified || (state.layoutOpen && !state.hasFileName);
    case TActionRule::Recent:
        return state.hasRecentFiles;
    case TActionRule::AddressList:
        return state.addressListOpen;
    case TActionRule::RecordEditor:
        return state.recordEditorOpen;
    }
    return false;
}

} // namespace

bool ActionEnabled(TActionRule rule, TActionSource source, const TEditorActionState& state,
                   const TActionBacking& backing) {
    if (!ruleHolds(rule, state))
        return false;
    switch (source) {
    case TActionSource::Window:
    case TActionSource::Option:
        return true;
    case TActionSource::Command:
    case TActionSource::Files:
        // Table-run actions need both flags, so an action missing from the command table stays
        // disabled even though allows defaults to true.
        return backing.installed && backing.allows;
    case TActionSource::Parent:
        // A parent checks only allows, so with nothing installed its default of true lets the
        // submenu open.
        return backing.allows;
    }
    return false;
}

int StartChoice(const QStringList& recentFiles, const std::function<bool(const QString&)>& exists) {
    // Only the newest entry is checked, and exists is never called on an empty list.
    return !recentFiles.isEmpty() && exists(recentFiles.first()) ? 2 : 0;
}

QString LayoutPath(const TEditorProfile& profile, const QString& title) {
    return printDataFolder(profile.kind) + title + profile.extension;
}

QString FileTitle(const QString& path) {
    // completeBaseName drops only the last suffix: "/x/plan.v2.dat" gives "plan.v2".
    return QFileInfo(path).completeBaseName();
}

QString RecentItemCaption(int position, const QString& path) {
    return QStringLiteral("&%1 ").arg(position) + FileTitle(path);
}

QString TitleOfRecentItem(const QString& caption) {
    // For the caption "&3 plan" this gives "plan", removing what RecentItemCaption put in front.
    return caption.mid(3);
}

bool RecentClickIgnored(bool layoutOpen, const QString& fileName, int position) {
    // Position 1 is the newest recent file, which is the open layout's file when it has a name, so
    // reopening it is skipped.
    return layoutOpen && !fileName.isEmpty() && position == 1;
}

TFileCommandHints FileCommandHints(const TEditorProfile& profile) {
    // The word of an editor is its title without "印刷"; the designer's documents are designs.
    const bool design = profile.kind == TPrintDataKind::Design;
    // chopped(2) removes the title's last two characters.
    const QString word = profile.title.chopped(2);
    const QString document =
        design ? QStringLiteral("文面デザイン") : word + QStringLiteral("レイアウト");
    const QString newDocument = design ? document : word + QStringLiteral("のレイアウト");
    return {QStringLiteral("新規作成|新しく%1を作成します").arg(newDocument),
            QStringLiteral("開く|保存された%1を開きます").arg(document),
            QStringLiteral("現在開いている%1を閉じます").arg(document),
            QStringLiteral("上書き保存|編集中の%1を保存します").arg(document),
            QStringLiteral("編集中の%1に名前を付けて保存します").arg(document),
            QStringLiteral("印刷|表示中の%1でアドレス帳データを印刷します").arg(document),
            QStringLiteral("印刷の終了|%1を終了します").arg(profile.title)};
}

} // namespace TEditorWindowRules
