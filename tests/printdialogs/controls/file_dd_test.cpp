/*
 * Tests TFileDD as a drop target on a plain window. Target builds the window, attaches the TFileDD
 * and records what OnDropFiles is given. Its enter and drop send synthetic drag events straight to
 * the window and report the effect accepted, or nullopt when the event was refused. The tests
 * check that local files come before text, that other data is refused, and that nothing is taken
 * after RevokeTarget.
 */
#include "printdialogs/controls/file_dd.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The count of OnDropFiles calls and the arguments of the last one.
struct Dropped {
    int calls = 0;
    QStringList files;
    QString text;
    DropKeyState keys{};
};

// A window with a drop target that records what it is given.
struct Target {
    Target() {
        // The handler keeps the file list and key state and leaves the effect and the point
        // untouched.
        dd->OnDropFiles = [this](const QStringList& files, DropKeyState keys, Qt::DropAction&,
                                 const QPoint&) {
            ++dropped.calls;
            dropped.files = files;
            dropped.keys = keys;
        };
    }
    QWidget window;
    // Declared after window, so the window exists when this is built; the window, as its Qt
    // parent, deletes it.
    TFileDD* dd = new TFileDD(&window);
    Dropped dropped;

    // The effect the enter answered, or nothing when it was refused.
    std::optional<Qt::DropAction> enter(const QMimeData& data) {
        QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        // Starting from ignored makes isAccepted tell only whether the target accepted the event.
        event.ignore();
        QApplication::sendEvent(&window, &event);
        return event.isAccepted() ? std::optional(event.dropAction()) : std::nullopt;
    }
    std::optional<Qt::DropAction> drop(const QMimeData& data) {
        // The drop carries Shift, and the enter carries no modifier, so the recorded keys show
        // which event they came from.
        QDropEvent event(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                         Qt::ShiftModifier);
        event.ignore();
        QApplication::sendEvent(&window, &event);
        return event.isAccepted() ? std::optional(event.dropAction()) : std::nullopt;
    }
};

// The caller owns the returned object; the tests hold it in a unique_ptr.
QMimeData* filesData(const QStringList& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

TEST(FileDD, FilesFirstThenTextElseRefused) {
    Target target;
    std::unique_ptr<QMimeData> files(filesData({"/tmp/a.jpg"}));
    files->setText("also text");
    // Data with both local files and text is accepted as a copy.
    EXPECT_EQ(target.enter(*files), Qt::CopyAction);
    QMimeData text;
    text.setText("  見本\r\n");
    EXPECT_EQ(target.enter(text), Qt::CopyAction);
    QMimeData neither;
    neither.setData("application/x-other", "x");
    // Data with no files and no text is refused on enter and on drop alike.
    EXPECT_EQ(target.enter(neither), std::nullopt);
    EXPECT_EQ(target.drop(neither), std::nullopt);
    // A web address is no file, but it comes as text.
    QMimeData web;
    web.setUrls({QUrl("https://example.jp/a.jpg")});
    EXPECT_EQ(target.enter(web), Qt::CopyAction);
    // Entering never calls the drop handler.
    EXPECT_EQ(target.dropped.calls, 0);
}

TEST(FileDD, ADropDeliversTheNamesInOrderOrTheTrimmedText) {
    Target target;
    std::unique_ptr<QMimeData> three(filesData({"/tmp/c.bmp", "/tmp/a.jpg", "/tmp/b.jpeg"}));
    target.enter(*three);
    EXPECT_EQ(target.drop(*three), Qt::CopyAction);
    EXPECT_EQ(target.dropped.calls, 1);
    // The names arrive in the order they were dragged, not sorted.
    EXPECT_EQ(target.dropped.files, QStringList({"/tmp/c.bmp", "/tmp/a.jpg", "/tmp/b.jpeg"}));
    EXPECT_EQ(target.dropped.keys.modifiers, Qt::ShiftModifier);

    QString received;
    target.dd->OnDropText = [&](const QString& text, DropKeyState, Qt::DropAction& effect,
                                const QPoint&) {
        received = text;
        // The effect the handler sets is the one the drop answers.
        effect = Qt::IgnoreAction;
    };
    QMimeData text;
    text.setText("\t 見本 テキスト\r\n");
    target.enter(text);
    EXPECT_EQ(target.drop(text), Qt::IgnoreAction);
    // The tab, the spaces and the CR LF at the ends are trimmed, and the inner space is kept.
    EXPECT_EQ(received, QStringLiteral("見本 テキスト"));

    // After the registration ends nothing is taken.
    target.dd->RevokeTarget();
    // Revoking also clears acceptDrops on the window.
    EXPECT_FALSE(target.window.acceptDrops());
    EXPECT_EQ(target.enter(*three), std::nullopt);
    EXPECT_EQ(target.dropped.calls, 1);
}

} // namespace
