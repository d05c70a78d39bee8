#pragma once

#include "layoutobjects/objects/draw_rect.h"

#include <QString>
#include <memory>

// An empty free frame of the kind (the frames the user adds, which the page keeps in a list of
// their kind); a QR code works in the settings folder. Nothing for another kind.
std::unique_ptr<TDrawRect> NewFreeFrame(TFrameKind kind, const QString& settingsFolder);
