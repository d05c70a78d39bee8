#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

// A CUPS scheduler of a test process's own: the system's cupsd in the foreground, with its
// configuration, spool, logs and socket in the folder that keepTestsOffSystemPrinters named
// for the process (CUPS_SERVER and CUPS_SERVERROOT), and one queue with a Japanese name, the
// scheduler's default, that writes each job's document to a file of that folder (or refuses
// every job, as a queue an administrator closed does). Nothing of
// the machine's own CUPS configuration is read or written. It stops when the object goes, and
// with the test process when that dies.
class PrivateCupsScheduler {
public:
    static constexpr const char* QueueName = "試験用プリンター";

    enum class QueueState { Accepting, Refusing };

    // Nothing where it cannot start, with `why` saying why.
    static std::unique_ptr<PrivateCupsScheduler> start(QString& why,
                                                       QueueState state = QueueState::Accepting);
    ~PrivateCupsScheduler();
    PrivateCupsScheduler(const PrivateCupsScheduler&) = delete;
    PrivateCupsScheduler& operator=(const PrivateCupsScheduler&) = delete;

    // The message of a print the refusing queue turned away: the queue named before `failed`,
    // what could not be printed.
    static QString refusal(const char* failed) {
        return QString::fromUtf8("プリンター「%1」が印刷を受け付けませんでした  \r\n%2")
            .arg(QString::fromUtf8(QueueName), QString::fromUtf8(failed));
    }

    // The jobs the queue was handed, in order, each as "number: title".
    QStringList receivedJobs() const;
    // Waits until `count` jobs have been completed in all; the file that holds the document of
    // the last one (the next job overwrites it), or nothing when they do not complete in time.
    std::optional<QString>
    waitForCompletedJobs(int count,
                         std::chrono::milliseconds limit = std::chrono::seconds(30)) const;

private:
    explicit PrivateCupsScheduler(QString folder) : folder_(std::move(folder)) {}
    bool launch(QString& why, QueueState state);
    QString logText() const;

    QString folder_;
    QProcess cupsd_;
};
