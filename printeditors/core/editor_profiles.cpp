/*
 * Builds the table of the four editor profiles once, on first use, and looks profiles up by
 * print-data kind. The three address-like editors share one builder, which derives their three
 * prompts from a single word. It also sets the flags that follow from whether the editor has
 * sender frames. The design profile is written out field by field.
 */
#include "printeditors/core/editor_profiles.h"

#include <array>

namespace {

// The prompts of the address layout and label editors are made from one word.
TEditorProfile addressLikeProfile(TPrintDataKind kind, const QString& title, HelpTopic help,
                                  const QString& extension, std::string_view section,
                                  const QString& printerFile, int minimumWidth, const QString& word,
                                  const QString& recentHint, bool paperPicture, int autoCount,
                                  int individualCount, bool senderFrames) {
    // The values are positional and must follow TEditorProfile's field order. The section serves
    // as both section and option section, and the preview is on. labelAdditions and labelCell are
    // the opposite of senderFrames, so the address layout (with sender frames) gets neither while
    // label sheets and cards get both. Background, sender block and design paper are off.
    return TEditorProfile{kind,
                          title,
                          help,
                          extension,
                          section,
                          section,
                          printerFile,
                          minimumWidth,
                          word + QStringLiteral("印刷のレイアウトの変更を保存しますか？  "),
                          word + QStringLiteral("印刷のレイアウトは変更前の状態に戻ります  "),
                          QStringLiteral("作成した") + word +
                              QStringLiteral("印刷のレイアウトは破棄されます  "),
                          recentHint,
                          true,
                          paperPicture,
                          autoCount,
                          individualCount,
                          senderFrames,
                          !senderFrames,
                          false,
                          false,
                          !senderFrames,
                          false};
}

const std::array<TEditorProfile, 4>& profiles() {
    // Each entry's position must equal the numeric value of its TPrintDataKind, since
    // editorProfile indexes by that value. The design entry reads its options from the LAYOUT
    // section it shares with the address layout editor.
    static const std::array<TEditorProfile, 4> table{
        addressLikeProfile(TPrintDataKind::AddressLayout, QStringLiteral("宛名印刷"),
                           HelpTopic::LayoutEditor, QStringLiteral(".gpl"), "LAYOUT",
                           QStringLiteral("Layout.pi"), 529, QStringLiteral("宛名"),
                           QStringLiteral("最近開いた宛名レイアウトを開きます"), true, 9, 21, true),
        addressLikeProfile(TPrintDataKind::LabelSheet, QStringLiteral("ラベル印刷"),
                           HelpTopic::LabelEditor, QStringLiteral(".gpa"), "LABEL",
                           QStringLiteral("Label.pi"), 498, QStringLiteral("ラベル"),
                           QStringLiteral("最近開いたラベル印刷レイアウトを開きます"), false, 8, 13,
                           false),
        addressLikeProfile(
            TPrintDataKind::BusinessCard, QStringLiteral("名刺印刷"), HelpTopic::CardEditor,
            QStringLiteral(".gpc"), "CARD", QStringLiteral("Card.pi"), 498, QStringLiteral("名刺"),
            QStringLiteral("最近開いた名刺印刷レイアウトを開きます"), false, 7, 12, false),
        TEditorProfile{TPrintDataKind::Design,
                       QStringLiteral("文面印刷"),
                       HelpTopic::Designer,
                       QStringLiteral(".gpd"),
                       "DESIGN",
                       "LAYOUT",
                       QStringLiteral("Design.pi"),
                       529,
                       QStringLiteral("文面印刷のデザインの変更を保存しますか？  "),
                       QStringLiteral("文面印刷のデザインは変更前の状態に戻ります  "),
                       QStringLiteral("作成した文面印刷のデザインは破棄されます  "),
                       QStringLiteral("最近開いた文面デザインを開きます"),
                       false,
                       false,
                       0,
                       0,
                       false,
                       false,
                       true,
                       true,
                       false,
                       true},
    };
    return table;
}

} // namespace

const TEditorProfile& editorProfile(TPrintDataKind kind) {
    // at() throws std::out_of_range for a kind past the fourth entry.
    return profiles().at(static_cast<std::size_t>(kind));
}
