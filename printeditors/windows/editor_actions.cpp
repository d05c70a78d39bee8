/*
 * Builds the editors' action table and composes each editor kind's main menu and command toolbar
 * as flat lists of action ids. The table rows are made by makeRows on the first call to
 * EditorActionRows and shared afterwards. Menus nest by pairing a submenu item with a later end
 * item, so helpers such as zoomSubmenu and arrangingSubmenus each return balanced runs that joined
 * simply concatenates. The zoom rows, the zoom submenu and zoomHint all read ZoomMenuItems.
 * ZoomItem maps a ratio index onto the ids counted from mmiRatio0.
 */
#include "printeditors/windows/editor_actions.h"

#include "printeditors/core/view/page_panel_layout.h"

#include <stdexcept>

namespace {

using A = TActionId;
using R = TActionRule;
using S = TActionSource;

// The defaults (empty shortcut, tag 0, not checkable, empty hint) let most rows name only what
// differs; the UTF-8 literals become QStrings here.
TEditorActionRow row(TActionId id, const char* caption, unsigned editors, TActionRule rule,
                     TActionSource source, const char* shortcut = "", int tag = 0,
                     bool checkable = false, const char* hint = "") {
    // The braces fill TEditorActionRow in declaration order. Caption, shortcut and hint are all
    // QStrings, so reordering those fields would still compile but swap the texts silently.
    return {id,
            QString::fromUtf8(caption),
            QString::fromUtf8(shortcut),
            tag,
            editors,
            rule,
            source,
            checkable,
            QString::fromUtf8(hint)};
}

// The zoom items say what each ratio shows; the first one fits the whole paper.
QString zoomHint(int ratio) {
    // Ratio 0 has its own text. Any other ratio puts its ZoomMenuItems entry into %1; for example,
    // ratio 2 shows ZoomMenuItems[2]. The index is not checked, so callers pass only ratios below
    // ZoomMenuItems.size(), as makeRows' loop does.
    if (ratio == 0)
        return QStringLiteral("用紙全体が見える大きさで表示します");
    return QStringLiteral("用紙イメージを%1で表示します")
        .arg(ZoomMenuItems[static_cast<std::size_t>(ratio)]);
}

// The commands that only work on an open layout follow the window's layout rule as well.
std::vector<TEditorActionRow> makeRows() {
    // The tag tells apart commands that share one execute function; for example, undo is tag 0 and
    // redo is tag 1, which undoExecute reads. actPaste has three rows, one per editor set, each
    // with its own hint, so a lookup by id alone finds more than one row. Every S::Parent row
    // (recent files, data moving, frame moving, alignment, z-order, ratio, grid) is one that the
    // menus open as a submenu.
    std::vector<TEditorActionRow> rows{
        row(A::actNew, "新規作成(&N)...", InEvery, R::Always, S::Command, "Ctrl+N"),
        row(A::actOpen, "開く(&O)...", InEvery, R::Always, S::Files, "Ctrl+O"),
        row(A::actRecent, "最近開いたファイル(&R)", InEvery, R::Recent, S::Parent, "", 0, false,
            "最近開いたファイル|最近開いたファイルの一覧から選んで開きます"),
        row(A::actClose, "閉じる(&C)", InEvery, R::LayoutOpen, S::Window, "Ctrl+F4"),
        row(A::actSave, "上書き保存(&S)", InEvery, R::Save, S::Files, "Ctrl+S"),
        row(A::actSaveAs, "名前を付けて保存(&A)...", InEvery, R::LayoutOpen, S::Files,
            "Ctrl+Shift+S"),
        row(A::actPrint, "印刷(&P)...", InEvery, R::LayoutOpen, S::Window),
        row(A::actPrintSet, "印刷設定(&U)...", InEvery, R::LayoutOpen, S::Command, "", 0, false,
            "印刷設定|印刷に使うプリンターを設定します"),
        row(A::actExit, "印刷の終了(&E)", InEvery, R::Always, S::Window),
        row(A::actUndo, "元に戻す(&U)", InEvery, R::LayoutOpen, S::Command, "Ctrl+Z", 0, false,
            "元に戻す|直前の操作を取り消します"),
        row(A::actRedo, "やり直し(&R)", InEvery, R::LayoutOpen, S::Command, "Ctrl+Shift+Z", 1,
            false, "やり直し|取り消した操作をやり直します"),
        row(A::actMoveData, "表示データの移動(&M)", InLayout | InLabel, R::Always, S::Parent, "", 0,
            false, "表示データの移動|用紙イメージに表示するアドレス帳のデータを切り替えます"),
        row(A::actFirst, "最初のデータ(&F)", InLayout | InLabel, R::LayoutOpen, S::Command, "", 0,
            false, "最初のデータ|選択したデータの最初のデータを表示します"),
        row(A::actPrior, "前のデータ(&P)", InLayout | InLabel, R::LayoutOpen, S::Command, "", 1,
            false, "前のデータ|選択したデータのひとつ前のデータを表示します"),
        row(A::actNext, "次のデータ(&N)", InLayout | InLabel, R::LayoutOpen, S::Command, "", 2,
            false, "次のデータ|選択したデータのひとつ次のデータを表示します"),
        row(A::actLast, "最後のデータ(&L)", InLayout | InLabel, R::LayoutOpen, S::Command, "", 3,
            false, "最後のデータ|選択したデータの最後のデータを表示します"),
        row(A::actEditData, "アドレス帳データの編集(&E)...", InLayout | InLabel, R::LayoutOpen,
            S::Command, "", 0, false,
            "アドレス帳データの編集|表示しているデータをアドレス帳詳細の画面で編集します"),
        row(A::actSenderEdit, "差出人の編集(&N)...", InEvery, R::LayoutOpen, S::Command, "", 0,
            false, "差出人の編集|差出人の登録・変更と、表示する差出人の選択をします"),
        row(A::actSender, "差出人の表示(&S)", InLayout | InDesign, R::LayoutOpen, S::Command, "", 0,
            true, "差出人の表示|差出人を用紙に表示するかどうかを切り替えます"),
        row(A::actSenderLayout, "各情報を個別に配置(&B)", InDesign, R::LayoutOpen, S::Command, "",
            0, true, "各情報を個別に配置|差出人の郵便番号・住所・名前などを別々の枠で配置します"),
        row(A::actBarcodeSet, "バーコードの設定(&B)...", InLayout, R::LayoutOpen, S::Command, "", 0,
            false, "バーコードの設定|カスタマバーコードを印刷するかどうかと大きさを設定します"),
        row(A::actAdditionSet, "追加情報の設定(&A)...", InLabel, R::LayoutOpen, S::Command, "", 0,
            false, "追加情報の設定|電話番号などの追加情報とバーコードの印刷を設定します"),
        row(A::actCopy, "枠のコピー(&C)", InEvery, R::LayoutOpen, S::Command, "Ctrl+C", 0, false,
            "選択した枠をコピーします"),
        // The paste hint names what each editor pastes into.
        row(A::actPaste, "枠の貼り付け(&P)", InLayout, R::LayoutOpen, S::Command, "Ctrl+V", 0,
            false, "コピーした枠を宛名レイアウトに貼り付けます"),
        row(A::actPaste, "枠の貼り付け(&P)", InLabel, R::LayoutOpen, S::Command, "Ctrl+V", 0, false,
            "コピーした枠をレイアウトに貼り付けます"),
        row(A::actPaste, "枠の貼り付け(&P)", InDesign, R::LayoutOpen, S::Command, "Ctrl+V", 0,
            false, "コピーした枠を文面デザインに貼り付けます"),
        row(A::actDelete, "枠の削除(&D)", InEvery, R::LayoutOpen, S::Command, "", 0, false,
            "枠の削除|選択している枠を削除します"),
        row(A::actIllust, "イラストの選択(&I)...", InEvery, R::LayoutOpen, S::Command, "", 0, false,
            "イラストの選択|画像参照ツールを開いてイラストを選択します"),
        row(A::pmiIllustDef, "もとのサイズに戻す(&A)", InEvery, R::LayoutOpen, S::Command, "", 0,
            false, "選択したイラストを元のサイズに戻します"),
        row(A::actIllustSet, "表示の設定(&V)...", InEvery, R::LayoutOpen, S::Command, "", 0, false,
            "イラストの表示設定|選択したイラストの表示のしかたと飾り枠を設定します"),
        row(A::actWordSet, "表示の設定(&V)...", InEvery, R::LayoutOpen, S::Command, "", 0, false,
            "文章の表示設定|選択した文章のフォント・文字の配置・飾り枠を設定します"),
        row(A::actWord, "文章の追加(&W)...", InEvery, R::LayoutOpen, S::Command, "", 0, false,
            "文章の追加|文章を入力して用紙に追加します"),
        row(A::actFigure, "図形の追加(&F)...", InEvery, R::LayoutOpen, S::Command, "", 0, false,
            "図形の追加|線・四角形・円などの図形を用紙に追加します"),
        row(A::actQRCode, "QRコードの追加(&Q)...", InEvery, R::LayoutOpen, S::Command, "", 0, false,
            "QRコードの追加|文章や連絡先、メールのQRコードを用紙に追加します"),
        row(A::actWordEdit, "文章の編集(&W)...", InEvery, R::LayoutOpen, S::Command, "", 1, false,
            "文章の編集|選択した文章の内容を編集します"),
        row(A::actFigureSet, "図形の設定(&V)...", InEvery, R::LayoutOpen, S::Command, "", 1, false,
            "図形の設定|選択した図形の種類・線・背景を設定します"),
        row(A::actQRCodeSet, "QRコードの設定(&V)...", InEvery, R::LayoutOpen, S::Command, "", 1,
            false, "QRコードの設定|選択したQRコードの内容を設定します"),
        row(A::actBackImage, "背景の選択(&B)...", InDesign, R::LayoutOpen, S::Command, "", 0, false,
            "背景の選択|背景を選択します"),
        row(A::pmiBackClear, "背景のクリア(&R)", InDesign, R::LayoutOpen, S::Command, "", 0, false,
            "現在の背景の設定をクリアします"),
        row(A::actSenderSet, "表示の設定(&V)...", InDesign, R::LayoutOpen, S::Command, "", 0, false,
            "差出人の表示設定|差出人の向きやフォントなどの設定します"),
        row(A::pmiSenderDef, "標準の配置に戻す(&L)", InDesign, R::LayoutOpen, S::Command, "", 0,
            false, "選択した枠もしくはすべての枠を標準の配置に戻します"),
        row(A::actFormat, "用紙の設定(&P)...", InEvery, R::LayoutOpen, S::Command, "", 0, false,
            "用紙の設定|印刷する用紙を設定・変更します"),
        row(A::actFont, "フォントの設定(&T)...", InLayout | InLabel, R::LayoutOpen, S::Command, "",
            0, false, "フォントの設定|宛名や差出人の文字のフォントを設定します"),
        row(A::actDetail, "フォント・配置の詳細設定(&Y)...", InEvery, R::LayoutOpen, S::Command, "",
            0, false,
            "フォント・配置の詳細設定|表示する情報と、文字の大きさや配置を細かく設定します"),
        row(A::actDataForm, "表示情報の書式設定(&F)...", InEvery, R::LayoutOpen, S::Command, "", 0,
            false, "表示情報の書式設定|郵便番号・住所・敬称などの表し方を設定します"),
        row(A::actRectPos, "枠の移動(&M)", InEvery, R::LayoutOpen, S::Parent, "", 0, false,
            "枠の移動|選択した枠を用紙の中央に移動したり、等間隔に並べたりします"),
        row(A::actPaperCenterV, "用紙の上下中央に移動(&V)", InEvery, R::LayoutOpen, S::Command, "",
            0, false, "選択した枠を用紙の上下中央に移動します"),
        row(A::actPaperCenterH, "用紙の左右中央に移動(&H)", InEvery, R::LayoutOpen, S::Command, "",
            1, false, "選択した枠を用紙の左右中央に移動します"),
        row(A::actPaperCenter, "用紙の中央に移動(&C)", InEvery, R::LayoutOpen, S::Command, "", 2,
            false, "選択した枠を用紙の中央に移動します"),
        row(A::actEqualPaperH, "用紙に合わせて横に等間隔に並べる(&E)", InEvery, R::LayoutOpen,
            S::Command, "", 0, false, "選択した複数の枠を用紙内で横に等間隔に並べます"),
        row(A::actEqualPaperV, "用紙に合わせて縦に等間隔に並べる(&Q)", InEvery, R::LayoutOpen,
            S::Command, "", 1, false, "選択した複数の枠を用紙内で縦に等間隔に並べます"),
        row(A::actEqualEndsH, "両端の枠に合わせて横に等間隔に並べる(&N)", InEvery, R::LayoutOpen,
            S::Command, "", 2, false, "選択した複数の枠を両端の枠の間で横に等間隔に並べます"),
        row(A::actEqualEndsV, "両端の枠に合わせて縦に等間隔に並べる(&D)", InEvery, R::LayoutOpen,
            S::Command, "", 3, false, "選択した複数の枠を両端の枠の間で縦に等間隔に並べます"),
        row(A::actRectUnite, "枠の位置あわせ(&O)", InEvery, R::LayoutOpen, S::Parent, "", 0, false,
            "枠の位置あわせ|選択した複数の枠の位置や大きさを揃えます"),
        row(A::actZOrder, "枠の上下(&Z)", InEvery, R::LayoutOpen, S::Parent, "", 0, false,
            "枠の上下|選択した枠の重なりの順番を変えます"),
        row(A::actTop, "最も上へ(&T)", InEvery, R::LayoutOpen, S::Command, "", 0, false,
            "選択した枠を最も上に移動します"),
        row(A::actUp, "ひとつ上へ(&U)", InEvery, R::LayoutOpen, S::Command, "", 1, false,
            "選択した枠をひとつ上に移動します"),
        row(A::actDown, "ひとつ下へ(&D)", InEvery, R::LayoutOpen, S::Command, "", 2, false,
            "選択した枠をひとつ下に移動します"),
        row(A::actBottom, "最も下へ(&B)", InEvery, R::LayoutOpen, S::Command, "", 3, false,
            "選択した枠を最も下に移動します"),
        row(A::actDefaultLayout, "標準の配置に戻す(&L)", InLayout | InLabel, R::LayoutOpen,
            S::Command, "", 0, false, "標準の配置に戻す|宛名や差出人の枠を標準の配置に戻します"),
        row(A::mmiRatio, "表示倍率(&R)", InEvery, R::Always, S::Parent, "", 0, false,
            "表示倍率|用紙イメージを表示する倍率を選びます"),
        row(A::actPrintRange, "印刷領域の表示(&P)", InEvery, R::Always, S::Window, "", 0, true,
            "印刷領域の表示|プリンターで印刷できる範囲を用紙イメージ上に表示します"),
        row(A::actGrid, "グリッドの表示(&G)", InEvery, R::Always, S::Parent, "", 0, true,
            "グリッドの表示|用紙イメージ上にグリッドを表示します"),
        row(A::actAdjustGrid, "グリッドに合わせる(&L)", InEvery, R::Always, S::Window, "", 0, true,
            "グリッドに合わせる|枠の移動・サイズ変更をグリッドにあわせます"),
        row(A::mmiToolBar, "ツールバー表示(&T)", InEvery, R::Always, S::Window, "Ctrl+T", 0, true,
            "ツールバー表示|ツールバーを表示するかどうかを切り替えます"),
        row(A::actAdrsList, "アドレス帳一覧(&L)", InEvery, R::AddressList, S::Window, "F6", 0,
            false, "アドレス帳一覧|アドレス帳一覧の画面に切り替えます"),
        row(A::actAdrsView, "アドレス帳詳細(&I)", InEvery, R::RecordEditor, S::Window, "F7", 1,
            false, "アドレス帳詳細|アドレス帳詳細の画面に切り替えます"),
        row(A::mmiShowMenu, "メニュー表示(&M)", InEvery, R::Always, S::Option, "", 0, true,
            "メニュー表示|開いたときに印刷メニューを表示するかどうかを切り替えます"),
    };
    // The ten alignment rows are generated rather than written out. Index i of alignActions,
    // alignCaptions and alignHints makes one row whose tag is also i, so the three arrays must
    // stay in the same order.
    static constexpr TActionId alignActions[] = {
        A::actRectTop,     A::actRectBottom, A::actRectRight, A::actRectLeft,   A::actRectCenterV,
        A::actRectCenterH, A::actRectCenter, A::actRectWidth, A::actRectHeight, A::actRectSize};
    static const char* const alignCaptions[] = {
        "上に揃える(&T)",       "下に揃える(&B)",       "右に揃える(&R)",   "左に揃える(&L)",
        "上下中央に揃える(&F)", "左右中央に揃える(&D)", "中心に揃える(&O)", "幅を揃える(&W)",
        "高さを揃える(&E)",     "幅・高さを揃える(&A)"};
    static const char* const alignHints[] = {"選択した複数の枠の位置を上辺で揃えます",
                                             "選択した複数の枠の位置を下辺で揃えます",
                                             "選択した複数の枠の位置を右辺で揃えます",
                                             "選択した複数の枠の位置を左辺で揃えます",
                                             "選択した複数の枠の位置を上下の中央で揃えます",
                                             "選択した複数の枠の位置を左右の中央で揃えます",
                                             "選択した複数の枠の位置を中心で揃えます",
                                             "選択した複数の枠の幅を揃えます",
                                             "選択した複数の枠の高さを揃えます",
                                             "選択した複数の枠の幅と高さを揃えます"};
    // The bound 10 is the arrays' length; an entry added to the arrays without raising it is never
    // turned into a row.
    for (int tag = 0; tag < 10; ++tag)
        rows.push_back(row(alignActions[tag], alignCaptions[tag], InEvery, R::LayoutOpen,
                           S::Command, "", tag, false, alignHints[tag]));
    // Each grid row takes its id from GridActions at the same index, so captions and hints follow
    // GridActions' size order. The rows are checkable and stay enabled without a layout.
    static const char* const gridCaptions[] = {"表示しない(&N)", "小さめ(&S)", "ふつう(&O)",
                                               "大きめ(&B)"};
    static const char* const gridHints[] = {
        "グリッドを表示しません", "小さめの間隔でグリッドを表示します",
        "ふつうの間隔でグリッドを表示します", "大きめの間隔でグリッドを表示します"};
    // Here the tag equals the index into GridActions, running from 0 for none up to 3 for the
    // largest grid.
    for (int tag = 0; tag < 4; ++tag)
        rows.push_back(row(GridActions[static_cast<std::size_t>(tag)], gridCaptions[tag], InEvery,
                           R::Always, S::Window, "", tag, true, gridHints[tag]));
    // There is one checkable row per ZoomMenuItems entry, with the ratio as its tag.
    for (int ratio = 0; ratio < static_cast<int>(ZoomMenuItems.size()); ++ratio) {
        // The row is made with an empty caption because its caption and hint come from
        // ZoomMenuItems and zoomHint, not from a literal.
        TEditorActionRow zoom =
            row(ZoomItem(ratio), "", InEvery, R::Always, S::Window, "", ratio, true);
        zoom.caption = ZoomMenuItems[static_cast<std::size_t>(ratio)];
        zoom.hint = zoomHint(ratio);
        rows.push_back(zoom);
    }
    return rows;
}

// Separator and end items still carry an action id (actNew), so code that reads a TMenuItem must
// check kind before action.
const TMenuItem Sep = TMenuItem::separator();
const TMenuItem End = TMenuItem::endSubmenu();

TMenuItem sub(TActionId parent) {
    return TMenuItem::submenu(parent);
}

// The zoom submenu holds its mmiRatio parent, one item per ratio and a closing End, so n ratios
// give n + 2 items.
TMenuItems zoomSubmenu() {
    TMenuItems list{sub(A::mmiRatio)};
    for (int ratio = 0; ratio < static_cast<int>(ZoomMenuItems.size()); ++ratio)
        list.push_back(ZoomItem(ratio));
    list.push_back(End);
    return list;
}

// Parts are appended in argument order and nothing is added between them, so callers place their
// own Sep items at the joins.
TMenuItems joined(std::initializer_list<TMenuItems> parts) {
    TMenuItems list;
    for (const auto& part : parts)
        list.insert(list.end(), part.begin(), part.end());
    return list;
}

// There are three submenus (frame moving, alignment, z-order), each closed by its own End. The
// result is therefore balanced and can be joined at any point.
TMenuItems arrangingSubmenus() {
    return {sub(A::actRectPos),   A::actPaperCenterV, A::actPaperCenterH,
            A::actPaperCenter,    A::actEqualPaperH,  A::actEqualPaperV,
            A::actEqualEndsH,     A::actEqualEndsV,   End,
            sub(A::actRectUnite), A::actRectTop,      A::actRectBottom,
            A::actRectRight,      A::actRectLeft,     A::actRectCenterV,
            A::actRectCenterH,    A::actRectCenter,   A::actRectWidth,
            A::actRectHeight,     A::actRectSize,     End,
            sub(A::actZOrder),    A::actTop,          A::actUp,
            A::actDown,           A::actBottom,       End};
}

// The designer gets background, illustration, text, figure and QR items plus the sender toggle,
// but no data navigation. Every other kind gets the data submenu and data editing.
TMenuItems editMenu(TPrintDataKind kind) {
    if (kind == TPrintDataKind::Design)
        return {A::actUndo,   A::actRedo,   Sep,          A::actCopy,
                A::actPaste,  A::actDelete, Sep,          A::actBackImage,
                A::actIllust, A::actWord,   A::actFigure, A::actQRCode,
                Sep,          A::actSender, Sep,          A::actSenderEdit};
    // By this point Design has already returned, so only AddressLayout takes the sender toggle and
    // barcode settings; label sheets and business cards take the additional-information settings.
    const TMenuItems senderItems = kind == TPrintDataKind::AddressLayout
                                       ? TMenuItems{A::actSender, A::actBarcodeSet}
                                       : TMenuItems{A::actAdditionSet};
    return joined({{A::actUndo, A::actRedo, Sep, sub(A::actMoveData), A::actFirst, A::actPrior,
                    A::actNext, A::actLast, End, A::actEditData, A::actSenderEdit, Sep},
                   senderItems,
                   {Sep, A::actCopy, A::actPaste, A::actDelete, Sep, A::actIllust, A::actWord,
                    A::actFigure, A::actQRCode}});
}

// The designer's layout menu is only the paper settings and the arranging submenus. The other
// kinds also get the font, detail and data-format settings, and end with actDefaultLayout.
TMenuItems layoutMenu(TPrintDataKind kind) {
    if (kind == TPrintDataKind::Design)
        return joined({{A::actFormat, Sep}, arrangingSubmenus()});
    return joined({{A::actFormat, Sep, A::actFont, A::actDetail, A::actDataForm, Sep},
                   arrangingSubmenus(),
                   {A::actDefaultLayout}});
}

} // namespace

