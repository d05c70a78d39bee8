#include "shell/help/pdf_help.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/modeless_windows.h"
#include "common/app/window_place.h"
#include "shell/help/guide_viewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QWindow>

namespace {

// The window that asked for help: the modal dialog that shows, else the active window.
QWidget* helpOwner() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// A modal dialog blocks every window of the program but those that belong to it: while one
// shows, the guide belongs to it, so it comes up in front of the dialog and can be read and
// paged meanwhile. Once the dialog is gone the guide stands on its own again.
void attachToModalDialog(TGuideViewer& viewer) {
    QWidget* modal = QApplication::activeModalWidget();
    viewer.winId();
    if (modal && modal != &viewer)
        modal->winId();
    viewer.windowHandle()->setTransientParent(modal && modal != &viewer ? modal->windowHandle()
                                                                        : nullptr);
}

} // namespace

void TPDFHelp::LocateReader() {
    NotReady_ = false;
    ErrorCode_ = Ready;
}

void TPDFHelp::SetFileName(const QString& path) {
    FileName_ = QFileInfo::exists(path) ? path : QString();
}

void TPDFHelp::ShowPage(int page) {
    OpenDocument(PageOffsetEnabled_ && page > 0 ? page + PageOffset_ : page);
}

void TPDFHelp::OpenDocument(int page) {
    if (FileName_.isEmpty() || !QFileInfo::exists(FileName_)) {
        Fail(GuideMissing, "『" + Title_ + "』が見つかりません  ");
        return;
    }
    TGuideViewer* viewer = OpenViewer();
    if (!viewer) {
        // A guide the viewer cannot render stays unusable until the next start, as a missing
        // reader did.
        NotReady_ = true;
        Fail(GuideNotRenderable, "『" + Title_ + "』を表示できません  ");
        return;
    }
    viewer->ShowGuidePage(page);
}

void TPDFHelp::CloseDocument() {
    if (TGuideViewer* viewer = Viewer())
        viewer->close();
}

TGuideViewer* TPDFHelp::Viewer() {
    return findModelessWindow<TGuideViewer>(GuideViewerWindow);
}

TGuideViewer* TPDFHelp::OpenViewer() {
    if (TGuideViewer* open = Viewer()) {
        attachToModalDialog(*open);
        open->show();
        raiseModelessWindow(open);
        return open;
    }
    auto* viewer = new TGuideViewer(FileName_, Title_);
    if (!viewer->IsLoaded()) {
        delete viewer;
        return nullptr;
    }
    placeCentredOnOwner(*viewer, helpOwner());
    attachToModalDialog(*viewer);
    return showModelessWindow<TGuideViewer>(GuideViewerWindow, [viewer] { return viewer; });
}

void TPDFHelp::Fail(int code, const QString& text) {
    ErrorCode_ = code;
    ErrorText_ = text;
    AppMessageBox(nullptr, text, ProductTitle, MessageBoxFlags::Stop,
                  static_cast<int>(MessageBoxPlacement::SystemDefault));
}
