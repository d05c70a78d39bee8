#pragma once

#include "phonesearch/search_jobs.h"

#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>
#include <memory>
#include <vector>

// What the search window does when a job of its worker ends. Each runs on the GUI thread while
// the worker waits for it, so the window may read every output of the job.
class SearchThreadOwner {
public:
    virtual ~SearchThreadOwner() = default;
    virtual void SearchCompleted() = 0;
    virtual void ExportCompleted() = 0;
    virtual void CountCompleted() = 0;
};

// The one worker thread of the program, owned by the search window for its life. The window
// writes a job's inputs, calls Start and then Wake; the worker runs the job (SearchJobs), hands
// its end to the window on the GUI thread and waits, without spinning, for the next request.
// Destroying the worker ends it: a job still running is stopped at the library's next progress
// call, and a completion the window has not taken yet is dropped, so shutdown never waits on a
// window that is gone.
class TSearchThread : public QThread {
    Q_OBJECT
public:
    // Takes a reference on the search library in exeFolder (ending with "/"); without the
    // library every job ends with 103.
    explicit TSearchThread(const QString& exeFolder, QObject* parent = nullptr);
    ~TSearchThread() override;

    void SetOwnerWindow(SearchThreadOwner* window) { owner_ = window; }
    void SetConditions(const std::vector<TAreaSearchCondition>& conditions) {
        jobs_.SetConditions(conditions);
    }
    void SetMode(std::int32_t mode) { jobs_.SetMode(mode); }
    void SetDirection(std::int32_t direction) { jobs_.SetDirection(direction); }
    void SetExportFile(std::int32_t appendFlag, const QString& fileName, bool headerFlag);
    void SetExportItems(const std::vector<TExportItemEntry>& items) { jobs_.SetExportItems(items); }
    void SetExportLineFormat(std::shared_ptr<const ExportLineFormat> format) {
        jobs_.SetExportLineFormat(std::move(format));
    }

    // Arms a job; Wake then hands it to the worker.
    void Start();
    void Wake();
    // The stop button: the running job ends at the library's next progress call.
    static void Abort() { AbortSearchJob(); }
    void CloseExportFile() { jobs_.CloseExportFile(); }

    // The item at index of the page shown; outside the page "検索結果の取得に失敗しました".
    const TAreaSearchItem& GetResultItem(std::int32_t index) const;

    // Read after a job, in its completion or later.
    std::int32_t Result() const { return jobs_.Result(); }
    std::int32_t Found() const { return jobs_.Found(); }
    std::int32_t PageNumber() const { return jobs_.PageNumber(); }
    bool IsFirstPage() const { return jobs_.IsFirstPage(); }
    bool IsLastPage() const { return jobs_.IsLastPage(); }
    std::int32_t Direction() const { return jobs_.Direction(); }
    std::int32_t Mode() const { return jobs_.Mode(); }
    std::int32_t ExportedRows() const { return jobs_.ExportedRows(); }

protected:
    void run() override;

private:
    void HandOverCompletion();
    void DeliverCompletion();

    SearchJobs jobs_;
    SearchThreadOwner* owner_ = nullptr;
    QMutex mutex_;
    QWaitCondition signal_;
    bool requestPending_ = false;
    bool completionPending_ = false;
    bool terminating_ = false;
};
