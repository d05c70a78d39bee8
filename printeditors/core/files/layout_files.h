#pragma once

#include "printeditors/core/paper/editor_paper.h"

#include <QString>
#include <optional>

class QWidget;
class TEditorPage;
class TEditorPrinter;
class TFrameFiller;

// Loading a layout with its paper and saving it under a new name, as the editors' file commands do.

// What loading a layout needs around the page: the program's folders, the printer the paper is
// asked of, the fills and the window that owns the messages.
struct TLayoutLoadContext {
    QString exeFolder;
    QString dataFolder;
    QString qrFolder;
    TEditorPrinter* printer = nullptr;
    TFrameFiller* filler = nullptr;
    QWidget* owner = nullptr;
};

// Reads a print-data file into a page ClearLayout left empty, with everything the editor takes
// from it: the layout's paper from the catalogue or the user's formats (before the frames, whose
// font sizes depend on it), the customer barcode held to the paper, the default text and figure
// styles from the last ones in the file, the designer's sender block as the default for new
// ones, and the frames filled once. Gives what became of the paper (a paper gone from its
// catalogue or a catalogue file of another kind is for the caller to report: the layout is open
// on the paper held before), or nothing when the file is not of the editor's kind (said to the
// user; the page stays empty). A catalogue that cannot be read at all raises EInOutError, as a
// file that cannot be opened does.
std::optional<TPaperReading> LoadLayoutWithPaper(TEditorPage& page, const QString& path,
                                                 const TLayoutLoadContext& context);

// Saves the page to path; a sender block being edited child by child is first made whole again.
bool SaveLayoutAs(TEditorPage& page, const QString& path, QWidget* owner);
