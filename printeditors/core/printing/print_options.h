#pragma once

#include <QRect>
#include <QString>

class TEditorPage;
class TEditorPrinter;
struct TPrinterPage;

// The printer setup and the printable area of an editor, and the record commands that move through
// the address book's rows and open a record from the editor.

// The designer's words when there is no printer to set up; the other editors say nothing.
inline const QString DesignerNoPrinterMessage =
    QStringLiteral("プリンターがインストールされていません  ");

// What the printer setup needs of the window: the platform's printer setup dialog over the
// program's printer, and the designer's message.
class TPrinterSetupLink {
public:
    virtual ~TPrinterSetupLink() = default;
    // True when the user confirmed the dialog; the window shows the hourglass from then until
    // the command ends.
    virtual bool ShowPrinterSetup() = 0;
    virtual void ShowNoPrinter(const QString& text) = 0;
};

enum class TPrinterSetupResult { NoPrinter, Cancelled, Changed };

// "印刷設定(&U)...": without a printer the printable area becomes the whole page; otherwise the
// printer chosen in the dialog is taken over and the printable area follows its page (relative
// to a sheet's first piece; the designer's background fills it). A change of resolution makes
// every frame on the page render its content again, once.
TPrinterSetupResult RunPrinterSetup(TEditorPage& page, TEditorPrinter& printer,
                                    TPrinterSetupLink& link);

// The printable area at the page's zoom, each side truncated toward zero.
QRect PrintableScreenRectOf(const TEditorPage& page);
// A printable area in design pixels at the zoom, each side truncated toward zero.
QRect ScreenRectAtZoom(const QRect& printable, double zoom);

// The rows of the address-book window as the record commands reach them.
class TRecordListLink {
public:
    virtual ~TRecordListLink() = default;
    virtual int RowCount() const = 0;
    // -1 when no row is selected.
    virtual int FirstSelectedRow() const = 0;
    // Selects the row alone and shows it; an index below 0 counts as 0, one past the end as the
    // last row.
    virtual void SelectRow(int row) = 0;
    // The address-book window's "照会(&I)..." on the selected row.
    virtual void OpenRecordEditor() = 0;
};

// "アドレス帳データの編集(&E)...": offered while the layout prints address records and the book
// shows a row; the record commands also need a row to move to.
bool EditDataEnabled(const TEditorPage& page, const TRecordListLink& rows);
bool MoveEnabled(const TEditorPage& page, const TRecordListLink& rows, int tag);
// The row a record command goes to: Tag 0 the first, 1 the one before the first selected, 2 the
// one after it, 3 and any other the last; always one of the rows (0 when there are none).
int MoveTarget(const TRecordListLink& rows, int tag);
// The record commands: the row alone selected and shown; the editor follows the selection.
void RunMoveCommand(TRecordListLink& rows, int tag);
// The first selected row alone selected (row 0 with none), then the record editor on it.
void RunEditDataCommand(TRecordListLink& rows);
