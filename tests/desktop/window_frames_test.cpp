// The windows that keep their place, on a desktop with a window manager (openbox on a private
// Xvfb): opened and closed five times each finds the frame it was closed at, inside the screen.
// The window manager frames a window only once it is shown, and a maximised window gets a
// thinner frame than a normal one, so these faults show only here, never offscreen.

#include "common/app/window_place.h"
#include "platform/ini_file.h"
#include "printdialogs/senders/sender_form.h"
#include "printeditors/core/editor_profiles.h"
#include "printeditors/windows/editor_window.h"
#include "tests/desktop/desktop_fixture.h"
#include "tests/printeditors/windows/quiet_editor.h"
#include "tests/shell/addresslist/placed_windows.h"
#include "tests/support/private_desktop.h"

#include <QScreen>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace {

constexpr int Rounds = 5;

// As X11 geometries are written: 960x572+160+226.
std::string text(const QRect& frame) {
    return QStringLiteral("%1x%2%3%4%5%6")
        .arg(frame.width())
        .arg(frame.height())
        .arg(frame.x() < 0 ? "" : "+")
        .arg(frame.x())
        .arg(frame.y() < 0 ? "" : "+")
        .arg(frame.y())
        .toStdString();
}

QRect workArea() {
    return QApplication::primaryScreen()->availableGeometry();
}

class DesktopWindows : public DesktopFixture {
protected:
    // Each round's frame equals the first, which lies inside the screen's work area.
    static void expectOneFrame(const std::vector<QRect>& frames, const std::string& what) {
        ASSERT_FALSE(frames.empty()) << what;
        ASSERT_FALSE(frames.front().isEmpty()) << what << " did not show";
        EXPECT_TRUE(workArea().contains(frames.front())) << what << " at " << text(frames.front());
        for (std::size_t round = 1; round < frames.size(); ++round)
            EXPECT_EQ(text(frames[round]), text(frames.front()))
                << what << ", opened " << round + 1 << " times";
    }

    static std::vector<QRect> framesOf(const std::function<QRect()>& openAndClose) {
        std::vector<QRect> frames;
        for (int round = 0; round < Rounds; ++round)
            frames.push_back(openAndClose());
        return frames;
    }

    static std::array<int, 4> storedPlace(std::string_view section) {
        const IniFile ini(programSettingsFile());
        return {ini.ReadInteger(section, "Left", -1), ini.ReadInteger(section, "Top", -1),
                ini.ReadInteger(section, "Width", -1), ini.ReadInteger(section, "Height", -1)};
    }

    static QRect closeEditor(TEditorWindow& editor, QRect frame) {
        editor.close();
        QApplication::processEvents();
        return frame;
    }

    // Waits until the window manager has maximised the editor over the work area.
    static bool waitUntilMaximised(const TEditorWindow& editor) {
        return QTest::qWaitFor(
            [&] { return editor.isMaximized() && drawnFrame(editor) == workArea(); },
            FramedLimitMs);
    }
};

} // namespace

TEST_F(DesktopWindows, TheAddressBookWindowStartsAtTheFrameItWasClosedAt) {
    const std::vector<QRect> frames = framesOf([this] {
        window = std::make_unique<TAddressList>(*book);
        AddressList = window.get();
        window->show();
        const QRect frame = settledFrame(*window);
        window->close();
        window.reset();
        AddressList = nullptr;
        return frame;
    });
    expectOneFrame(frames, "ADRS LIST");
}

// The windows of the address book in two groups, so that each test stays well inside its time.
struct WindowGroup {
    const char* name;
    std::size_t first;
    std::size_t end;
};

class DesktopWindowsOfTheBook : public DesktopWindows,
                                public testing::WithParamInterface<WindowGroup> {};

TEST_P(DesktopWindowsOfTheBook, OpenAgainAtTheirFrames) {
    openListWithRecords();
    settledFrame(*window);
    std::vector<PlacedWindow> windows = placedWindows();
    // The sender list, which the editors open centred on themselves.
    windows.push_back({"SENDER", [](TAddressList& list) {
                           TSenderForm form(&list);
                           placeCentredOnOwner(form, &list);
                           form.show();
                           const QRect frame = settledFrame(form);
                           form.close();
                           return frame;
                       }});
    ASSERT_LE(GetParam().end, windows.size());
    for (std::size_t index = GetParam().first; index < GetParam().end; ++index) {
        const PlacedWindow& placed = windows[index];
        expectOneFrame(framesOf([&] { return placed.openAndClose(*window); }), placed.section);
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, DesktopWindowsOfTheBook,
                         testing::Values(WindowGroup{"RecordEditorCopyAndExports", 0, 4},
                                         WindowGroup{"ListPrintImportAndSenders", 4, 8}),
                         [](const testing::TestParamInfo<WindowGroup>& info) {
                             return std::string(info.param.name);
                         });

// Each print editor normal, then closed maximised, which keeps its normal frame; one kind per
// test.
class DesktopPrintEditor : public DesktopWindows,
                           public testing::WithParamInterface<TPrintDataKind> {};

TEST_P(DesktopPrintEditor, OpensAgainAtItsNormalFrameAlsoWhenClosedMaximised) {
    openListWithRecords();
    settledFrame(*window);
    const TPrintDataKind kind = GetParam();
    const std::string section(editorProfile(kind).section);
    expectOneFrame(framesOf([&] {
                       TEditorWindow& editor = OpenEditorQuietly(kind, window.get());
                       return closeEditor(editor, settledFrame(editor));
                   }),
                   section);

    TEditorWindow& first = OpenEditorQuietly(kind, window.get());
    const QRect normal = settledFrame(first);
    ASSERT_TRUE(setMaximisedByWindowManager(first.winId(), true));
    ASSERT_TRUE(waitUntilMaximised(first)) << section;
    closeEditor(first, normal);
    const std::array<int, 4> place = storedPlace(section);
    for (int round = 1; round <= Rounds; ++round) {
        TEditorWindow& editor = OpenEditorQuietly(kind, window.get());
        EXPECT_TRUE(waitUntilMaximised(editor)) << section << ", round " << round;
        closeEditor(editor, {});
        EXPECT_EQ(storedPlace(section), place) << section << ", closed maximised " << round;
    }
    TEditorWindow& last = OpenEditorQuietly(kind, window.get());
    waitUntilMaximised(last);
    ASSERT_TRUE(setMaximisedByWindowManager(last.winId(), false));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !last.isMaximized() && drawnFrame(last) != workArea(); }, FramedLimitMs));
    EXPECT_EQ(text(settledFrame(last)), text(normal)) << section << " made normal again";
    closeEditor(last, {});
}

INSTANTIATE_TEST_SUITE_P(Kinds, DesktopPrintEditor,
                         testing::Values(TPrintDataKind::AddressLayout, TPrintDataKind::LabelSheet,
                                         TPrintDataKind::BusinessCard, TPrintDataKind::Design),
                         [](const testing::TestParamInfo<TPrintDataKind>& info) {
                             const std::string_view section = editorProfile(info.param).section;
                             return std::string(section.begin(), section.end());
                         });
