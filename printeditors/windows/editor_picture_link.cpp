/*
 * Connects outside picture sources to one editor window. A local message window, titled from
 * PictureEditorTitle, receives WM_COPYDATA from the image browser, and a TFileDD on the page panel
 * reports dropped files. Both paths hand the page to a core picture command along with the grid
 * setting, then call ShowPictureOutcome.
 */
#include "printeditors/windows/editor_picture_link.h"

#include "platform/image_browser_link.h"
#include "platform/local_message_window.h"
#include "printdialogs/controls/file_dd.h"
#include "printdialogs/objectdialogs/image_browser_call.h"
#include "printeditors/core/commands/picture_commands.h"
#include "printeditors/windows/editor_object_commands.h"
#include "printeditors/windows/editor_window.h"
#include "printeditors/windows/page_view.h"

#include <QApplication>

TEditorPictureLink::TEditorPictureLink(TEditorWindow& window)
    : QObject(&window), window_(window),
      receiver_(std::make_unique<LocalMessageWindow>(QString::fromUtf8(PictureEditorTitle))),
      dropTarget_(new TFileDD(window.sbxPreview->pnlCard)) {
    connect(receiver_.get(), &LocalMessageWindow::messageReceived, this,
            [this](quint32 message, const QByteArray& data) {
                if (message == WM_COPYDATA)
                    WMCopyData(data);
            });
    dropTarget_->OnDropFiles = [this](const QStringList& files, DropKeyState, Qt::DropAction&,
                                      const QPoint& point) { FilesDropped(files, point); };
    // Only one editor is open at a time; the one that cannot listen takes no pictures from the
    // browser but still takes drops.
    receiver_->listen();
}

TEditorPictureLink::~TEditorPictureLink() = default;

int TEditorPictureLink::WMCopyData(const QByteArray& data) {
    constexpr int Handled = 1;
    // A busy editor (preview shown, a modal dialog open, window disabled, or no layout) drops the
    // picture but still answers Handled.
    if (window_.PreviewShown() || QApplication::activeModalWidget() || !window_.isEnabled() ||
        !window_.Page().LayoutOpen())
        return Handled;
    ReceivePicturePath(window_.Page(), HandedOverPicturePath(data), SnapsToGrid(window_));
    ShowPictureOutcome(window_);
    return Handled;
}

void TEditorPictureLink::FilesDropped(const QStringList& files, QPoint screenPoint) {
    if (window_.PreviewShown() || !window_.Page().LayoutOpen())
        return;
    // The drop arrives in screen coordinates and is mapped into the page panel's coordinates.
    const QPoint point = window_.sbxPreview->pnlCard->mapFromGlobal(screenPoint);
    DropPictureFiles(window_.Page(), files, point, SnapsToGrid(window_));
    ShowPictureOutcome(window_);
    // Only the designer is raised and activated after a drop.
    if (window_.profile().kind == TPrintDataKind::Design) {
        window_.raise();
        window_.activateWindow();
    }
}

void TEditorPictureLink::EditorClosing() {
    // The receiver stops listening before the browser is asked to close.
    receiver_->close();
    CloseImageBrowser();
}
