#include "common/app/centred_dialog.h"
#include "common/app/window_helpers.h"
#include "common/app/windows_edition.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

TEST(CenterFormOnOwner, CentresOverTheOwnerInsideTheWorkArea) {
    const QRect workArea(0, 0, 1024, 738);
    struct Case {
        QSize form;
        std::optional<QRect> owner;
        QPoint expected;
    };
    const Case cases[] = {
        {{200, 100}, QRect(100, 100, 400, 300), {200, 200}},
        {{201, 101}, QRect(100, 100, 400, 300), {199, 199}}, // halves truncated
        // Wider than its owner near the left edge: x = 0, not negative.
        {{300, 100}, QRect(10, 100, 100, 300), {0, 200}},
        // Past the right and bottom edges: moved back to end at them.
        {{300, 200}, QRect(900, 650, 100, 80), {724, 538}},
        // No owner: centred in the work area.
        {{200, 100}, std::nullopt, {412, 319}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredFormPosition(c.form, c.owner, workArea), c.expected)
            << c.form.width() << "x" << c.form.height();

    // Without an owner the work area's own offset counts.
    EXPECT_EQ(centredFormPosition({200, 100}, std::nullopt, QRect(50, 30, 400, 300)),
              QPoint(150, 130));
}

TEST(CenterFormOnOwner, MovesTheWidget) {
    QWidget owner;
    owner.setGeometry(100, 100, 400, 300);
    owner.show();
    QWidget form;
    form.resize(200, 100);
    CenterFormOnOwner(&form, &owner);
    const QRect ownerFrame = owner.frameGeometry();
    EXPECT_EQ(form.frameGeometry().center().x(), ownerFrame.center().x());
    EXPECT_EQ(form.frameGeometry().size(), QSize(200, 100));
}

TEST(CenterFormOnOwner, AFormNotShownYetIsCentredAtTheSizeItWillShowWith) {
    QWidget owner;
    owner.setGeometry(100, 100, 600, 400);
    owner.show();
    QDialog form(&owner);
    auto* layout = new QVBoxLayout(&form);
    auto* content = new QWidget(&form);
    content->setMinimumSize(300, 200);
    layout->addWidget(content);
    CenterFormOnOwner(&form, &owner);
    form.show();
    // Halves are truncated, and the window frame is not known before a window's first show.
    const QPoint offset = form.frameGeometry().center() - owner.frameGeometry().center();
    EXPECT_LE(std::abs(offset.x()), 4);
    EXPECT_LE(std::abs(offset.y()), 4);
    EXPECT_GE(form.width(), 300);
}

// A window manager maximises a window a while after it was asked to; a dialog opened in between is
// centred on the maximised window, which covers the work area, not on its normal frame.
TEST(CenterFormOnOwner, AMaximisedOwnerIsCentredOnAsTheWorkAreaItCovers) {
    QWidget owner;
    owner.setGeometry(50, 60, 400, 300);
    owner.setWindowState(Qt::WindowMaximized);
    QWidget form;
    form.resize(200, 100);
    CenterFormOnOwner(&form, &owner);
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    const QPoint offset = form.frameGeometry().center() - area.center();
    EXPECT_LE(offset.manhattanLength(), 1);
}

TEST(WidenForCaption, AWindowIsWideEnoughForItsCaptionAndKeepsAWiderLayout) {
    QDialog narrow;
    auto* layout = new QVBoxLayout(&narrow);
    layout->addWidget(new QWidget(&narrow));
    narrow.setWindowTitle(QStringLiteral("自己復元パスワードの入力"));
    widenForCaption(narrow);
    QFont bold = narrow.font();
    bold.setBold(true);
    EXPECT_GT(narrow.minimumWidth(), QFontMetrics(bold).horizontalAdvance(narrow.windowTitle()) +
                                         3 * QFontMetrics(bold).height());

    QDialog wide;
    auto* content = new QWidget(&wide);
    content->setMinimumWidth(900);
    (new QVBoxLayout(&wide))->addWidget(content);
    wide.setWindowTitle(QStringLiteral("短い"));
    widenForCaption(wide);
    wide.layout()->activate();
    EXPECT_GE(wide.minimumWidth(), 900);
}

// A layout of fixed size sets the window's size again whenever it lays the window out; the
// caption's room must outlast that, also for a caption that grows between placing and showing.
TEST(WidenForCaption, AWindowOfFixedSizeKeepsTheRoomAcrossItsLayoutsAndCaptionChanges) {
    QDialog fixed;
    auto* layout = new QVBoxLayout(&fixed);
    layout->addWidget(new QWidget(&fixed));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    fixed.setWindowTitle(QStringLiteral("印刷　メニュー"));
    widenForCaption(fixed);
    fixed.adjustSize();
    const int first = captionBarWidth(fixed);
    EXPECT_GE(fixed.width(), first);

    fixed.setWindowTitle(QStringLiteral("宛名レイアウト印刷　メニュー"));
    fixed.show();
    const int grown = captionBarWidth(fixed);
    ASSERT_GT(grown, first);
    EXPECT_GE(fixed.width(), grown) << "the size the window shows with";
    layout->invalidate();
    layout->activate();
    QApplication::processEvents();
    EXPECT_GE(fixed.width(), grown) << "after it is laid out again";
}

// Only OK counts: a dialog closed any other way (Escape, the close box) is not confirmed.
TEST(ExecCentredOnOwner, ShowsTheDialogCentredAndAnswersWhetherItWasAccepted) {
    QWidget owner;
    owner.setGeometry(100, 100, 600, 400);
    owner.show();
    for (const bool accept : {true, false}) {
        QDialog dialog(&owner);
        dialog.resize(200, 100);
        QPoint shownCentre;
        QTimer::singleShot(0, &dialog, [&] {
            shownCentre = dialog.frameGeometry().center();
            if (accept)
                dialog.accept();
            else
                dialog.close();
        });
        EXPECT_EQ(execCentredOnOwner(dialog, &owner), accept);
        const QPoint offset = shownCentre - owner.frameGeometry().center();
        EXPECT_LE(std::abs(offset.x()), 4);
        EXPECT_LE(std::abs(offset.y()), 4);
    }
}

TEST(WorkArea, IsTheScreensAvailableAreaNotTheWindow) {
    QWidget window;
    window.setGeometry(10, 20, 200, 100);
    window.show();
    EXPECT_EQ(workAreaOf(window), window.screen()->availableGeometry());
    EXPECT_NE(workAreaOf(window), screenRectOf(window));
}

TEST(ScaleToScreenDpi, RoundsHalfUpOfTheExactQuotient) {
    struct Case {
        int length;
        bool toScreen;
        int dpi;
        int expected;
    };
    const Case cases[] = {
        {100, true, 120, 125}, {100, true, 144, 150}, {125, false, 120, 100},
        {100, true, 96, 100},  {3, true, 120, 4},     {2, true, 120, 3}, // 2.5 -> 3
        {1, false, 144, 1},    {0, true, 144, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scaleForDpi(c.length, c.toScreen, c.dpi), c.expected)
            << c.length << " " << c.toScreen << " " << c.dpi;

    const int dpi = qRound(QApplication::primaryScreen()->logicalDotsPerInch());
    EXPECT_EQ(ScaleToScreenDpi(96, true), dpi);
}

TEST(WindowsEdition, MapsProductTypesPerVersion) {
    struct Case {
        std::uint32_t platform, major, minor;
        std::optional<std::uint32_t> type;
        const char* expected;
    };
    const Case cases[] = {
        {2, 10, 0, 48, "Pro"},
        {2, 10, 0, 101, ""},
        {2, 10, 0, 3, "Home"},
        {2, 6, 1, 48, "Professional"},
        {2, 6, 0, 6, "Business"},
        {2, 6, 3, 49, "Pro N"},
        {2, 6, 2, 2, ""},
        {2, 5, 1, 1, ""},             // before 6.0
        {1, 10, 0, 48, ""},           // not the NT family
        {2, 10, 0, std::nullopt, ""}, // no product-information function
        {2, 11, 0, 48, ""},
    };
    for (const Case& c : cases) {
        const WindowsVersionInfo version{c.platform, c.major, c.minor, c.type};
        EXPECT_EQ(GetWindowsEditionName(version), c.expected) << c.major << "." << c.minor;
    }
}
