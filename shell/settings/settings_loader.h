#pragma once

#include "base/ansi_string.h"

#include <QString>

class QWidget;
struct ProgramState;

// The program's settings file in the settings folder, and the shared My Number beside it.
inline constexpr const char* SettingsFileName = "Zelmot215.ini";
inline constexpr const char* MyNumberFileName = "Zelmot215.mnb";

// The book opened when none is named, or the named one does not exist.
inline constexpr const char* DefaultBookName = "アドレス";

// The data folder, trailing "/" included, may take at most this many CP932 bytes.
inline constexpr int DataFolderMaxBytes = 200;

// The message when neither a hard-disk copy nor a disc drive can serve a phone-book search.
inline constexpr const char* NoDiscDriveMessage =
    "使用可能な DVD-ROM ドライブが検出できませんでした  \r\n"
    "DVD-ROM を使用した検索は利用できません  ";

// Reads Zelmot215.ini, Zelmot215.mnb and the machine-wide passwords into the state, in the
// order the start-up needs them: first-run flag, update server, disc drives (telling the user
// when no search is possible), phone-book root, regions, the data folder (created when
// missing) and its subfolders, the book to open, the switches, the shared My Number and the
// passwords. Never fails: whatever cannot be read takes its default. SettingsFolder and
// AreaOnHdd must be set before.
void LoadSettings(ProgramState& state, QWidget* owner);

// The data folder a [BASE] DataPath value gives: the value with its trailing "/" when that is an
// existing folder of at most DataFolderMaxBytes CP932 bytes; otherwise nothing (the fallback).
bool usableDataPath(const QString& value, QString& folder);

// The shared My Number stored in the file (its stored, encrypted form); empty when the file is
// missing, short or unreadable.
AnsiString readCommonMyNumberFile(const QString& fileName);
