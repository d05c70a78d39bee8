#pragma once

#include "base/colorref.h"

#include <QPoint>
#include <QString>
#include <array>
#include <optional>

class QWidget;

// The colour dialog behind one seam: while a responder is installed (setColorDialogResponder,
// see common/app/seam_guard.h) no dialog shows and the responder answers.

// The dialog's 16 custom colours.
using CustomColors = std::array<COLORREF, 16>;

struct ColorDialogRequest {
    QWidget* owner = nullptr;
    COLORREF color = 0;
    CustomColors customColors{};
    std::optional<QPoint> position; // the dialog's top-left corner; else where Qt puts it
};

struct ColorDialogAnswer {
    std::optional<COLORREF> color; // nothing when the user cancelled
    CustomColors customColors{};   // as the user left them, also after Cancel
};

class ColorDialogResponder {
public:
    virtual ~ColorDialogResponder() = default;
    virtual ColorDialogAnswer chooseColor(const ColorDialogRequest& request) = 0;
};

// Installs a responder (nullptr restores the real dialog). Returns the previous one.
ColorDialogResponder* setColorDialogResponder(ColorDialogResponder* responder);

ColorDialogAnswer ShowColorDialog(const ColorDialogRequest& request);

// Every colour dialog of the program keeps its custom colours in "CstmClr.ini" of the settings
// folder, section [COMMON], keys "0" to "15", six hexadecimal digits of the stored colour
// value each, "000000" when missing. A value that does not read as hexadecimal gives black.
CustomColors readCustomColors(const QString& settingsFolder);
// Writes all 16 back; false when the file could not be written.
bool writeCustomColors(const QString& settingsFolder, const CustomColors& colors);

// The colour dialog of the settings and batch dialogs: starts at `start` with the custom
// colours of the settings folder, placed 15 pixels right of and below the owner's corner (kept
// inside the work area); the custom colours are written back only on OK. The chosen colour, or
// nothing on Cancel.
std::optional<COLORREF> chooseColorOverOwner(QWidget& owner, const QString& settingsFolder,
                                             COLORREF start);
