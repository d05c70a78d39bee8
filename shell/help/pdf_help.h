#pragma once

#include <QString>

// The operation guide: shows a page of the program's PDF guide. Until the guide viewer is
// built, the guide is only located and the requested page remembered.
class TPDFHelp {
public:
    void LocateReader() { NotReady_ = false; }
    void SetFileName(const QString& path);
    void SetTitle(const QString& text) { Title_ = text; }
    void SetPageOffsetEnabled(bool enabled) { PageOffsetEnabled_ = enabled; }
    void SetPageOffset(int offset) { PageOffset_ = offset; }
    void ShowPage(int page);
    void CloseDocument() {}

    bool NotReady() const { return NotReady_; }
    int ErrorCode() const { return NotReady_ ? 1 : 0; }
    const QString& ErrorText() const { return ErrorText_; }
    const QString& FileName() const { return FileName_; }
    int LastPage() const { return LastPage_; }

private:
    bool NotReady_ = true;
    QString ErrorText_;
    QString FileName_;
    QString Title_;
    bool PageOffsetEnabled_ = false;
    int PageOffset_ = 0;
    int LastPage_ = -1;
};
