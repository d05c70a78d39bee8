/*
 * Builds one line edit per group name, filled from the rules' initial names, limited to the stored
 * byte length and labelled with its full-width number, and hands the texts to the rules on OK. The
 * rules either accept them all, and the dialog closes, or name the edit they refused, with
 * RefusedCharacter or RefusedLength telling which part of its text to select.
 */
#include "shell/books/group_edit.h"

#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/stored_byte_limit.h"
#include "common/controls/unkept_characters.h"
#include "common/text/japanese_text.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr HelpTopic GroupEditHelpContext = HelpTopic::KeywordAndGroupNames;

} // namespace

TGruopEdit::TGruopEdit(QWidget* owner) : QDialog(owner), rules_(programState(), this) {
    setObjectName("GruopEdit");
    setWindowTitle("グループ名の設定");
    setHelpContext(*this, GroupEditHelpContext);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("アドレス帳のグループ項目の名称を設定します：", this));
    auto* form = new QFormLayout;
    const TGruopEditRules::Names names = rules_.InitialNames();
    QList<QWidget*> controls;
    // Edits are kept in edtGroup and in controls in group order, so index i, label i + 1 and the
    // Enter focus order all agree.
    for (int i = 0; i < TGruopEditRules::NameCount; ++i) {
        QLineEdit* edit = new QLineEdit(names[i], this);
        edit->setObjectName(QString("edtGroup%1").arg(i + 1));
        setStoredByteLimit(*edit, GroupNameMaxBytes);
        form->addRow(ToFullWidthW(QString::number(i + 1)) + "：", edit);
        edtGroup[i] = edit;
        controls << edit;
    }
    layout->addLayout(form);
    btnOk = new QPushButton("OK", this);
    btnOk->setObjectName("btnOk");
    btnOk->setDefault(true);
    btnCancel = new QPushButton("キャンセル", this);
    btnCancel->setObjectName("btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    moveFocusOnEnter(controls);
    connectHandler(btnOk, &QPushButton::clicked, this, &TGruopEdit::btnOkClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The cursor goes to the end of the first name, so typing adds to it rather than replacing it.
    edtGroup[0]->setFocus();
    edtGroup[0]->setCursorPosition(edtGroup[0]->text().size());
}

void TGruopEdit::btnOkClick() {
    TGruopEditRules::Names texts;
    for (int i = 0; i < TGruopEditRules::NameCount; ++i)
        texts[i] = edtGroup[i]->text();
    // A negative result means every name passed; otherwise it indexes edtGroup, so 2 selects the
    // edit labelled "３：".
    const int refused = rules_.Accept(texts);
    if (refused < 0) {
        accept();
        return;
    }
    // The character check comes before the length check, so a name refused for a character gets
    // that character selected.
    if (rules_.RefusedCharacter) {
        SelectUnkeptCharacter(edtGroup[refused], *rules_.RefusedCharacter);
        return;
    }
    if (rules_.RefusedLength) {
        SelectBeyondByteLimit(*edtGroup[refused], GroupNameMaxBytes);
        return;
    }
    // With neither reason set, the refused edit only takes focus, cursor at its end.
    edtGroup[refused]->setFocus();
    edtGroup[refused]->setCursorPosition(edtGroup[refused]->text().size());
}
