#pragma once

#include <QString>

class IniFile;
class QWidget;

// What every save the user asks for shows when its file could not be written (stop icon): the
// print-data files, the records and the settings alike.
inline const QString SaveFailedMessage = QStringLiteral("保存できませんでした  ");

// The save point of a save the user asked for: false, after SaveFailedMessage over owner, when
// the file could not be written; the file then keeps its old contents.
bool saveSettingsReported(IniFile& ini, QWidget* owner);
