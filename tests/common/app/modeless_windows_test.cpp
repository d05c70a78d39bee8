#include "common/app/modeless_windows.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// A modeless window that refuses to close while it has unsaved changes.
class EditorWindow : public QWidget {
public:
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent* event) override { event->setAccepted(!refuseClose); }
};

class ModelessWindows : public testing::Test {
protected:
    void TearDown() override { destroyModelessWindows(); }

    // Lets Qt carry out the deletions it deferred.
    static void deliverDeferredDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST_F(ModelessWindows, ShowCreatesTheWindowOnceAndRaisesItAfterwards) {
    int created = 0;
    const auto create = [&created] {
        ++created;
        return new EditorWindow;
    };
    EditorWindow* first = showModelessWindow<EditorWindow>("DataInquiry", create);
    first->hide();
    EditorWindow* second = showModelessWindow<EditorWindow>("DataInquiry", create);
    EXPECT_EQ(first, second);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(findModelessWindow("DataInquiry"), second);
    EXPECT_EQ(findModelessWindow<EditorWindow>("AddressCopy"), nullptr);
}

// The name is free as soon as the window has closed, before Qt has deleted it; afterwards the
// window is gone and a new one can be made.
TEST_F(ModelessWindows, AClosedWindowIsGoneAtOnceAndDeletedLater) {
    EditorWindow* window =
        showModelessWindow<EditorWindow>("DataInquiry", [] { return new EditorWindow; });
    const QPointer<QWidget> watch(window);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(findModelessWindow("DataInquiry"), nullptr);
    deliverDeferredDeletes();
    EXPECT_TRUE(watch.isNull());
    EXPECT_NE(showModelessWindow<EditorWindow>("DataInquiry", [] { return new EditorWindow; }),
              nullptr);
}

// A window that refuses stops the round and keeps the windows after it open.
TEST_F(ModelessWindows, CloseInOrderStopsAtTheFirstRefusal) {
    auto* search = new EditorWindow;
    auto* editor = new EditorWindow;
    auto* copy = new EditorWindow;
    registerModelessWindow("NameAdrsSearch", search);
    registerModelessWindow("DataInquiry", editor);
    registerModelessWindow("AddressCopy", copy);
    editor->refuseClose = true;
    const QStringList order{"NameAdrsSearch", "DataInquiry", "MarkExport", "AddressCopy"};

    EXPECT_FALSE(closeModelessWindows(order));
    EXPECT_EQ(findModelessWindow("NameAdrsSearch"), nullptr);
    EXPECT_EQ(findModelessWindow("DataInquiry"), editor);
    EXPECT_EQ(findModelessWindow("AddressCopy"), copy);

    editor->refuseClose = false;
    EXPECT_TRUE(closeModelessWindows(order));
    EXPECT_EQ(findModelessWindow("AddressCopy"), nullptr);
}

TEST_F(ModelessWindows, DestroyDeletesEveryWindowWithoutAsking) {
    auto* editor = new EditorWindow;
    editor->refuseClose = true;
    const QPointer<QWidget> watch(editor);
    registerModelessWindow("DataInquiry", editor);
    destroyModelessWindows();
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(findModelessWindow("DataInquiry"), nullptr);
}
