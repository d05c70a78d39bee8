/*
 * Tests drive a TSearchThread worker against a scripted search library by setting mode, direction
 * and conditions, then calling Start and Wake, and watch what the owner window is told.
 * RecordingOwner snapshots the worker's Result and Found at each completion and notes whether the
 * call ran on the GUI thread. Completions reach the GUI thread as events, so every wait pumps the
 * Qt event loop until a count is reached or a timeout passes. DroppedCompletions swallows those
 * hand-over events to model a completion the GUI never takes. The cases cover paging, chaining a
 * job from a completion, stopping, index checks, a throwing completion, destruction in each state
 * and a missing library.
 */
#include "base/exceptions.h"
#include "phonesearch/search_library.h"
#include "phonesearch/search_thread.h"
#include "tests/phonesearch/scripted_library.h"
#include "tests/support/message_box_recorder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The window's side: records each completion with what it read of the worker then.
class RecordingOwner : public SearchThreadOwner {
public:
    // The owner holds a reference to the fixture's pointer rather than a copy, so each record
    // reads whichever worker is current, including one rebuilt mid-test.
    explicit RecordingOwner(TSearchThread*& worker) : worker_(worker) {}

    void SearchCompleted() override { record("search"); }
    void ExportCompleted() override { record("export"); }
    void CountCompleted() override { record("count"); }

    // One completion as seen at the moment of the callback. Later jobs change the worker's Result
    // and Found, so the values are copied here.
    struct Completion {
        std::string kind;
        std::int32_t result;
        std::int32_t found;
        bool onGuiThread;
    };
    std::vector<Completion> completions;
    // When set, the next completion throws after it has been recorded. std::exchange clears the
    // flag first, so only one completion fails.
    bool throwOnce = false;
    // One-shot hook run after recording. It is exchanged to null before it runs, so a job it
    // starts does not run it again on its own completion.
    std::function<void()> afterRecord;

private:
    // The entry is pushed before any throw, so waitForCompletions also counts a completion that
    // failed.
    void record(const char* kind) {
        completions.push_back({kind, worker_->Result(), worker_->Found(),
                               QThread::currentThread() == QCoreApplication::instance()->thread()});
        if (std::exchange(throwOnce, false))
            throw Exception(QStringLiteral("completion failed"));
        if (afterRecord)
            std::exchange(afterRecord, nullptr)();
    }
    TSearchThread*& worker_;
};

// Drops what the worker hands over to the GUI thread, counting it.
class DroppedCompletions : public QObject {
public:
    explicit DroppedCompletions(QObject& worker) : worker_(worker) {
        worker.installEventFilter(this);
    }
    // Processes events until one hand-over came (30 seconds at most: only a hang takes that).
    bool waitForOne() {
        QElapsedTimer timer;
        timer.start();
        // Polls in 10 ms slices, so the loop ends soon after the first hand-over.
        while (count_ == 0 && timer.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return count_ > 0;
    }

protected:
    // Only MetaCall events aimed at the worker are counted and stopped: returning true keeps them
    // from being delivered. Every other event passes through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &worker_ || event->type() != QEvent::MetaCall)
            return false;
        ++count_;
        return true;
    }

private:
    QObject& worker_;
    int count_ = 0;
};

class SearchThreadTest : public testing::Test {
protected:
    void SetUp() override {
        // Each test gets a fresh worker with the recording owner attached. The scripted library is
        // reset after the worker has been built.
        worker = new TSearchThread(scriptedLibraryFolder());
        worker->SetOwnerWindow(&owner);
        ScriptedLibrary::reset();
    }
    // Tests that destroy the worker themselves set the pointer to null, so this delete then does
    // nothing.
    void TearDown() override { delete worker; }

