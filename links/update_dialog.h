#pragma once

#include <QObject>
#include <QString>

// The update-check form, used without being shown. This build has no update server to reach:
// CanConnect always answers False with its message, so no later step is ever reached.
class TUpdateDialog : public QObject {
public:
    explicit TUpdateDialog(QObject* owner = nullptr) : QObject(owner) {}

    // The steps, called in this order, each ending the sequence when it answers False.
    bool CanConnect();
    bool CheckUpdate();
    bool FindUpdates();
    bool DownloadUpdates();
    // 0 started, 1 failed, 9 cancelled by the user.
    int RunUpdater();

    QString MessageText;
    int ErrorCode = 0;
    bool NeedsRestart = false;
};
