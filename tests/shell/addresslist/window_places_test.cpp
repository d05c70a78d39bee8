// The windows the address-book window opens that keep their place in Zelmot215.ini: opened and
// closed again they come back at the same frame, a new settings file opens them where they
// belong, and a damaged place (off every screen, larger than the screen) opens inside the
// screen.

#include "common/app/modeless_windows.h"
#include "common/app/window_names.h"
#include "exchange/import/file_import.h"
#include "exchange/listprint/list_print.h"
#include "exchange/listprint/list_print_preview.h"
#include "platform/ini_file.h"
#include "platform/printing/fake_printer_backend.h"
#include "platform/printing/printer_service.h"
#include "tests/shell/addresslist/address_list_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/scripted_seams.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// A window that keeps its place: its section, and one opening and closing of it from the
// address-book window that answers the frame it showed at (empty when it did not show).
struct PlacedWindow {
    const char* section;
    std::function<QRect(TAddressList&)> openAndClose;
};

QRect shownFrame(const QWidget& window) {
    QApplication::processEvents();
    return window.isVisible() ? window.frameGeometry() : QRect();
}

QRect openModeless(QAction* action, const char* name) {
    action->trigger();
    QWidget* window = findModelessWindow(QString::fromUtf8(name));
    const QRect frame = window ? shownFrame(*window) : QRect();
    closeModelessWindows({QString::fromUtf8(name)});
    QApplication::processEvents();
    return frame;
}

QRect openImport(TAddressList& list) {
    QRect frame;
    const WhenModal<TFileImport> dialog([&](TFileImport& import) {
        frame = shownFrame(import);
        import.reject();
    });
    list.actImportFile->trigger();
    return frame;
}

TListPrintPreview* shownPreview() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<TListPrintPreview*>(window);
            preview && preview->isVisible())
            return preview;
    return nullptr;
}

QRect openListPrintPreview(TAddressList& list) {
    list.actListPrint->trigger();
    auto* print = findModelessWindow<TListPrint>(QString::fromUtf8(ListPrintWindowName));
    QRect frame;
    if (print) {
        print->btnPreview->click();
        if (TListPrintPreview* preview = shownPreview()) {
            frame = shownFrame(*preview);
            preview->close();
        }
    }
    closeModelessWindows({QString::fromUtf8(ListPrintWindowName)});
    QApplication::processEvents();
    return frame;
}

std::vector<PlacedWindow> placedWindows() {
    return {
        {"DATA INQUIRY",
         [](TAddressList& list) { return openModeless(list.actInquiry, RecordEditorWindowName); }},
        {"ADRS COPY",
         [](TAddressList& list) { return openModeless(list.actAdrsCopy, CopyWindowName); }},
        {"FILE EXPORT",
         [](TAddressList& list) { return openModeless(list.actExportFile, FileExportWindowName); }},
        {"MARK EXPORT",
         [](TAddressList& list) { return openModeless(list.actMarkExport, MarkExportWindowName); }},
        {"LIST PRINT",
         [](TAddressList& list) { return openModeless(list.actListPrint, ListPrintWindowName); }},
        {"LIST PRINT PREVIEW", openListPrintPreview},
        {"FILE IMPORT", openImport},
    };
}

class WindowPlaces : public AddressListFixture {
protected:
    void SetUp() override {
        AddressListFixture::SetUp();
        programState().ExeFolder = QString::fromStdString(programFolder());
        auto backend = std::make_unique<FakePrinterBackend>();
        backend->addPrinter(FakePrinterBackend::describe("Fake"));
        backend->setDefaultPrinter("Fake");
        printers = std::make_unique<ScopedPrinterBackends>(std::move(backend));
        openWindow();
        addNamedRecords(3);
        reload();
        window->Book.SelectRow(0, true, false);
    }

    void TearDown() override {
        destroyModelessWindows();
        AddressListFixture::TearDown();
    }

    std::unique_ptr<ScopedPrinterBackends> printers;
    ScriptedMessageBoxes boxes;
};

QRect screenArea() {
    return QApplication::primaryScreen()->availableGeometry();
}

} // namespace

TEST_F(WindowPlaces, EachWindowOpensAgainAtTheFrameItWasClosedAt) {
    for (const PlacedWindow& placed : placedWindows()) {
        const QRect first = placed.openAndClose(*window);
        ASSERT_FALSE(first.isEmpty()) << placed.section;
        // A new settings file opens the window centred on the screen, as far as it fits.
        EXPECT_LE(std::abs(first.center().x() - screenArea().center().x()), 1) << placed.section;
        EXPECT_LE(std::abs(first.center().y() - screenArea().center().y()), 1) << placed.section;
        EXPECT_TRUE(IniFile(programSettingsFile()).ValueExists(placed.section, "Left"))
            << placed.section;
        for (int round = 1; round <= 3; ++round)
            EXPECT_EQ(placed.openAndClose(*window), first)
                << placed.section << " opened again, round " << round;
    }
}

TEST_F(WindowPlaces, APlaceOffTheScreenOrLargerThanItOpensInsideTheScreen) {
    {
        IniFile ini(programSettingsFile());
        for (const PlacedWindow& placed : placedWindows()) {
            ini.WriteInteger(placed.section, "Left", -5000);
            ini.WriteInteger(placed.section, "Top", 9000);
            ini.WriteInteger(placed.section, "Width", 30000);
            ini.WriteInteger(placed.section, "Height", 30000);
        }
        ini.UpdateFile();
    }
    for (const PlacedWindow& placed : placedWindows()) {
        const QRect frame = placed.openAndClose(*window);
        ASSERT_FALSE(frame.isEmpty()) << placed.section;
        EXPECT_TRUE(screenArea().contains(frame)) << placed.section;
    }
}
