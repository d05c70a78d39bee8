#pragma once

class QCoreApplication;

// Qt's own buttons and dialogs speak Japanese, as every window of the program does: loads Qt's
// translation for Japanese into the application; nothing when it is not installed.
void installQtJapaneseTexts(QCoreApplication& application);
