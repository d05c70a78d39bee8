/*
 * Tests the version information dialog and its rules. TVersionInfoRules turns a version string,
 * the system name and kernel release, and memory figures into the texts the dialog shows, parses
 * meminfo-style text, and turns a configured web address into a link only in the accepted cases
 * listed here. The form tests inject memory figures through setMemoryStatusSource under a
 * SeamGuard and check the labels, the progress bar and the one-second refresh timer across closing
 * and reopening. They also drive the two link labels against addresses written to the machine
 * registry file, while a ScriptedLauncher records what is opened.
 */
#include "shell/help/version_info.h"

#include "common/app/seam_guard.h"
#include "platform/ini_file.h"
#include "platform/machine_registry.h"
#include "shell/help/version_info_rules.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// 2^30 bytes; 8 GiB is 8,388,608 KB, the figure the progress bar's maximum takes.
constexpr std::int64_t GiB = std::int64_t(1) << 30;
// Far above the one second between two refreshes; only a timer that never fires reaches it.
constexpr int MemoryRefreshLimitMs = 30000;

// Memory figures the test sets.
class InjectedMemory : public MemoryStatusSource {
public:
    // Returns the figures as the test last set them, so changing status between refreshes changes
    // the next reading.
    std::optional<MemoryStatus> read() override { return status; }
    // 8 GiB total and 3 GiB available, which the dialog shows as 37.5 percent.
    MemoryStatus status{8 * GiB, 3 * GiB};
};

} // namespace

TEST(VersionInfoRules, VersionAndSystemTexts) {
    const std::pair<const char*, const char*> versions[] = {{"21.5.3.0", "(21.5.3)"},
                                                            {"21.5.0.0", "(21.5)"},
                                                            {"21.5", "(21.5)"},
                                                            {"7.10.2", "(7.10.2)"}};
    for (const auto& [version, shown] : versions)
        EXPECT_EQ(TVersionInfoRules::VersionText(version), QString(shown)) << version;
    // An empty string or a single part gives no version text.
    EXPECT_FALSE(TVersionInfoRules::VersionText(""));
    EXPECT_FALSE(TVersionInfoRules::VersionText("21"));
    // The system text is the distribution name, two blanks, then the kernel release in brackets.
    EXPECT_EQ(TVersionInfoRules::SystemText("Debian GNU/Linux 12 (bookworm)", "6.1.0-18-amd64"),
              "Debian GNU/Linux 12 (bookworm)  [6.1.0-18-amd64]");
}

TEST(VersionInfoRules, MemoryFiguresAndTheirSource) {
    const MemoryStatus status{8 * GiB, 3 * GiB};
    // Figures are in KB with thousands separators, available first: 3 GiB is 3,145,728 KB.
    EXPECT_EQ(TVersionInfoRules::MemoryText(status),
              "利用可能なメモリ:  3,145,728 / 8,388,608 (KB)");
    EXPECT_EQ(TVersionInfoRules::BarMaximum(status), 8388608);
    EXPECT_EQ(TVersionInfoRules::BarPosition(status), 3145728);
    // 3 of 8 GiB is 37.5 percent with one decimal; a zero total shows 0.0 rather than dividing by
    // zero.
    EXPECT_EQ(TVersionInfoRules::PercentText(status), "[37.5 %]");
    EXPECT_EQ(TVersionInfoRules::PercentText({0, 0}), "[0.0 %]");
    // Byte counts round to the nearest KB: 512 available bytes show as 1 and 1536 total bytes as
    // 2.
    EXPECT_EQ(TVersionInfoRules::MemoryText({1536, 512}), "利用可能なメモリ:  1 / 2 (KB)");

    // kB values become bytes, and the available figure comes from MemAvailable, not MemFree.
    const auto parsed = TVersionInfoRules::ParseMeminfo("MemTotal:       16318532 kB\n"
                                                        "MemFree:         1234567 kB\n"
                                                        "MemAvailable:    9876543 kB\n");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->totalBytes, std::int64_t(16318532) * 1024);
    EXPECT_EQ(parsed->availableBytes, std::int64_t(9876543) * 1024);
    // Without a MemAvailable line there is no result.
    EXPECT_FALSE(TVersionInfoRules::ParseMeminfo("MemTotal: 100 kB\nMemFree: 50 kB\n"));
    // Reads the machine the test runs on, so only a positive total is required.
    const auto machine = currentMemoryStatus();
    ASSERT_TRUE(machine);
    EXPECT_GT(machine->totalBytes, 0);
}

