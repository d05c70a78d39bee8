#pragma once

#include <QString>

class QWidget;
class TUpdateDialog;

// The update sequence both callers run with the same messages, owned by `window`: the
// environment dialog's manual check and the automatic check at start-up.

// The manual check: every step that ends the sequence tells the user why, and a check that
// failed is never reported as "up to date". True when the updater was started and the
// application must end so that it can replace the running program.
bool RunManualUpdateCheck(TUpdateDialog& engine, QWidget* window);

// What follows a successful check in both callers: finding the updates (silent when there are
// none unless reportUpToDate), the question, the download and the updater start, with `window`
// disabled while the updater starts. True when the updater was started with a restart pending.
bool RunFoundUpdates(TUpdateDialog& engine, QWidget* window, bool reportUpToDate);

// The report of a failed server check: the heading, the engine's message and code, and what
// the user may check.
QString checkFailureText(const char* heading, const TUpdateDialog& engine);