    // Mode and direction must be set before Start, and Wake lets the waiting worker take the job.
    void startSearch(std::int32_t direction) {
        worker->SetMode(SearchMode::Search);
        worker->SetDirection(direction);
        worker->Start();
        worker->Wake();
    }
    // Processes events until the worker has reported `count` completions (5 seconds at most).
    bool waitForCompletions(std::size_t count) {
        QElapsedTimer timer;
        timer.start();
        // A completion that fails to arrive within 5 seconds makes the wait return false instead
        // of hanging the test.
        while (owner.completions.size() < count && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return owner.completions.size() >= count;
    }

    // Milliseconds the destruction took.
    qint64 destroyWorker() {
        QElapsedTimer timer;
        timer.start();
        delete worker;
        // Nulling the pointer keeps TearDown from deleting it twice.
        worker = nullptr;
        return timer.elapsed();
    }

    TSearchThread* worker = nullptr;
    // worker is declared first, so the reference bound here refers to an initialised member.
    RecordingOwner owner{worker};
    MessageBoxRecorder boxes;
};

} // namespace

TEST_F(SearchThreadTest, JobsEndWithTheirCompletionOnTheGuiThread) {
    // With a page of 20, the first page holds A's 5 hits and B's first 15, so item 19 is B-15. The
    // next page holds B's other 15 and is the last page. A count covers all 5+30 = 35.
    const ScriptedRegion region("jobs", "area A hits=5\narea B hits=30\n");
    worker->SetConditions(region.conditions({"A", "B"}));
    startSearch(SearchDirection::New);
    ASSERT_TRUE(waitForCompletions(1));
    EXPECT_EQ(owner.completions[0].kind, "search");
    EXPECT_EQ(owner.completions[0].result, 0);
    EXPECT_EQ(owner.completions[0].found, 20);
    EXPECT_TRUE(owner.completions[0].onGuiThread);
    EXPECT_EQ(std::string(worker->GetResultItem(19).DisplayName), "B-15");

    startSearch(SearchDirection::Next);
    ASSERT_TRUE(waitForCompletions(2));
    EXPECT_EQ(worker->PageNumber(), 2);
    EXPECT_EQ(owner.completions[1].found, 15);
    EXPECT_TRUE(worker->IsLastPage());

    worker->SetMode(SearchMode::Count);
    worker->Start();
    worker->Wake();
    ASSERT_TRUE(waitForCompletions(3));
    EXPECT_EQ(owner.completions[2].kind, "count");
    EXPECT_EQ(owner.completions[2].found, 35);
}

TEST_F(SearchThreadTest, AJobArmedInsideACompletionRunsAfterIt) {
    const ScriptedRegion region("chained", "area A hits=50\n");
    worker->SetConditions(region.conditions({"A"}));
    // The window may start the next page from the completion; the worker takes it only after
    // the completion has returned.
    owner.afterRecord = [this] {
        const int areaCalls = ScriptedLibrary::calls("quarni_area");
        startSearch(SearchDirection::Next);
        EXPECT_EQ(worker->PageNumber(), 1);
        EXPECT_EQ(ScriptedLibrary::calls("quarni_area"), areaCalls)
            << "the worker searched while the completion ran";
    };
    startSearch(SearchDirection::New);
    // Two completions: the first page of 20, then the chained Next page, which starts at A-21.
    ASSERT_TRUE(waitForCompletions(2));
    EXPECT_EQ(owner.completions[0].found, 20);
    EXPECT_EQ(worker->PageNumber(), 2);
    EXPECT_EQ(std::string(worker->GetResultItem(0).DisplayName), "A-21");
}

TEST_F(SearchThreadTest, TheStopButtonEndsARunningPage) {
    // The script makes the library pause partway through the page, so Abort arrives while the job
    // is running.
    const ScriptedRegion region("stop", "area A hits=50\npause 1 6\n");
    worker->SetConditions(region.conditions({"A"}));
    startSearch(SearchDirection::New);
    ASSERT_TRUE(ScriptedLibrary::waitUntilPaused());
    // Abort is static and ends the page under way. The completion still comes, with the stopped
    // result and the 6 hits gathered before the stop.
    TSearchThread::Abort();
    ASSERT_TRUE(waitForCompletions(1));
    EXPECT_EQ(owner.completions[0].result, QuarniStoppedByCallback);
    EXPECT_EQ(owner.completions[0].found, 6);
}

