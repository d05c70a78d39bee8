#pragma once

#include "shell/settings/caption_edit_rules.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

// The caption dialog of the keyword fields or of the protected memos: a caption and an input
// mode per field. OK checks, stores and writes them; the caller reads the two change flags.
class TCaptionEdit : public QDialog {
    Q_OBJECT
public:
    TCaptionEdit(QWidget* owner, CaptionKind kind);

    // Per row: edtKeyword1.. or edtProtectMemo1.., cbxKeyword1.. or cbxProtectMemo1..
    std::vector<QLineEdit*> edtCaptions;
    std::vector<QComboBox*> cbxModes;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    bool CaptionsChanged = false;
    bool ModesChanged = false;

    void btnOkClick();

private:
    void FormCreate();

    CaptionKind kind_;
};

class TKeywordEdit : public TCaptionEdit {
    Q_OBJECT
public:
    explicit TKeywordEdit(QWidget* owner) : TCaptionEdit(owner, CaptionKind::Keyword) {}
};

class TProtectMemoEdit : public TCaptionEdit {
    Q_OBJECT
public:
    explicit TProtectMemoEdit(QWidget* owner) : TCaptionEdit(owner, CaptionKind::ProtectMemo) {}
};
