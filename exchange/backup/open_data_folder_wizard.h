#pragma once

#include "exchange/backup/backup_layout.h"

#include <cstdint>

class QWidget;

// Runs the backup wizard modally over the address-book window (its owner).
void OpenBackup(QWidget* owner);

// How a restore ended.
enum class TRestoreOutcome : std::uint8_t {
    Cancelled,
    Restored,
    // The restored folder became the data folder.
    DataFolderChanged,
};

// Runs the restore wizard modally over the address-book window (its owner); the windows that
// work on the data close before the copy.
TRestoreOutcome OpenRestore(QWidget* owner, CloseSubWindowsStep closeSubWindows);
