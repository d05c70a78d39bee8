#include "shell/help/pdf_help.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/modeless_windows.h"
#include "shell/help/guide_viewer.h"

#include <QFileInfo>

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
        open->show();
        raiseModelessWindow(open);
        return open;
    }
    auto* viewer = new TGuideViewer(FileName_, Title_);
    if (!viewer->IsLoaded()) {
        delete viewer;
        return nullptr;
    }
    return showModelessWindow<TGuideViewer>(GuideViewerWindow, [viewer] { return viewer; });
}

void TPDFHelp::Fail(int code, const QString& text) {
    ErrorCode_ = code;
    ErrorText_ = text;
    AppMessageBox(nullptr, text, ProductTitle, MessageBoxFlags::Stop,
                  static_cast<int>(MessageBoxPlacement::SystemDefault));
}