// The order runs from no grid up to the largest, and makeRows uses each index as the row's tag.
const std::array<TActionId, 4> GridActions = {A::actGridNone, A::actGridSmall, A::actGridNomal,
                                              A::actGridBig};

// One zoom item per ratio of the zoom menu.
static_assert(static_cast<std::size_t>(TActionId::mmiRatio7) -
                  static_cast<std::size_t>(TActionId::mmiRatio0) + 1 ==
              std::tuple_size_v<std::remove_reference_t<decltype(ZoomMenuItems)>>);

// For example, ratio 3 gives the id three past mmiRatio0, while -1 or ZoomMenuItems.size() throws
// std::out_of_range. The static_assert above checks only that the mmiRatio0 to mmiRatio7 span has
// as many ids as ZoomMenuItems has entries.
TActionId ZoomItem(int ratio) {
    if (ratio < 0 || ratio >= static_cast<int>(ZoomMenuItems.size()))
        throw std::out_of_range("no zoom item of that ratio");
    return static_cast<TActionId>(static_cast<int>(A::mmiRatio0) + ratio);
}

// The function-local static builds the table on the first call; C++ makes that initialization
// thread-safe. Later calls return the same vector, so the reference stays valid until the program
// ends.
const std::vector<TEditorActionRow>& EditorActionRows() {
    static const std::vector<TEditorActionRow> rows = makeRows();
    return rows;
}

