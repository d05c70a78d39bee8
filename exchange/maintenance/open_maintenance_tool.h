#pragma once

#include "exchange/backup/backup_layout.h"
#include "exchange/maintenance/convert_adrs_pos_rules.h"

#include <cstdint>
#include <functional>

class QWidget;
class TOpenBook;

// The table maintenance tools the address-book window offers.
enum class TMaintenanceTool : std::uint8_t { Optimize, ConvertKykbn, ConvertAdrsPos, RepairIndex };

// What a tool needs of the address-book window.
struct MaintenanceLinks {
    CloseSubWindowsStep CloseSubWindows;
    // The list shows the book's tables as they are now.
    std::function<void()> ShowChangedBook;
    PostalCodeLookUpFactory CreatePostalCodeLookUp;
};

// Runs a tool's dialog modally, centred over the address-book window (its owner). When the
// tool changed the open book, the list shows it anew; the area-code conversion also changes
// the senders, which the book then reads again.
void OpenMaintenanceTool(TMaintenanceTool tool, TOpenBook& book, QWidget* owner,
                         const MaintenanceLinks& links);
