#pragma once

#include "printeditors/core/fill/sender_actions.h"
#include "printeditors/core/paper/new_layout.h"

#include <QPointer>
#include <memory>

class QDialog;
class QWidget;
class TEditorCommandTable;
class TEditorView;

// The dialogs behind the fill commands as the editor shows them: the new command's paper dialog and
// the sender records dialog.

// The new command's paper dialog of the editor's kind, with the editor's save prompt. The label
// editor's dialog stays open until the layout has been started, so its save prompt comes over
// the dialog; the others are released before the prompt.
class TNewLayoutDialogs : public TNewLayoutLink {
public:
    explicit TNewLayoutDialogs(TEditorView& view);
    ~TNewLayoutDialogs() override;

    std::optional<TNewLayoutChoice> ChoosePaper(const TPaperDialogPreset& preset) override;
    bool QuerySaveChanges() override;

private:
    std::optional<TNewLayoutChoice> chooseLayoutPaper(const TPaperDialogPreset& preset);
    std::optional<TNewLayoutChoice> chooseLabelPaper(const TPaperDialogPreset& preset);
    std::optional<TNewLayoutChoice> chooseDesignPaper(const TPaperDialogPreset& preset);

    TEditorView& view_;
    std::unique_ptr<QDialog> labelDialog_;
};

// The sender records dialog over the editor, and the address-book window's senders.
class TSenderDialogs : public TSenderDialogLink {
public:
    explicit TSenderDialogs(QWidget* owner) : owner_(owner) {}

    std::optional<std::int32_t> ChooseSender(std::int32_t current) override;
    void ReloadSenderList() override;
    bool SetRecordSender(std::int32_t recNo, std::int32_t senderRecNo) override;

private:
    QPointer<QWidget> owner_;
};

// Adds the new and sender commands of the editors, with their dialogs.
void AddEditorFillCommands(TEditorCommandTable& table);
