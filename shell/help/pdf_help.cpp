#include "shell/help/pdf_help.h"

#include <QFileInfo>

void TPDFHelp::SetFileName(const QString& path) {
    FileName_ = QFileInfo::exists(path) ? path : QString();
}

void TPDFHelp::ShowPage(int page) {
    LastPage_ = PageOffsetEnabled_ && page > 0 ? page + PageOffset_ : page;
}
