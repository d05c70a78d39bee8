#pragma once

#include "links/update/update_manifest.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class UpdateHttp;

// The update-check engine: asks the update server for its manifest, finds the files of the
// program folder that are older than the listed ones, downloads them and the updater into the
// update folder, writes the updater's instruction file and starts the updater. It has no
// window; every step blocks the GUI thread until it ends. The connection opened by CheckUpdate
// stays open for FetchNotice and the downloads until CloseConnection or the engine's end.
class TUpdateDialog : public QObject {
public:
    explicit TUpdateDialog(QObject* owner = nullptr);
    ~TUpdateDialog() override;

    // The steps, called in this order, each ending the sequence when it answers False.
    bool CanConnect();
    bool CheckUpdate();
    bool FindUpdates();
    bool DownloadUpdates();
    static constexpr int UpdaterStarted = 0;
    static constexpr int UpdaterFailed = 1;
    static constexpr int UpdaterCancelled = 9;
    // UpdaterStarted, UpdaterFailed or UpdaterCancelled (by the user).
    int RunUpdater();
    bool FetchNotice();
    void CloseConnection();

    // The update folder (SettingsFolder + "update/") and the updater's file in it.
    static QString UpdateFolder();
    static constexpr const char* UpdaterFileName = "Vantorel.exe";

    QString MessageText;
    int ErrorCode = 0;
    bool NeedsRestart = false;
    QString NoticeDate;      // update/info/date of the last manifest
    QStringList NoticeLines; // the fetched notice, in characters the code page holds
    std::vector<TUpdateFileEntry> Entries;

private:
    bool RequestManifest();
    bool failConnection(int code);
    bool entryNeeded(const TUpdateFileEntry& entry) const;
    bool downloadInto(const QString& object, const QString& fileName, std::optional<qint64> size);

    std::unique_ptr<UpdateHttp> http_;
    bool connected_ = false;
    QString dlpath_;
};
