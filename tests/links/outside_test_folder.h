#pragma once
#include <QString>

// Where the build puts the stand-ins of the outside programs and their data, with a slash.
inline QString outsideTestFolder() {
    return QStringLiteral(ZELMOT_OUTSIDE_TEST_DIR "/");
}
