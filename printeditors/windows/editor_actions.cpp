#include "printeditors/windows/editor_actions.h"

#include "printeditors/core/view/page_panel_layout.h"

namespace {

using R = TActionRule;
using S = TActionSource;

TEditorActionRow row(const char* name, const char* caption, unsigned editors, TActionRule rule,
                     TActionSource source, const char* shortcut = "", int tag = 0,
                     bool checkable = false, const char* hint = "") {
    return {QString::fromUtf8(name),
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
    if (ratio == 0)
        return QStringLiteral("用紙全体が見える大きさで表示します");
    return QStringLiteral("用紙イメージを%1で表示します")
        .arg(ZoomMenuItems[static_cast<std::size_t>(ratio)]);
}

// The commands that only work on an open layout follow the window's layout rule as well.
std::vector<TEditorActionRow> makeRows() {
    std::vector<TEditorActionRow> rows{
        row("actNew", "新規作成(&N)...", InEvery, R::Always, S::Command, "Ctrl+N"),
        row("actOpen", "開く(&O)...", InEvery, R::Always, S::Files, "Ctrl+O"),
        row("actRecent", "最近開いたファイル(&R)", InEvery, R::Recent, S::Window, "", 0, false,
            "最近開いたファイル|最近開いたファイルの一覧から選んで開きます"),
        row("actClose", "閉じる(&C)", InEvery, R::LayoutOpen, S::Window, "Ctrl+F4"),
        row("actSave", "上書き保存(&S)", InEvery, R::Save, S::Files, "Ctrl+S"),
        row("actSaveAs", "名前を付けて保存(&A)...", InEvery, R::LayoutOpen, S::Files,
            "Ctrl+Shift+S"),
        row("actPrint", "印刷(&P)...", InEvery, R::LayoutOpen, S::Window),
        row("actPrintSet", "印刷設定(&U)...", InEvery, R::LayoutOpen, S::Command, "", 0, false,
            "印刷設定|印刷に使うプリンターを設定します"),
        row("actExit", "印刷の終了(&E)", InEvery, R::Always, S::Window),
        row("actUndo", "元に戻す(&U)", InEvery, R::LayoutOpen, S::Command, "Ctrl+Z", 0, false,
            "元に戻す|直前の操作を取り消します"),
        row("actRedo", "やり直し(&R)", InEvery, R::LayoutOpen, S::Command, "Ctrl+Shift+Z", 1, false,
            "やり直し|取り消した操作をやり直します"),
        row("actMoveData", "表示データの移動(&M)", InLayout | InLabel, R::Always, S::Parent, "", 0,
            false, "表示データの移動|用紙イメージに表示するアドレス帳のデータを切り替えます"),
        row("actFirst", "最初のデータ(&F)", InLayout | InLabel, R::LayoutOpen, S::Command, "", 0,
            false, "最初のデータ|選択したデータの最初のデータを表示します"),
        row("actPrior", "前のデータ(&P)", InLayout | InLabel, R::LayoutOpen, S::Command, "", 1,
            false, "前のデータ|選択したデータのひとつ前のデータを表示します"),
        row("actNext", "次のデータ(&N)", InLayout | InLabel, R::LayoutOpen, S::Command, "", 2,
            false, "次のデータ|選択したデータのひとつ次のデータを表示します"),
        row("actLast", "最後のデータ(&L)", InLayout | InLabel, R::LayoutOpen, S::Command, "", 3,
            false, "最後のデータ|選択したデータの最後のデータを表示します"),
        row("actEditData", "アドレス帳データの編集(&E)...", InLayout | InLabel, R::LayoutOpen,
            S::Command, "", 0, false,
            "アドレス帳データの編集|表示しているデータをアドレス帳詳細の画面で編集します"),
        row("actSenderEdit", "差出人の編集(&N)...", InEvery, R::LayoutOpen, S::Command, "", 0,
            false, "差出人の編集|差出人の登録・変更と、表示する差出人の選択をします"),
        row("actSender", "差出人の表示(&S)", InLayout | InDesign, R::LayoutOpen, S::Command, "", 0,
            true, "差出人の表示|差出人を用紙に表示するかどうかを切り替えます"),
        row("actSenderLayout", "各情報を個別に配置(&B)", InDesign, R::LayoutOpen, S::Command, "", 0,
            true, "各情報を個別に配置|差出人の郵便番号・住所・名前などを別々の枠で配置します"),
        row("actBarcodeSet", "バーコードの設定(&B)...", InLayout, R::LayoutOpen, S::Command, "", 0,
            false, "バーコードの設定|カスタマバーコードを印刷するかどうかと大きさを設定します"),
        row("actAdditionSet", "追加情報の設定(&A)...", InLabel, R::LayoutOpen, S::Command, "", 0,
            false, "追加情報の設定|電話番号などの追加情報とバーコードの印刷を設定します"),
        row("actCopy", "枠のコピー(&C)", InEvery, R::LayoutOpen, S::Command, "Ctrl+C", 0, false,
            "選択した枠をコピーします"),
        // The paste hint names what each editor pastes into.
        row("actPaste", "枠の貼り付け(&P)", InLayout, R::LayoutOpen, S::Command, "Ctrl+V", 0, false,
            "コピーした枠を宛名レイアウトに貼り付けます"),
        row("actPaste", "枠の貼り付け(&P)", InLabel, R::LayoutOpen, S::Command, "Ctrl+V", 0, false,
            "コピーした枠をレイアウトに貼り付けます"),
        row("actPaste", "枠の貼り付け(&P)", InDesign, R::LayoutOpen, S::Command, "Ctrl+V", 0, false,
            "コピーした枠を文面デザインに貼り付けます"),
        row("actDelete", "枠の削除(&D)", InEvery, R::LayoutOpen, S::Command, "", 0, false,
            "枠の削除|選択している枠を削除します"),
        row("actIllust", "イラストの選択(&I)...", InEvery, R::LayoutOpen, S::Command, "", 0, false,
            "イラストの選択|画像参照ツールを開いてイラストを選択します"),
        row("pmiIllustDef", "もとのサイズに戻す(&A)", InEvery, R::LayoutOpen, S::Command, "", 0,
            false, "選択したイラストを元のサイズに戻します"),
        row("actIllustSet", "表示の設定(&V)...", InEvery, R::LayoutOpen, S::Command, "", 0, false,
            "イラストの表示設定|選択したイラストの表示のしかたと飾り枠を設定します"),
        row("actWordSet", "表示の設定(&V)...", InEvery, R::LayoutOpen, S::Command, "", 0, false,
            "文章の表示設定|選択した文章のフォント・文字の配置・飾り枠を設定します"),
        row("actWord", "文章の追加(&W)...", InEvery, R::LayoutOpen, S::Command, "", 0, false,
            "文章の追加|文章を入力して用紙に追加します"),
        row("actFigure", "図形の追加(&F)...", InEvery, R::LayoutOpen, S::Command, "", 0, false,
            "図形の追加|線・四角形・円などの図形を用紙に追加します"),
        row("actQRCode", "QRコードの追加(&Q)...", InEvery, R::LayoutOpen, S::Command, "", 0, false,
            "QRコードの追加|文章や連絡先、メールのQRコードを用紙に追加します"),
        row("actWordEdit", "文章の編集(&W)...", InEvery, R::LayoutOpen, S::Command, "", 1, false,
            "文章の編集|選択した文章の内容を編集します"),
        row("actFigureSet", "図形の設定(&V)...", InEvery, R::LayoutOpen, S::Command, "", 1, false,
            "図形の設定|選択した図形の種類・線・背景を設定します"),
        row("actQRCodeSet", "QRコードの設定(&V)...", InEvery, R::LayoutOpen, S::Command, "", 1,
            false, "QRコードの設定|選択したQRコードの内容を設定します"),
        row("actBackImage", "背景の選択(&B)...", InDesign, R::LayoutOpen, S::Command, "", 0, false,
            "背景の選択|背景を選択します"),
        row("pmiBackClear", "背景のクリア(&R)", InDesign, R::LayoutOpen, S::Command, "", 0, false,
            "現在の背景の設定をクリアします"),
        row("actSenderSet", "表示の設定(&V)...", InDesign, R::LayoutOpen, S::Command, "", 0, false,
            "差出人の表示設定|差出人の向きやフォントなどの設定します"),
        row("pmiSenderDef", "標準の配置に戻す(&L)", InDesign, R::LayoutOpen, S::Command, "", 0,
            false, "選択した枠もしくはすべての枠を標準の配置に戻します"),
        row("actFormat", "用紙の設定(&P)...", InEvery, R::LayoutOpen, S::Command, "", 0, false,
            "用紙の設定|印刷する用紙を設定・変更します"),
        row("actFont", "フォントの設定(&T)...", InLayout | InLabel, R::LayoutOpen, S::Command, "",
            0, false, "フォントの設定|宛名や差出人の文字のフォントを設定します"),
        row("actDetail", "フォント・配置の詳細設定(&Y)...", InEvery, R::LayoutOpen, S::Command, "",
            0, false,
            "フォント・配置の詳細設定|表示する情報と、文字の大きさや配置を細かく設定します"),
        row("actDataForm", "表示情報の書式設定(&F)...", InEvery, R::LayoutOpen, S::Command, "", 0,
            false, "表示情報の書式設定|郵便番号・住所・敬称などの表し方を設定します"),
        row("actRectPos", "枠の移動(&M)", InEvery, R::LayoutOpen, S::Parent, "", 0, false,
            "枠の移動|選択した枠を用紙の中央に移動したり、等間隔に並べたりします"),
        row("actPaperCenterV", "用紙の上下中央に移動(&V)", InEvery, R::LayoutOpen, S::Command, "",
            0, false, "選択した枠を用紙の上下中央に移動します"),
        row("actPaperCenterH", "用紙の左右中央に移動(&H)", InEvery, R::LayoutOpen, S::Command, "",
            1, false, "選択した枠を用紙の左右中央に移動します"),
        row("actPaperCenter", "用紙の中央に移動(&C)", InEvery, R::LayoutOpen, S::Command, "", 2,
            false, "選択した枠を用紙の中央に移動します"),
        row("actEqualPaperH", "用紙に合わせて横に等間隔に並べる(&E)", InEvery, R::LayoutOpen,
            S::Command, "", 0, false, "選択した複数の枠を用紙内で横に等間隔に並べます"),
        row("actEqualPaperV", "用紙に合わせて縦に等間隔に並べる(&Q)", InEvery, R::LayoutOpen,
            S::Command, "", 1, false, "選択した複数の枠を用紙内で縦に等間隔に並べます"),
        row("actEqualEndsH", "両端の枠に合わせて横に等間隔に並べる(&N)", InEvery, R::LayoutOpen,
            S::Command, "", 2, false, "選択した複数の枠を両端の枠の間で横に等間隔に並べます"),
        row("actEqualEndsV", "両端の枠に合わせて縦に等間隔に並べる(&D)", InEvery, R::LayoutOpen,
            S::Command, "", 3, false, "選択した複数の枠を両端の枠の間で縦に等間隔に並べます"),
        row("actRectUnite", "枠の位置あわせ(&O)", InEvery, R::LayoutOpen, S::Parent, "", 0, false,
            "枠の位置あわせ|選択した複数の枠の位置や大きさを揃えます"),
        row("actZOrder", "枠の上下(&Z)", InEvery, R::LayoutOpen, S::Parent, "", 0, false,
            "枠の上下|選択した枠の重なりの順番を変えます"),
        row("actTop", "最も上へ(&T)", InEvery, R::LayoutOpen, S::Command, "", 0, false,
            "選択した枠を最も上に移動します"),
        row("actUp", "ひとつ上へ(&U)", InEvery, R::LayoutOpen, S::Command, "", 1, false,
            "選択した枠をひとつ上に移動します"),
        row("actDown", "ひとつ下へ(&D)", InEvery, R::LayoutOpen, S::Command, "", 2, false,
            "選択した枠をひとつ下に移動します"),
        row("actBottom", "最も下へ(&B)", InEvery, R::LayoutOpen, S::Command, "", 3, false,
            "選択した枠を最も下に移動します"),
        row("actDefaultLayout", "標準の配置に戻す(&L)", InLayout | InLabel, R::LayoutOpen,
            S::Command, "", 0, false, "標準の配置に戻す|宛名や差出人の枠を標準の配置に戻します"),
        row("mmiRatio", "表示倍率(&R)", InEvery, R::Always, S::Window, "", 0, false,
            "表示倍率|用紙イメージを表示する倍率を選びます"),
        row("actPrintRange", "印刷領域の表示(&P)", InEvery, R::Always, S::Window, "", 0, true,
            "印刷領域の表示|プリンターで印刷できる範囲を用紙イメージ上に表示します"),
        row("actGrid", "グリッドの表示(&G)", InEvery, R::Always, S::Window, "", 0, true,
            "グリッドの表示|用紙イメージ上にグリッドを表示します"),
        row("actAdjustGrid", "グリッドに合わせる(&L)", InEvery, R::Always, S::Window, "", 0, true,
            "グリッドに合わせる|枠の移動・サイズ変更をグリッドにあわせます"),
        row("mmiToolBar", "ツールバー表示(&T)", InEvery, R::Always, S::Window, "Ctrl+T", 0, true,
            "ツールバー表示|ツールバーを表示するかどうかを切り替えます"),
        row("actAdrsList", "アドレス帳一覧(&L)", InEvery, R::AddressList, S::Window, "F6", 0, false,
            "アドレス帳一覧|アドレス帳一覧の画面に切り替えます"),
        row("actAdrsView", "アドレス帳詳細(&I)", InEvery, R::RecordEditor, S::Window, "F7", 1,
            false, "アドレス帳詳細|アドレス帳詳細の画面に切り替えます"),
        row("mmiShowMenu", "メニュー表示(&M)", InEvery, R::Always, S::Window, "", 0, true,
            "メニュー表示|開いたときに印刷メニューを表示するかどうかを切り替えます"),
    };
    static const char* const alignNames[] = {
        "actRectTop",     "actRectBottom", "actRectRight", "actRectLeft",   "actRectCenterV",
        "actRectCenterH", "actRectCenter", "actRectWidth", "actRectHeight", "actRectSize"};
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
    for (int tag = 0; tag < 10; ++tag)
        rows.push_back(row(alignNames[tag], alignCaptions[tag], InEvery, R::LayoutOpen, S::Command,
                           "", tag, false, alignHints[tag]));
    static const char* const gridCaptions[] = {"表示しない(&N)", "小さめ(&S)", "ふつう(&O)",
                                               "大きめ(&B)"};
    static const char* const gridHints[] = {
        "グリッドを表示しません", "小さめの間隔でグリッドを表示します",
        "ふつうの間隔でグリッドを表示します", "大きめの間隔でグリッドを表示します"};
    for (int tag = 0; tag < 4; ++tag)
        rows.push_back(row(GridActionNames[static_cast<std::size_t>(tag)].toUtf8().constData(),
                           gridCaptions[tag], InEvery, R::Always, S::Window, "", tag, true,
                           gridHints[tag]));
    for (int ratio = 0; ratio < static_cast<int>(ZoomMenuItems.size()); ++ratio) {
        TEditorActionRow zoom = row("", "", InEvery, R::Always, S::Window, "", ratio, true);
        zoom.name = ZoomItemName(ratio);
        zoom.caption = ZoomMenuItems[static_cast<std::size_t>(ratio)];
        zoom.hint = zoomHint(ratio);
        rows.push_back(zoom);
    }
    return rows;
}

std::vector<QString> items(std::initializer_list<const char*> names) {
    std::vector<QString> list;
    for (const char* name : names)
        list.push_back(QString::fromUtf8(name));
    return list;
}

std::vector<QString> zoomSubmenu() {
    std::vector<QString> list{QStringLiteral(">mmiRatio")};
    for (int ratio = 0; ratio < static_cast<int>(ZoomMenuItems.size()); ++ratio)
        list.push_back(ZoomItemName(ratio));
    list.push_back(QStringLiteral("<"));
    return list;
}

std::vector<QString> joined(std::initializer_list<std::vector<QString>> parts) {
    std::vector<QString> list;
    for (const auto& part : parts)
        list.insert(list.end(), part.begin(), part.end());
    return list;
}

std::vector<QString> arrangingSubmenus() {
    return items({">actRectPos",    "actPaperCenterV", "actPaperCenterH",
                  "actPaperCenter", "actEqualPaperH",  "actEqualPaperV",
                  "actEqualEndsH",  "actEqualEndsV",   "<",
                  ">actRectUnite",  "actRectTop",      "actRectBottom",
                  "actRectRight",   "actRectLeft",     "actRectCenterV",
                  "actRectCenterH", "actRectCenter",   "actRectWidth",
                  "actRectHeight",  "actRectSize",     "<",
                  ">actZOrder",     "actTop",          "actUp",
                  "actDown",        "actBottom",       "<"});
}

std::vector<QString> editMenu(TPrintDataKind kind) {
    if (kind == TPrintDataKind::Design)
        return items({"actUndo", "actRedo", "-", "actCopy", "actPaste", "actDelete", "-",
                      "actBackImage", "actIllust", "actWord", "actFigure", "actQRCode", "-",
                      "actSender", "-", "actSenderEdit"});
    const auto senderItems = kind == TPrintDataKind::AddressLayout
                                 ? items({"actSender", "actBarcodeSet"})
                                 : items({"actAdditionSet"});
    return joined({items({"actUndo", "actRedo", "-", ">actMoveData", "actFirst", "actPrior",
                          "actNext", "actLast", "<", "actEditData", "actSenderEdit", "-"}),
                   senderItems,
                   items({"-", "actCopy", "actPaste", "actDelete", "-", "actIllust", "actWord",
                          "actFigure", "actQRCode"})});
}

std::vector<QString> layoutMenu(TPrintDataKind kind) {
    if (kind == TPrintDataKind::Design)
        return joined({items({"actFormat", "-"}), arrangingSubmenus()});
    return joined({items({"actFormat", "-", "actFont", "actDetail", "actDataForm", "-"}),
                   arrangingSubmenus(), items({"actDefaultLayout"})});
}

} // namespace

const std::vector<QString> GridActionNames = {
    QStringLiteral("actGridNone"), QStringLiteral("actGridSmall"), QStringLiteral("actGridNomal"),
    QStringLiteral("actGridBig")};

QString ZoomItemName(int ratio) {
    return QStringLiteral("mmiRatio%1").arg(ratio);
}

const std::vector<TEditorActionRow>& EditorActionRows() {
    static const std::vector<TEditorActionRow> rows = makeRows();
    return rows;
}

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

std::vector<TEditorMenu> EditorMenus(TPrintDataKind kind) {
    return {
        {QStringLiteral("ファイル(&F)"),
         items({"actNew", "actOpen", ">actRecent", "<", "-", "actClose", "actSave", "actSaveAs",
                "-", "actPrint", "actPrintSet", "-", "actExit"})},
        {QStringLiteral("編集(&E)"), editMenu(kind)},
        {QStringLiteral("レイアウト(&L)"), layoutMenu(kind)},
        {QStringLiteral("表示(&V)"),
         joined({zoomSubmenu(),
                 items({"-", "actPrintRange", ">actGrid", "actGridNone", "actGridSmall",
                        "actGridNomal", "actGridBig", "<", "actAdjustGrid", "-", "mmiToolBar"})})},
        {QStringLiteral("画面切替(&D)"), items({"actAdrsList", "actAdrsView"})},
        {QStringLiteral("オプション(&O)"), items({"mmiShowMenu"})},
    };
}

std::vector<QString> CommandToolBarItems(TPrintDataKind kind) {
    auto list = items({"actUndo", "actRedo", "-", "actCopy", "actPaste", "actDelete", "-",
                       "actIllust", "actWord", "actFigure", "actQRCode", "-", "actWordEdit",
                       "actFigureSet", "actQRCodeSet"});
    if (kind == TPrintDataKind::Design)
        list.insert(list.begin() + 7, QStringLiteral("actBackImage"));
    return list;
}
