#include "common/app/path_checks.h"

bool IsPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(QChar('/')) && !name.contains(QChar('\\')) && !name.contains(QChar(0));
}
