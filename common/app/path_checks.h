#pragma once

#include <QString>

// Whether a name read from a file or a setting names one entry inside its folder: not empty,
// not "." or "..", and without a separator (so also not an absolute path) or a NUL.
bool IsPlainFileName(const QString& name);