// Label sheets and business cards share InLabel. A value outside the listed kinds falls through to
// 0, which has no editor bit set.
unsigned EditorSetOf(TPrintDataKind kind) {
    switch (kind) {
    case TPrintDataKind::AddressLayout:
        return InLayout;
    case TPrintDataKind::LabelSheet:
    case TPrintDataKind::BusinessCard:
        return InLabel;
    case TPrintDataKind::Design:
        return InDesign;
    }
    return 0;
}

// The menus run in the order file, edit, layout, view, screen switching, options; only the edit
// and layout menus vary by kind. The view menu lists the four grid actions directly rather than
// reading GridActions.
std::vector<TEditorMenu> EditorMenus(TPrintDataKind kind) {
    return {
        {QStringLiteral("ファイル(&F)"),
         {A::actNew, A::actOpen, sub(A::actRecent), End, Sep, A::actClose, A::actSave, A::actSaveAs,
          Sep, A::actPrint, A::actPrintSet, Sep, A::actExit}},
        {QStringLiteral("編集(&E)"), editMenu(kind)},
        {QStringLiteral("レイアウト(&L)"), layoutMenu(kind)},
        {QStringLiteral("表示(&V)"),
         joined({zoomSubmenu(),
                 {Sep, A::actPrintRange, sub(A::actGrid), A::actGridNone, A::actGridSmall,
                  A::actGridNomal, A::actGridBig, End, A::actAdjustGrid, Sep, A::mmiToolBar}})},
        {QStringLiteral("画面切替(&D)"), {A::actAdrsList, A::actAdrsView}},
        {QStringLiteral("オプション(&O)"), {A::mmiShowMenu}},
    };
}

// For the designer, actBackImage is inserted at index 7, after undo, redo, Sep, copy, paste,
// delete and Sep, so it lands just before actIllust. Any item added before that point moves the
// insertion spot.
TMenuItems CommandToolBarItems(TPrintDataKind kind) {
    TMenuItems list{A::actUndo,      A::actRedo,     Sep,           A::actCopy,
                    A::actPaste,     A::actDelete,   Sep,           A::actIllust,
                    A::actWord,      A::actFigure,   A::actQRCode,  Sep,
                    A::actIllustSet, A::actWordEdit, A::actWordSet, A::actFigureSet,
                    A::actQRCodeSet};
    if (kind == TPrintDataKind::Design)
        list.insert(list.begin() + 7, A::actBackImage);
    return list;
}
