#pragma once

#include "layoutobjects/geometry/rect.h"
#include "platform/printing/dev_mode.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

// The printer-settings files, one per kind of document, in the settings folder.
namespace PrinterInfoFiles {
inline constexpr const char* Layout = "Layout.pi";      // address layout editor
inline constexpr const char* Label = "Label.pi";        // label editor, label mode
inline constexpr const char* Card = "Card.pi";          // label editor, business-card mode
inline constexpr const char* Design = "Design.pi";      // message-side design editor
inline constexpr const char* ListPrint = "LstPrint.pi"; // list printing
} // namespace PrinterInfoFiles

// The bounds a printer-settings file's block must keep: the whole device-mode structure at
// least, and no more than a driver's block can reasonably be.
inline constexpr std::int32_t MinPrinterInfoBlock = DevModeLayout::StructureSize;
inline constexpr std::int32_t MaxPrinterInfoBlock = 64 * 1024;

// The block a printer-settings file holds: int32 N, then N bytes. Nothing when the file cannot
// be read, is shorter than it says, or N lies outside the bounds above; nothing beyond what the
// file holds is ever allocated.
std::optional<DevModeBlock> readPrinterInfoFile(const QString& path);
// The file's bytes for a block.
std::string printerInfoFileBytes(const DevModeBlock& block);

// Which printer one kind of document prints on, with which settings, across runs: a copy of the
// printer's settings block kept in its printer-settings file, and the printer's resolution and
// page metrics to turn design lengths into device pixels. Choosing a printer here chooses the
// printer of the whole program.
class TPrinterInfo {
public:
    // Loads the file at once; the object always ends with some printer chosen.
    explicit TPrinterInfo(const QString& FileName);

    // The stored printer with its stored settings, or the default printer with its driver's
    // defaults when the file is missing or damaged, the printer is gone or its driver changed.
    void LoadFromFile();
    // Chooses printer Index of the program's list (-1: the default printer) with its current
    // settings and takes a copy of them.
    void SelectPrinter(int Index);
    // Takes over the printer the program has chosen (after the set-up dialog).
    void UpdateFromPrinter();
    // Writes the file anew: N and the copy. False when it could not be written.
    bool Save() { return SaveToFile(); }
    bool SaveToFile();

    // The name of the copy's paper. Error 1 when the printer lists no papers; a paper the
    // printer does not list gives the first listed one, and the copy takes that paper.
    void GetPaperName(std::int32_t& Error, QString& Name);
    // The printable area in design units (96 dpi), narrowed by DX and DY on each side.
    TRect GetPrintableRect(int DX, int DY) const;
    // The whole sheet in design units.
    QSize GetPaperSize() const;
    // A point in 0.1 mm as device pixels.
    QPoint MMToDevice(const QPoint& P) const;
    // A font size in points as device pixels.
    std::int32_t PointToDevice(std::int32_t Points) const;
    std::int16_t GetOrientation() const { return DevMode.orientation(); }
    std::int16_t GetCopies() const { return DevMode.copies(); }
    void SetCopies(std::int16_t N);

    QString DeviceName;
    QString DriverName;
    QString PortName;
    std::int32_t DpiX = 0;
    std::int32_t DpiY = 0;
    std::int32_t PhysicalWidth = 0;
    std::int32_t PhysicalHeight = 0;
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;
    std::int32_t RightMargin = 0;
    std::int32_t BottomMargin = 0;
    double ScaleX = 0;
    double ScaleY = 0;
    QString FileName;
    DevModeBlock DevMode;
    std::int32_t DevModeSize = 0;

private:
    void GetPrinterByIndex(int Index, bool Reset);
    void ReadDeviceCaps();
    bool LoadStoredPrinter();
    int FindStoredPrinter(const DevModeBlock& Stored);
    void TakeNames();
};
