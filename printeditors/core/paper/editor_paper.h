#pragma once

#include "layoutobjects/paperformats/design_catalogue.h"
#include "layoutobjects/paperformats/paper_format.h"
#include "layoutobjects/printdata/print_kinds.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>

class TEditorPage;
class TPrinterInfo;
struct TEditorProfile;

// The paper of a layout and the printer the editors ask for it.

// The paper a layout is drawn on: its format as chosen from a catalogue, the sheet that carries
// it, and what the editor holds beside them. FormatIndex >= 0 is the record of the shipped
// catalogue, < 0 the negative id of a user format.
struct TEditorPaper {
    std::int32_t FormatIndex = 0;
    TPaperFormatRec PaperFormat;
    TSheetRec SheetFormat;
    TDesignFormatRec DesignFormat;     // the designer's
    std::uint8_t HorizontalLayout = 0; // the label editor's: every frame writes horizontally
    bool BarcodeNotFitting = false;
    std::int32_t BarcodeMaxSize = 0;
    QImage PaperImage; // the paper picture, when the format names one
};

// The printer's page after a paper was chosen: resolution, printable page, the offset of its
// corner from the paper's and the whole paper, in printer pixels.
struct TPrinterPage {
    int dpiX = 96;
    int dpiY = 96;
    int pageWidth = 0;
    int pageHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
    int physicalWidth = 0;
    int physicalHeight = 0;
};

// The paper an editor asks the printer for: a paper id (0: by size), the orientation (1
// portrait, 2 landscape) and the size in 0.1 mm.
struct TPrinterPaperRequest {
    std::int16_t paperId = 0;
    std::int16_t orientation = 1;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const TPrinterPaperRequest&, const TPrinterPaperRequest&) = default;
};

// What the editors need of the printer; tests put their own in its place.
class TEditorPrinter {
public:
    virtual ~TEditorPrinter() = default;
    virtual bool Installed() const = 0;
    // Chooses the paper of the id when the printer lists it, else a listed paper of the size,
    // else a size of the user's own, and takes over the printer's new state.
    virtual void SelectPaper(const TPrinterPaperRequest& request) = 0;
    virtual TPrinterPage Page() const = 0;
    // Takes over the printer and settings the user chose in the printer setup.
    virtual void UpdateFromPrinter() {}
};

// The program's printer as an editor's printer settings hold it.
class TPrinterInfoPrinter : public TEditorPrinter {
public:
    explicit TPrinterInfoPrinter(TPrinterInfo& info) : info_(info) {}
    bool Installed() const override;
    void SelectPaper(const TPrinterPaperRequest& request) override;
    TPrinterPage Page() const override;
    void UpdateFromPrinter() override;

private:
    TPrinterInfo& info_;
};

// No printer is installed: the printable area is the whole page and no paper is asked for.
class TNoPrinter : public TEditorPrinter {
public:
    bool Installed() const override { return false; }
    void SelectPaper(const TPrinterPaperRequest&) override {}
    TPrinterPage Page() const override { return {}; }
};

// The default-rectangle counts of a format held to its arrays and to the editor's fixed sets, its
// rectangles' edges to the design bounds.
void BoundFrameCounts(TPaperFormatRec& format, const TEditorProfile& profile);

// Whether the label editor's frames write horizontally: a business card as the writing direction
// its format was chosen with says (縦書き is its direction 2, whatever the card's shape), a label
// sheet when its cell lies landscape (for a catalogue cell: wider than high).
std::uint8_t LabelHorizontalLayout(const TPaperFormatRec& format, bool landscapeCell);
std::uint8_t LabelHorizontalLayout(const TPaperFormatRec& format);

// The length of the page that font sizes scale by: the longer side, for labels and cards
// half of it (integer division) times three.
std::int32_t PageExtentOf(TPrintDataKind kind, std::int32_t width, std::int32_t height);

// The paper the printer is asked for, or nothing for a paper kind the editor does not print.
std::optional<TPrinterPaperRequest> PrinterPaperFor(const TEditorPage& page);

// The printer's printable page in design units.
QRect PrintableRectOn(const TPrinterPage& printerPage);
// The printer's whole paper in design units; empty when the printer reports none.
QSize PhysicalPaperOn(const TPrinterPage& printerPage);

// The printable page of the printer as the editor's PrintableRect: with a sheet, relative to the
// sheet's first piece.
QRect PrintableRectOfPage(const TEditorPage& page, const TPrinterPage& printerPage);

// Asks the printer for the page's paper and sets PrintableRect: the whole page without a
// printer; with a sheet, relative to the sheet's first piece.
void UpdatePrintableRect(TEditorPage& page, TEditorPrinter& printer);

// Everything the editor derives from its paper: the paper picture, the page size, the printable
// area and the program-wide PageExtent. The picture is read only from the program's format
// folder and only under a plain file name.
void ApplyPaper(TEditorPage& page, const QString& exeFolder, TEditorPrinter& printer);

// The paper picture resampled to the page panel's size, as painting copies it; null without a
// picture or a panel.
QImage PaperPictureForPanel(const TEditorPaper& paper, QSize panel);

// Whether the paper's picture marks any dot under `frame`, given in pixels of a page of `page`
// size: a dot not of the paper's own colour, as the picture's middle shows it (the stamp's
// place, the postal-code boxes, a new-year card's lottery strip). Nothing without a picture.
bool LiesOnPaperMarks(const TEditorPaper& paper, const QSize& page, const TRect& frame);

// How reading a layout's paper ended.
enum class TPaperReading {
    Read,
    // The shipped catalogue is not one (wrong magic): the editor keeps its paper and shows
    // PaperFileMissingMessage.
    NotCatalogue,
    // The shipped catalogue cannot be read at all: the loading of the layout stops.
    Unreadable,
    // No usable format of that index or id: the editor shows DeletedPaperMessage and opens
    // the paper command.
    Deleted,
};

inline const QString PaperFileMissingMessage = QStringLiteral("用紙情報ファイルが見つかりません  ");
// The message for a layout whose paper is gone, in the editor's words.
QString DeletedPaperMessage(TPrintDataKind kind);

// Reads record FormatIndex of the shipped catalogue (Lyt.fmt, the designer's Dsn.fmt) into the
// page's paper, then ApplyPaper. A record that claims more default frames than the editor has
// keeps only those; an index beyond the catalogue, a sheet beyond the sheet table, a sheet
// without columns or rows and a size outside the paper bounds count as a deleted format.
TPaperReading ReadPaperFormat(TEditorPage& page, const QString& exeFolder, TEditorPrinter& printer);
// The same from the user's formats (CstmL.fmt in the data folder), by the id -FormatIndex and
// the paper kinds of the editor; false when the format is not there or not usable.
bool ReadCustomFormat(TEditorPage& page, const QString& exeFolder, const QString& dataFolder,
                      TEditorPrinter& printer);

// The designer's background takes the design paper's size and the printable area.
void FitBackgroundToPaper(TEditorPage& page);
