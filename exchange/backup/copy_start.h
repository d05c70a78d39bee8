#pragma once

// The questions both data-folder wizards ask before their copy starts, in one order: enough
// free space on the target, the user's yes, and the target folder, created when it is missing
// and the user agrees.

#include <QString>

class QWidget;
struct SpaceCheck;

// The wizard's own wording of the three questions.
struct CopyStartTexts {
    const char* Confirm;
    const char* FolderMissing;
    const char* FolderNotCreated;
};

// Where the questions stopped; Go when the copy may start.
enum class CopyStart {
    Go,
    NoSpace,
    Declined,
    FolderNotCreated,
    // A window working on the data would not close.
    Refused,
    // The copy could not do what it should; the user was told why and what to do.
    Impossible,
};

// Asks over `owner`; the target folder exists afterwards when the answer is Go.
CopyStart ConfirmCopyStart(QWidget* owner, const SpaceCheck& space, const QString& folder,
                           const CopyStartTexts& texts);