TEST_F(SearchThreadTest, AnItemOutsideThePageIsRefused) {
    const ScriptedRegion region("outside", "area A hits=3\n");
    worker->SetConditions(region.conditions({"A"}));
    startSearch(SearchDirection::New);
    ASSERT_TRUE(waitForCompletions(1));
    EXPECT_EQ(std::string(worker->GetResultItem(2).DisplayName), "A-3");
    // Only 0 to 2 are valid for a 3-hit page. Indexes below zero, at the hit count, or at the page
    // size each throw Exception.
    for (std::int32_t index : {-1, 3, 20}) {
        try {
            worker->GetResultItem(index);
            ADD_FAILURE() << index;
        } catch (const Exception& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8("検索結果の取得に失敗しました"));
        }
    }
}

TEST_F(SearchThreadTest, AFailingCompletionIsReportedAndTheWorkerGoesOn) {
    const ScriptedRegion region("throwing", "area A hits=3\n");
    worker->SetConditions(region.conditions({"A"}));
    // The exception from the first completion must not escape. It shows as one message box with
    // its text, and a later job still completes normally.
    owner.throwOnce = true;
    startSearch(SearchDirection::New);
    ASSERT_TRUE(waitForCompletions(1));
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text, "completion failed");
    startSearch(SearchDirection::New);
    ASSERT_TRUE(waitForCompletions(2));
    EXPECT_EQ(owner.completions[1].found, 3);
}

TEST_F(SearchThreadTest, DestroyingTheWorkerReleasesACompletionNotYetTaken) {
    const ScriptedRegion region("shutdown", "area A hits=3\n");
    worker->SetConditions(region.conditions({"A"}));
    // The job ends at once; the GUI thread drops its completion, as one that never comes to it,
    // and the worker waits for it.
    DroppedCompletions dropped(*worker);
    startSearch(SearchDirection::New);
    ASSERT_TRUE(dropped.waitForOne()) << "the worker handed no completion over";
    // Destruction must still end within 2 seconds, and pumping events afterwards must deliver no
    // completion.
    EXPECT_LT(destroyWorker(), 2000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(owner.completions.empty());
}

TEST_F(SearchThreadTest, DestroyingTheWorkerStopsARunningJob) {
    const ScriptedRegion region("running", "area A hits=50\npause 1 2\n");
    worker->SetConditions(region.conditions({"A"}));
    // Destroying the worker while the library is paused mid-page must stop the job within 2
    // seconds, send no completion and leave no library holder behind.
    startSearch(SearchDirection::New);
    ASSERT_TRUE(ScriptedLibrary::waitUntilPaused());
    EXPECT_LT(destroyWorker(), 2000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(owner.completions.empty());
    EXPECT_EQ(SearchLibraryHolders(), 0);
}

TEST_F(SearchThreadTest, AnIdleWorkerEndsAtOnce) {
    QElapsedTimer timer;
    timer.start();
    // The time limit covers two destructions: one of a worker that was never woken, and one of a
    // worker idle after a finished job.
    delete worker; // never woken
    worker = new TSearchThread(scriptedLibraryFolder());
    worker->SetOwnerWindow(&owner);
    const ScriptedRegion region("idle", "area A hits=1\n");
    worker->SetConditions(region.conditions({"A"}));
    startSearch(SearchDirection::New);
    ASSERT_TRUE(waitForCompletions(1));
    delete worker; // idle, waiting for the next request
    worker = nullptr;
    EXPECT_LT(timer.elapsed(), 2000);
}

TEST(SearchThreadWithoutLibrary, EveryJobEndsWith103) {
    MessageBoxRecorder boxes;
    // A folder with no library: building the worker shows exactly one message box.
    TSearchThread* worker = new TSearchThread(QStringLiteral("/nonexistent/"));
    // The owner refers to this local pointer, so it sees the worker until the worker is deleted.
    RecordingOwner owner(worker);
    worker->SetOwnerWindow(&owner);
    EXPECT_EQ(boxes.requests.size(), 1u);
    const ScriptedRegion region("unloaded", "area A hits=3\n");
    worker->SetConditions(region.conditions({"A"}));
    worker->SetMode(SearchMode::Search);
    worker->SetDirection(SearchDirection::New);
    worker->Start();
    worker->Wake();
    QElapsedTimer timer;
    timer.start();
    while (owner.completions.empty() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(owner.completions.size(), 1u);
    // Without a library, the job still completes, with result 103 instead of a search result.
    EXPECT_EQ(owner.completions[0].result, 103);
    delete worker;
    EXPECT_EQ(SearchLibraryHolders(), 0);
}
