#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;

// Messages between a window of one program and another program of the same user, the way
// desktop programs find each other's windows and post them numbered messages with a block of
// data: the window listens on a local socket in the user's runtime folder, named after it, for
// as long as it takes messages. Finding the window is connecting to it. Only the user who owns
// the runtime folder can connect.
class LocalMessageWindow : public QObject {
    Q_OBJECT
public:
    // The largest block of data a message may carry; a longer one drops the connection, so a
    // peer can never make the window allocate more.
    static constexpr quint32 MaxDataSize = 64 * 1024;

    explicit LocalMessageWindow(const QString& name, QObject* parent = nullptr);
    ~LocalMessageWindow() override;

    // Starts taking messages; false when another live window already has the name or the
    // socket cannot be made.
    bool listen();
    void close();
    bool isListening() const { return server_.isListening(); }

    // Whether a window listens under Name.
    static bool exists(const QString& name, int timeoutMs = 1000);
    // Sends Message with Data to the window listening under Name; false when none takes it.
    static bool send(const QString& name, quint32 message, const QByteArray& data = {},
                     int timeoutMs = 2000);

signals:
    void messageReceived(quint32 message, const QByteArray& data);

private:
    void acceptConnections();
    void readMessages(QLocalSocket& socket);

    QString path_;
    QLocalServer server_;
};
