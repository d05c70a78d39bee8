#pragma once

#include "base/ansi_string.h"
#include "base/colorref.h"

#include <QString>
#include <cstdint>

// The other party's QR code control, one instance for the whole program: it takes the data as
// CP932 bytes, a module size in pixels at 96 dpi and a rendering resolution, the two colours,
// builds the symbol, writes it as a bitmap file and reports its size in millimetres. Every user
// holds a reference; the first creates the control (a control that cannot be loaded is reported
// once and then does nothing: no picture, size 0), the last destroys it.
class QRControl {
public:
    // Takes a reference, creating the control from Folder (ending with "/") when there is none;
    // false when no reference was taken (the library lacks an entry).
    static bool Acquire(const QString& Folder);
    // Drops a reference taken; the last one destroys the control.
    static void Release();
    static int Holders();
    static QRControl& Instance();

    // The unit CellPitch counts in (dots per inch) and the module size in that unit.
    void SetCellUnit(std::int16_t Value);
    void SetCellPitch(std::int16_t Value);
    void SetForeBColor(COLORREF Value);
    void SetForeWColor(COLORREF Value);
    void SetData(const AnsiString& Value);
    void Refresh();
    // Writes the symbol as a bitmap file at Path; nothing without a symbol.
    std::int16_t SavePicture(std::int32_t Kind, const QString& Path, std::int16_t Format);
    float ImageHeight();
    float ImageWidth();

private:
    QRControl() = default;
    void* handle_ = nullptr;
};
