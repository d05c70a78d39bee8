#include "phonesearch/search_thread.h"

#include "base/exceptions.h"
#include "common/app/application.h"
#include "phonesearch/search_library.h"

#include <QFile>
#include <QMutexLocker>

TSearchThread::TSearchThread(const QString& exeFolder, QObject* parent) : QThread(parent) {
    LoadSearchLibrary(exeFolder);
}

TSearchThread::~TSearchThread() {
    {
        const QMutexLocker lock(&mutex_);
        terminating_ = true;
        signal_.wakeAll();
    }
    // The window refuses to close while a job runs; at shutdown a job may still run all the
    // same, and it ends at the library's next progress call.
    AbortSearchJob();
    wait();
    jobs_.CloseExportFile();
    UnloadSearchLibrary();
}

void TSearchThread::SetExportFile(std::int32_t appendFlag, const QString& fileName,
                                  bool headerFlag) {
    jobs_.SetExportFile(appendFlag, QFile::encodeName(fileName).toStdString(), headerFlag);
}

void TSearchThread::Start() {
    jobs_.Start();
    const QMutexLocker lock(&mutex_);
    requestPending_ = true;
}

void TSearchThread::Wake() {
    if (!isRunning()) {
        start();
        return;
    }
    const QMutexLocker lock(&mutex_);
    signal_.wakeAll();
}

const TAreaSearchItem& TSearchThread::GetResultItem(std::int32_t index) const {
    const TAreaSearchItem* item = jobs_.ResultItem(index);
    if (!item)
        throw Exception(QString::fromUtf8("検索結果の取得に失敗しました"));
    return *item;
}

void TSearchThread::run() {
    for (;;) {
        {
            QMutexLocker lock(&mutex_);
            while (!requestPending_ && !terminating_)
                signal_.wait(&mutex_);
            if (terminating_)
                return;
            requestPending_ = false;
        }
        jobs_.Run();
        HandOverCompletion();
    }
}

// The completion runs on the GUI thread while the worker waits here; termination releases the
// wait, and the call, if still queued, goes with this object.
void TSearchThread::HandOverCompletion() {
    {
        const QMutexLocker lock(&mutex_);
        if (terminating_)
            return;
        completionPending_ = true;
    }
    QMetaObject::invokeMethod(
        this, [this] { DeliverCompletion(); }, Qt::QueuedConnection);
    QMutexLocker lock(&mutex_);
    while (completionPending_ && !terminating_)
        signal_.wait(&mutex_);
    completionPending_ = false;
}

void TSearchThread::DeliverCompletion() {
    {
        const QMutexLocker lock(&mutex_);
        if (!completionPending_ || terminating_)
            return;
    }
    if (owner_) {
        TZelmotApplication::RunReporting([this] {
            switch (jobs_.Mode()) {
            case SearchMode::Export:
                owner_->ExportCompleted();
                break;
            case SearchMode::Count:
                owner_->CountCompleted();
                break;
            default:
                owner_->SearchCompleted();
                break;
            }
        });
    }
    const QMutexLocker lock(&mutex_);
    completionPending_ = false;
    signal_.wakeAll();
}
