#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

// The lock that lets one copy of the program run per user: a lock file in the user's runtime
// folder, held for the life of the object. A lock left behind by a copy that died is taken
// over; a live copy's lock never goes stale.
class InstanceLock {
public:
    enum class Result { Acquired, HeldByOther, Failed };

    explicit InstanceLock(const QString& name);
    Result tryLock();

private:
    QLockFile file_;
};

// The channel through which a second start asks the running copy to come forward: a local
// socket in the runtime folder, named after the instance.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    InstanceChannel(const QString& name, QObject* parent = nullptr);

    // Starts listening; false when the socket cannot be made.
    bool listen();

    // Asks the copy listening under `name` to come forward; false when none answers.
    static bool requestActivation(const QString& name, int timeoutMs = 2000);

signals:
    void activationRequested();

private:
    void acceptConnection();

    QString path_;
    QLocalServer server_;
};

// The file or socket of `name` in the user's runtime folder.
QString instancePath(const QString& name, const QString& suffix);
