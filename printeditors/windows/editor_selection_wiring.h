#pragma once

#include "printeditors/core/frames/frame_choice.h"
#include "printeditors/core/view/pointer_controller.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class QAction;
class QPainter;
class TEditorPage;
class TEditorWindow;

// What ties the page panel, the frame choice "選択枠", the frame settings commands and the
// page's context menu of one editor window to its page: the panel's mouse, keys, Shift and
// leaving go to one pointer controller per page, whose pointer shape the panel shows and whose
// drag feedback it paints; every change of the selection moves the frame choice, and the choice
// moves the selection. The window owns it and ends it before its widgets.
class TEditorSelectionWiring : public QObject, public TPointerLink {
    Q_OBJECT

public:
    explicit TEditorSelectionWiring(TEditorWindow& window);
    ~TEditorSelectionWiring() override;

    // Paints the rubber band or the dragged frames' places over the painted page.
    void PaintFeedback(QPainter& painter);
    // Brings the frame choice, the frame settings commands and the context menu in line with
    // the page: the choice is built again when the page's frames changed (RebuildFrameChoice),
    // then shows the current frame (SyncFrameChoice).
    void Refresh();

    // TPointerLink.
    void SelectionChanged() override;
    void FeedbackChanged() override;
    void FramesChanged() override;
    void OpenFrameSettings(TFrameSettings command) override;
    void DeleteFrames() override;
    void SenderBlockWhole() override;
    void SenderBlockArranged() override;

    void cbxViewRectClick(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controller of the page the window shows now (the label editor makes a new page when
    // it turns to business cards).
    TPointerController& controller();
    bool pointerEvent(QEvent* event);
    std::vector<TFrameChoiceItem> choiceItems() const;
    void RebuildFrameChoice();
    void SyncFrameChoice();
    void UpdateFrameActions();
    void buildContextMenu();
    void PopupMenuPopup();
    void triggerIfEnabled(QAction* action);

    TEditorWindow& window_;
    QPointer<QWidget> panel_;
    TEditorPage* controlledPage_ = nullptr;
    std::unique_ptr<TPointerController> controller_;
    std::vector<TFrameChoiceItem> choice_;

    struct MenuItem;
    std::vector<MenuItem> menuItems_;
    QAction* pmiViewSet_ = nullptr;
};
