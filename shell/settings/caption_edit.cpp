/*
 * Builds and runs the caption dialog for one CaptionKind: a grid with one row per field, each row
 * an edit for the caption and a combo for the input mode, filled from the program state by
 * FormCreate at the end of construction. TCaptionEditRules supplies the row count, title, help
 * topic, mode list and conversions, so the dialog only moves values between its widgets and those
 * rules. On OK, btnOkClick collects the cut captions and mode values, asks about characters CP932
 * cannot keep, then hands everything to Apply, which writes the list settings file and the program
 * state. The dialog closes, and sets its two change flags, only when Apply reports neither an
 * empty row nor a failed save.
 */
#include "shell/settings/caption_edit.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/settings_save.h"
#include "common/app/wait_cursor.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/unkept_characters.h"
#include "common/data/list_columns.h"
#include "common/text/japanese_text.h"
#include "platform/ini_file.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TCaptionEdit::TCaptionEdit(QWidget* owner, CaptionKind kind)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      kind_(kind) {
    // The prefix gives each row's widgets a numbered object name; for example, row index 2 of a
    // keyword dialog gets "edtKeyword3" and "cbxKeyword3".
    const QString prefix = kind == CaptionKind::Keyword ? "Keyword" : "ProtectMemo";
    setObjectName(kind == CaptionKind::Keyword ? "KeywordEdit" : "ProtectMemoEdit");
    setWindowTitle(TCaptionEditRules::Title(kind));
    setHelpContext(*this, TCaptionEditRules::HelpContext(kind));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("名称：", this), 0, 1);
    grid->addWidget(new QLabel("入力モード：", this), 0, 2);
    QList<QWidget*> enterControls;
    // edtCaptions and cbxModes grow together here, so the same index in both always names the same
    // grid row, which FormCreate and btnOkClick rely on when they walk the rows.
    for (int row = 0; row < TCaptionEditRules::RowCount(kind); ++row) {
        const QString number = QString::number(row + 1);
        auto* edit = new QLineEdit(this);
        edit->setObjectName("edt" + prefix + number);
        edit->setMinimumWidth(140);
        auto* combo = new QComboBox(this);
        combo->setObjectName("cbx" + prefix + number);
        // The combo's entries follow ModeCaptions in order, and the combo index is what ModeIndex
        // and ModeValue convert to and from a stored mode value, so the entries must keep this
        // order.
        for (const char* caption : TCaptionEditRules::ModeCaptions)
            combo->addItem(QString::fromUtf8(caption));
        combo->setInputMethodHints(Qt::ImhLatinOnly);
        // The row label is the 1-based row number in full-width digits; for example, row index 2
        // shows "３".
        grid->addWidget(new QLabel(ToFullWidthW(number), this), row + 1, 0, Qt::AlignRight);
        grid->addWidget(edit, row + 1, 1);
        grid->addWidget(combo, row + 1, 2);
        edtCaptions.push_back(edit);
        cbxModes.push_back(combo);
        enterControls << edit << combo;
        // Leaving an edit cuts what exceeds the caption's bytes.
        connectHandler(edit, &QLineEdit::editingFinished, this, [edit] {
            const QString cut = TCaptionEditRules::CutCaption(edit->text());
            // Comparing first means an edit whose text already fits is left untouched rather than
            // reset with the same text.
            if (cut != edit->text())
                edit->setText(cut);
        });
    }
    // Enter moves focus through the edits and combos in row order, caption before mode.
    moveFocusOnEnter(enterControls);

    btnOk = new QPushButton("OK", this);
    btnOk->setObjectName("btnOk");
    btnOk->setDefault(true);
    btnCancel = new QPushButton("キャンセル", this);
    btnCancel->setObjectName("btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    connectHandler(btnOk, &QPushButton::clicked, this, &TCaptionEdit::btnOkClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // FormCreate must run after the loop, because it writes into the widgets the loop has just
    // created.
    FormCreate();
}

// Fills each row from copies of the state's arrays for this kind, indexed by edit row. A stored
// mode that InputModes does not contain shows combo entry 0.
void TCaptionEdit::FormCreate() {
    const ProgramState& state = programState();
    const std::vector<AnsiString> captions = TCaptionEditRules::StoredCaptions(kind_, state);
    const std::vector<std::uint8_t> modes = TCaptionEditRules::StoredModes(kind_, state);
    for (std::size_t row = 0; row < edtCaptions.size(); ++row) {
        edtCaptions[row]->setText(toWide(captions[row]));
        cbxModes[row]->setCurrentIndex(TCaptionEditRules::ModeIndex(modes[row]));
    }
    // Both flags start false, so a dialog that is cancelled reports no change.
    CaptionsChanged = ModesChanged = false;
}

void TCaptionEdit::btnOkClick() {
    std::vector<QString> captions;
    std::vector<std::uint8_t> modes;
    std::vector<TypedText> typed;
    for (std::size_t row = 0; row < edtCaptions.size(); ++row) {
        // The caption is cut again here, so every caption passed on fits MaxCaptionBytes whether
        // or not the edit's editingFinished handler has already run.
        captions.push_back(TCaptionEditRules::CutCaption(edtCaptions[row]->text()));
        modes.push_back(TCaptionEditRules::ModeValue(cbxModes[row]->currentIndex()));
        // Each caption is paired with the row's name, such as "キーワード項目３", which the character
        // check can use to name the row in its question.
        typed.push_back(
            {TCaptionEditRules::RowCaption(kind_, static_cast<int>(row)), captions.back()});
    }
    // typed has exactly one entry per row, so refused->index is the row whose edit gets the
    // refused character selected; the dialog stays open and nothing is written.
    if (const std::optional<UnkeptText> refused = ConfirmKeptCharacters(this, typed)) {
        SelectUnkeptCharacter(edtCaptions[refused->index], refused->found);
        return;
    }
    // The wait cursor lasts until the end of the method, covering the file write in Apply.
    const WaitCursor wait;
    // The list settings file sits in the data folder; Apply writes only this kind's section of it.
    IniFile ini(programState().DataFolder + TListColumns::ListSettingsFileName);
    const TCaptionEditOutcome outcome =
        TCaptionEditRules::Apply(kind_, captions, modes, programState(), ini);
    // An empty row stops OK before anything is written: the message names the row and focus moves
    // to its edit so it can be filled in.
    if (outcome.EmptyRow >= 0) {
        AppMessageBox(this, TCaptionEditRules::EmptyCaptionMessage(kind_, outcome.EmptyRow),
                      ProductTitle, MessageBoxFlags::Information);
        edtCaptions[outcome.EmptyRow]->setFocus();
        return;
    }
    // When the file could not be saved, the program state is left unchanged and the dialog stays
    // open with the typed values.
    if (outcome.SaveFailed) {
        AppMessageBox(this, SaveFailedMessage, ProductTitle, MessageBoxFlags::Stop);
        return;
    }
    // The change flags are copied only on success, just before accept, so a caller that sees
    // Accepted can trust them.
    CaptionsChanged = outcome.CaptionsChanged;
    ModesChanged = outcome.ModesChanged;
    accept();
}
