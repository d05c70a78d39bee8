#pragma once

#include <QString>
#include <QStringList>

// The route program 駅すぱあと, reached through its launcher "Exp_kick.exe" in the program
// folder. The route program's window cannot be looked for by title here: a running route
// program leaves its process number in "Exp_kick.pid" of the user's runtime folder, and that
// stands for its window.

inline constexpr char ExpertLauncherFile[] = "Exp_kick.exe";
inline constexpr char ExpertWindowMarkFile[] = "Exp_kick.pid";

// Starts the launcher with the arguments, without waiting; false when it could not be started.
bool StartExpertLauncher(const QString& ProgramFolder, const QStringList& Arguments);

// The route program's window is open: the mark names a running process.
bool ExpertWindowShown();

// Asks the route program to close ("-q").
void CloseExpert(const QString& ProgramFolder);
