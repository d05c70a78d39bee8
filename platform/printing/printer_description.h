#pragma once

#include <QPageSize>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

// One paper a printer lists: its id (the paper numbers of the original platform, 256 for a
// size of the user's own), its name as the printer's list shows it, and its width and length
// in 0.1 mm, portrait. The user-size entry has no size of its own (0 by 0).
struct PaperInfo {
    std::int16_t id = 0;
    QString name;
    QSize size; // 0.1 mm
};

// Unprintable strips along the paper's edges in 0.1 mm, for the paper held upright.
struct PaperMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What a printer's driver tells of it: names, resolution, papers and the rules it applies to a
// settings block.
struct PrinterDescription {
    QString backend; // the backend's key: "cups", "pdf", "fake"
    QString name;    // the device name, whole
    QString driver;
    QString port;
    std::uint16_t driverVersion = 1;
    int dpiX = 600;
    int dpiY = 600;
    std::vector<PaperInfo> papers;
    std::int16_t defaultPaper = 9; // A4
    PaperMargins margins;
    // Whether a user size that the driver lists (paper 256) is really kept when asked for.
    bool keepsUserSize = true;
    int maxCopies = 9999;
};

// The page size of the Qt printing classes for a paper of the original platform's numbering,
// or a custom one of the given size in 0.1 mm when the id has no equal (and always for 256).
QPageSize pageSizeOf(std::int16_t paperId, QSize size);

// The paper a Qt page size stands for: its id (through windowsId()), name and size in 0.1 mm.
// Sizes without an id of their own take `fallbackId`.
PaperInfo paperOf(const QPageSize& pageSize, std::int16_t fallbackId);

// The last entry of every paper list: a size the user gives (id 256, no size of its own).
PaperInfo userSizePaper();