TEST(VersionInfoForm, ShowsTheFiguresAndRefreshesThemEverySecondWhileOpen) {
    InjectedMemory memory;
    const SeamGuard<setMemoryStatusSource> injected(&memory);
    TVersionInfo dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "バージョン情報");
    EXPECT_EQ(dialog.lblTitle->text(), "Moxtiel2017 Ver.21.5");
    EXPECT_EQ(dialog.lblAppVersion->text(), "(21.5)");
    // The system text depends on the machine, so only its separator is checked.
    EXPECT_TRUE(dialog.lblOSVersion->text().contains("  ["));
    EXPECT_EQ(dialog.lblMemoryAvailable->text(), "利用可能なメモリ:  3,145,728 / 8,388,608 (KB)");
    EXPECT_EQ(dialog.pgbarMemoryAvailable->maximum(), 8388608);
    EXPECT_EQ(dialog.pgbarMemoryAvailable->value(), 3145728);
    EXPECT_EQ(dialog.lblMemoryAvailablePer->text(), "[37.5 %]");
    EXPECT_EQ(dialog.tmrMemory->interval(), 1000);
    EXPECT_TRUE(dialog.tmrMemory->isActive());
    saveScreenshot(dialog, "TVersionInfo");

    // Changed before the wait, so the next timer tick reads 4 of 8 GiB, shown as 50.0 percent.
    memory.status.availableBytes = 4 * GiB;
    // Connected after the dialog's own handler, so the label is up to date when the wait ends.
    QSignalSpy refreshed(dialog.tmrMemory, &QTimer::timeout);
    ASSERT_TRUE(refreshed.wait(MemoryRefreshLimitMs)) << "the memory timer did not fire";
    EXPECT_EQ(dialog.lblMemoryAvailablePer->text(), "[50.0 %]");

    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // OK stops the timer; showing the dialog again reads the figures at once and restarts the
    // timer, giving 2 of 8 GiB, 25.0 percent, without waiting for a tick.
    EXPECT_FALSE(dialog.tmrMemory->isActive());
    memory.status.availableBytes = 2 * GiB;
    dialog.show();
    EXPECT_EQ(dialog.lblMemoryAvailablePer->text(), "[25.0 %]");
    EXPECT_TRUE(dialog.tmrMemory->isActive());
}

TEST(VersionInfoRules, OnlyAConfiguredWebAddressBecomesALink) {
    // Each configured value, or none, with the link it should give: surrounding blanks are
    // trimmed, while a value without a scheme, with a scheme other than http or https, or without
    // a host gives no link.
    const std::pair<std::optional<QString>, const char*> cases[] = {
        {QString("https://www.example.org/moxtiel/"), "https://www.example.org/moxtiel/"},
        {QString("  http://example.org/  "), "http://example.org/"},
        {std::nullopt, nullptr},
        {QString(), nullptr},
        {QString("www.example.org"), nullptr},
        {QString("file:///etc/passwd"), nullptr},
        {QString("javascript:alert(1)"), nullptr},
        {QString("https://"), nullptr},
    };
    for (const auto& [configured, expected] : cases) {
        const std::optional<QUrl> page = TVersionInfoRules::PageAddress(configured);
        if (expected)
            EXPECT_EQ(page ? page->toString() : QString(), QString(expected));
        else
            EXPECT_FALSE(page) << configured.value_or("(none)").toStdString();
    }
}

TEST(VersionInfoForm, WithoutConfiguredPagesTheLinksAreHidden) {
    // Removing the machine registry file leaves no pages configured.
    QFile::remove(MachineRegistry::filePath());
    TVersionInfo dialog;
    dialog.show();
    EXPECT_FALSE(dialog.lblURL->isVisible());
    EXPECT_FALSE(dialog.lblURLApp->isVisible());
    ScriptedLauncher launcher;
    // Clicking the hidden link opens nothing.
    dialog.lblURLClick(0);
    EXPECT_TRUE(launcher.opened().empty());
}

TEST(VersionInfoForm, TheLinksOpenTheConfiguredPagesAndAFailureShowsNothing) {
    const QString file = MachineRegistry::filePath();
    QDir().mkpath(QFileInfo(file).path());
    {
        // Closed at the end of this block, before the dialog is made.
        IniFile machine(file);
        machine.WriteString(MachineRegistry::KeyName, TVersionInfoRules::HomePageValue,
                            AnsiString::fromAscii("https://maker.example.org/"));
        machine.WriteString(MachineRegistry::KeyName, TVersionInfoRules::ProductPageValue,
                            AnsiString::fromAscii("https://maker.example.org/moxtiel/"));
    }
    TVersionInfo dialog;
    dialog.show();
    EXPECT_TRUE(dialog.lblURL->isVisible());
    EXPECT_TRUE(dialog.lblURLApp->isVisible());
    ScriptedLauncher launcher;
    // The first open is answered as failed and the second as done; the failure neither shows
    // anything nor stops the second link.
    launcher.answerOpen(false).answerOpen(true);
    // The signal is emitted directly, as a click on the label would emit it.
    dialog.lblURL->linkActivated("#");
    dialog.lblURLApp->linkActivated("#");
    ASSERT_EQ(launcher.opened().size(), 2u);
    EXPECT_EQ(launcher.opened()[0].toString(), "https://maker.example.org/");
    EXPECT_EQ(launcher.opened()[1].toString(), "https://maker.example.org/moxtiel/");
    // The pointing-hand cursor marks the label as a link.
    EXPECT_EQ(dialog.lblURL->cursor().shape(), Qt::PointingHandCursor);
    // Removed so that the configured pages do not carry over into later tests.
    QFile::remove(file);
}
