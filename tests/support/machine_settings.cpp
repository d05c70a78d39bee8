/*
 * Replaces any earlier copy at the registry's path with the shipped file, creating its folder
 * first, since QFile::copy does not overwrite an existing file.
 */
#include "tests/support/machine_settings.h"

#include "platform/machine_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

void installShippedMachineSettings() {
    const QString target = MachineRegistry::filePath();
    QDir().mkpath(QFileInfo(target).path());
    QFile::remove(target);
    if (!QFile::copy(QStringLiteral(ZELMOT_SHIPPED_MACHINE_SETTINGS), target))
        throw std::runtime_error("cannot install the machine-wide settings file");
}
