#include "tests/support/scripted_seams.h"

void installUnexpectedSeams() {
    // Scripts without answers: every request fails the test that made it. They stay installed
    // until the process ends.
    static ScriptedMessageBoxes messageBoxes;
    static ScriptedFileDialogs fileDialogs;
    static ScriptedFolderDialogs folderDialogs;
    static ScriptedColorDialogs colorDialogs;
    static ScriptedFontDialogs fontDialogs;
    static ScriptedLauncher launcher;
}
