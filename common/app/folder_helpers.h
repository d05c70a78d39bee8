#pragma once

#include <QString>
#include <optional>
#include <vector>

class QWidget;
struct ProgramState;
struct Volume;

// `folder` with one "/" at its end (the empty text stays empty).
QString withTrailingSlash(const QString& folder);

// `folder` without its trailing "/" characters; the root "/" stays.
QString withoutTrailingSlash(QString folder);

// The common application-data folder, with a trailing "/": the per-user configuration folder
// (XDG_CONFIG_HOME); the empty text when none is known.
QString GetCommonAppDataFolder();

// Creates the folder with its missing parents. True when the folder exists afterwards.
bool CreateSharedFolder(const QString& folder);

// The settings and the books hold other people's names, addresses and numbers: from this call
// on, every file and folder the program creates is its owner's only (folders 0700, files 0600).
// What already exists, such as a data folder the user chose, keeps the permissions it has.
void KeepNewFilesPrivate();

// Deletes the folder with everything in it (with keepFiles, only folders that end up empty).
// Symbolic links are removed as links, never followed, so nothing outside the tree is touched;
// a read-only folder inside the tree is made writable so its entries can go. True only when
// everything that was to go is gone; false also when the folder does not exist.
bool DeleteFolderTree(const QString& folder, bool keepFiles);

// The kinds of volume EnumerateDrives lists.
namespace DriveKinds {
constexpr int Fixed = 1;
constexpr int Optical = 2;
constexpr int Network = 4;
} // namespace DriveKinds

// Fills DriveList and DriveCount of the state with the mount points of the given volumes whose
// kind is in `kinds`, in order, at most as many as DriveList holds.
void fillDriveList(int kinds, const std::vector<Volume>& volumes, ProgramState& state);

// fillDriveList for the mounted volumes and the program-wide state.
void EnumerateDrives(int kinds);

// What a folder chooser is asked.
struct FolderDialogRequest {
    QWidget* owner = nullptr;
    QString title;
    QString startFolder;
    bool withEditBox = true;
};

// The test seam of the folder chooser: while a responder is installed no dialog shows; the
// responder answers the chosen folder, or nothing for Cancel.
class FolderDialogResponder {
public:
    virtual ~FolderDialogResponder() = default;
    virtual std::optional<QString> chooseFolder(const FolderDialogRequest& request) = 0;
};

// Installs a responder (nullptr restores the real dialog). Returns the previous one.
FolderDialogResponder* setFolderDialogResponder(FolderDialogResponder* responder);

// Lets the user choose an existing folder. It starts in `folder` when that exists, else in the
// program's folder when useProgramFolder, else nowhere in particular. Without the edit box no
// folder can be made in the dialog. On OK `folder` receives the choice and the answer is true;
// on Cancel `folder` stays as it was.
bool BrowseForFolder(QString& folder, QWidget* owner, const QString& title, bool useProgramFolder,
                     bool withEditBox);
