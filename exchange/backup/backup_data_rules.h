#pragma once

#include "exchange/backup/backup_layout.h"
#include "exchange/backup/copy_start.h"
#include "exchange/backup/file_set_copy.h"

#include <QString>
#include <cstdint>

class QWidget;
struct ProgramState;

// What the backup wizard decides and copies, without its widgets: the destination, the sizes
// and the three copy steps with their result lists.
class TBackupDataRules : public SpaceCheck {
public:
    explicit TBackupDataRules(const ProgramState& state);

    // The data folder followed by the current local time as "yyyymmdd hhnnss/".
    static QString DefaultDestination(const QString& dataFolder);

    // Takes the edit's text as the destination; false when it names the data folder in use.
    bool AcceptDestination(const QString& editText);

    // The bytes the backup needs on the destination and what the destination has free.
    void ComputeSizes();
    // The same with a given allocation unit and free space (the destination's, in the wizard).
    void ComputeSizes(const DiskSpace& space);

    // The questions before the copy, asked over `owner` (see ConfirmCopyStart).
    CopyStart ConfirmBackup(QWidget* owner) const;

    // The three copy steps in their order; the results go to Results.
    void Backup();
    void CopyBooks();
    void CopyPrintData();
    void CopyOtherFiles();

    QString SourceFolder;
    QString DestFolder;
    ResultGroups Results;

private:
    // No link below the data folder or the destination is followed.
    CopyOptions copyOptions() const;
    // The folder name a book gets in the backup: its display name, or its folder name when
    // the display name cannot name a folder.
    QString bookSource(std::size_t book) const;
    void add(std::size_t group, const QString& text, int code);

    const ProgramState& state_;
    CopyOptions options_;
};
