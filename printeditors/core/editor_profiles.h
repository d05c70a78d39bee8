#pragma once

#include "common/app/help_context.h"
#include "layoutobjects/printdata/print_kinds.h"

#include <QString>
#include <cstdint>
#include <string_view>

// The profile of an editor kind: what tells the three print editors (and the label editor's two
// modes) apart. Every routine of the editor core is written once and reads its differences from
// the profile of its page's kind.
struct TEditorProfile {
    TPrintDataKind kind;
    QString title; // the window caption while no layout is open
    HelpTopic helpContext;
    QString extension;              // of the print-data files, with the dot
    std::string_view section;       // the window's own section of Zelmot215.ini
    std::string_view optionSection; // where Menu, PrintRange, Grid, AdjustGrid and ToolBar live
    QString printerSettingsFile;    // in the settings folder
    int minimumWidth;               // 96-dpi pixels
    QString savePrompt;             // the question of the save prompt
    QString revertWarning;          // after No, for a layout with a file name
    QString discardWarning;         // after No, for a new layout
    QString recentHint;             // the hint of each recent-file item
    bool hasPreview;
    bool hasPaperPicture;
    int autoFrameCount;       // fixed frames of the automatic set
    int individualFrameCount; // fixed frames of the individual set
    // The fixed sets hold the sender's frames beside the recipient's, and the print target says
    // which of the two sides the page shows.
    bool hasSenderFrames;
    // The additions are the label's own items, filled from each record; beside sender frames
    // they are the sender's contacts.
    bool labelAdditions;
    // The design carries a background picture and a sender block of its own.
    bool hasBackground;
    bool hasSenderBlock;
    // The paper format is one label cell of a sheet: the layout's own writing flag says which way
    // its frames write, and a turned format lies turned on the sheet.
    bool labelCell;
    // The paper is a design format of the design catalogue, with neither a sheet nor default
    // frames, and the page is that paper.
    bool designPaper;
};

// The profile of an editor kind.
const TEditorProfile& editorProfile(TPrintDataKind kind);

// The label editor serves both label sheets and business cards.
inline bool IsLabelEditor(TPrintDataKind kind) {
    return kind == TPrintDataKind::LabelSheet || kind == TPrintDataKind::BusinessCard;
}

// The second line of both warnings after No.
inline const QString SaveWarningSecondLine = QStringLiteral("本当によろしいですか？");
// What a new layout's caption ends with, and what unsaved changes add.
inline const QString NewLayoutCaptionSuffix = QStringLiteral(" - 新規");
inline const QString ModifiedCaptionSuffix = QStringLiteral(" (更新)");
