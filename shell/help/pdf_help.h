#pragma once

#include <QString>

class TGuideViewer;

// The operation guide: shows a page of the program's PDF guide in the program's own guide
// window, one window for every request.
class TPDFHelp {
public:
    // The viewer is part of the program, so it is always there once asked for.
    void LocateReader();
    void SetFileName(const QString& path);
    void SetTitle(const QString& text) { Title_ = text; }
    void SetPageOffsetEnabled(bool enabled) { PageOffsetEnabled_ = enabled; }
    void SetPageOffset(int offset) { PageOffset_ = offset; }
    void ShowPage(int page);
    void OpenDocument(int page);
    // Closes the guide window (at program end).
    void CloseDocument();

    bool NotReady() const { return NotReady_; }
    int ErrorCode() const { return ErrorCode_; }
    const QString& ErrorText() const { return ErrorText_; }
    const QString& FileName() const { return FileName_; }
    // The open guide window, else null.
    static TGuideViewer* Viewer();

    static constexpr int NotLocated = 1;
    static constexpr int Ready = 0;
    static constexpr int GuideNotRenderable = 101;
    static constexpr int GuideMissing = 201;

private:
    TGuideViewer* OpenViewer();
    void Fail(int code, const QString& text);

    bool NotReady_ = true;
    int ErrorCode_ = NotLocated;
    QString ErrorText_;
    QString FileName_;
    QString Title_;
    bool PageOffsetEnabled_ = false;
    int PageOffset_ = 0;
};
