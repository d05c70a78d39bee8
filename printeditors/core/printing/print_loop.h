#pragma once

#include <QPoint>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QPainter;
class TEditorPage;

// The printing loop that every print and the preview run: the sheet's cells, the records and the
// prints of each, on any output.

// The cells of a multi-cell sheet in pixels of one resolution. The pitch of a column is
// CellWidth + GapX, of a row CellHeight + GapY.
struct TSheetGeometry {
    int CellWidth = 0;
    int CellHeight = 0;
    int Columns = 0;
    int Rows = 0;
    int OriginX = 0;
    int OriginY = 0;
    int GapX = 0;
    int GapY = 0;
    friend bool operator==(const TSheetGeometry&, const TSheetGeometry&) = default;
};

// The sheet of the page's paper at dpiX x dpiY; nothing when the paper is a single page. The
// label editor uses a sheet turned by 90 degrees when its format writes across.
std::optional<TSheetGeometry> GetSheetGeometry(const TEditorPage& page, int dpiX, int dpiY);
// Whether the label editor's sheet is printed turned (landscape), its cells across.
bool SheetPrintsTurned(const TEditorPage& page);

// What the print dialog answered; kept until the next print action (the preview reads it).
struct TPrintState {
    std::vector<std::int32_t> RecordNumbers;
    QPoint Offset; // 0.1 mm
    std::int32_t Flap = 0;
    bool Reverse = false;
    std::int32_t StartCell = 1;
    std::int32_t PrintsPerRecord = 1;
    bool LimitedPrinter = false;
};

// Whether the editor's print walks the record numbers.
bool PrintsRecords(const TEditorPage& page);
// The job title of the editor's print.
QString PrintJobTitle(const TEditorPage& page);

// Where the loop's pages go: a printer job, or the preview's recorder.
class TPrintOutput {
public:
    virtual ~TPrintOutput() = default;
    virtual QPainter& Canvas() = 0;
    virtual void NewPage() = 0;
    virtual int DpiX() const = 0;
    virtual int DpiY() const = 0;
    // The printer's physical offset of the printable area, in its pixels.
    virtual QPoint PhysicalOffset() const = 0;
    // The preview draws the frames as the screen shows them, at 96 dpi, shifted by the offset
    // without the flap, instead of printing them.
    virtual bool DrawsAsOnScreen() const { return false; }
    // Told which record (index into RecordNumbers, -1 without records) and which print of it
    // is put next into the cell at origin (the page's corner for single pages).
    virtual void CellStarted(int recordIndex, int print, QPoint origin) {
        static_cast<void>(recordIndex);
        static_cast<void>(print);
        static_cast<void>(origin);
    }
};

// Fills the recipient and sender frames; the editor's merge stands behind it.
class TPrintRecordFill {
public:
    virtual ~TPrintRecordFill() = default;
    // Fills the frames with the record; false when the record is no longer in the table.
    virtual bool FillRecord(std::int32_t recNo) = 0;
    // Shows the first selected record again.
    virtual void RestoreFrames() = 0;
};

// Turns every frame of the page by 180 degrees about the page's centre; twice restores it.
void RotateLayout180(TEditorPage& page);

// Prints the page: one page per record and print, or for a sheet one cell per record and
// print from the start cell on, a new sheet only when one is full and more follows. Records
// missing from the table are skipped. The page is left as it was, also after an exception:
// the turn undone, print resources freed, the frames showing the first selected record.
// Returns the number of records printed (1 for a layout without records).
int RunPrintLoop(TEditorPage& page, const TPrintState& state, TPrintOutput& output,
                 TPrintRecordFill* fill);
