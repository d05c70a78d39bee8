#pragma once

// The windows the address-book window opens that keep their place in Zelmot215.ini, each with
// one opening and closing of it that answers the frame it showed at (empty when it did not
// show). On a desktop with a window manager the frame is read once the manager framed the window
// and the window settled there.

#include "common/app/modeless_windows.h"
#include "common/app/window_names.h"
#include "exchange/import/file_import.h"
#include "exchange/listprint/list_print.h"
#include "exchange/listprint/list_print_preview.h"
#include "platform/printing/fake_printer_backend.h"
#include "platform/printing/printer_service.h"
#include "shell/addresslist/address_list.h"
#include "tests/shell/addresslist/address_list_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/scripted_seams.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <functional>
#include <vector>

struct PlacedWindow {
    const char* section;
    std::function<QRect(TAddressList&)> openAndClose;
};

// How long a window is given to be framed, and how long its frame must stay unchanged to count
// as settled (a window shown at a guessed frame is put back once the manager framed it).
constexpr int FramedLimitMs = 5000;
constexpr int SettledMs = 80;

inline bool drawsWindowFrames() {
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

// The frame as the window manager drew it: the widget's own frame rectangle may still lack the
// margins the manager gave it.
inline QRect drawnFrame(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (!handle || !drawsWindowFrames())
        return window.frameGeometry();
    return window.geometry().marginsAdded(handle->frameMargins());
}

inline QRect settledFrame(const QWidget& window) {
    QApplication::processEvents();
    if (!window.isVisible())
        return {};
    if (!drawsWindowFrames())
        return window.frameGeometry();
    QElapsedTimer waited;
    waited.start();
    QRect last;
    QElapsedTimer unchanged;
    unchanged.start();
    while (!waited.hasExpired(FramedLimitMs)) {
        QTest::qWait(10);
        const QWindow* handle = window.windowHandle();
        const bool framed = handle && !handle->frameMargins().isNull();
        const QRect frame = drawnFrame(window);
        if (!framed || frame != last) {
            last = frame;
            unchanged.restart();
        } else if (unchanged.hasExpired(SettledMs)) {
            break;
        }
    }
    return drawnFrame(window);
}

inline QRect openModelessAndClose(QAction* action, const char* name) {
    action->trigger();
    QWidget* window = findModelessWindow(QString::fromUtf8(name));
    const QRect frame = window ? settledFrame(*window) : QRect();
    closeModelessWindows({QString::fromUtf8(name)});
    QApplication::processEvents();
    return frame;
}

inline QRect openImportAndClose(TAddressList& list) {
    QRect frame;
    const WhenModal<TFileImport> dialog([&](TFileImport& import) {
        frame = settledFrame(import);
        import.reject();
    });
    list.actImportFile->trigger();
    return frame;
}

inline TListPrintPreview* shownListPrintPreview() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<TListPrintPreview*>(window);
            preview && preview->isVisible())
            return preview;
    return nullptr;
}

inline QRect openListPrintPreviewAndClose(TAddressList& list) {
    list.actListPrint->trigger();
    auto* print = findModelessWindow<TListPrint>(QString::fromUtf8(ListPrintWindowName));
    QRect frame;
    if (print) {
        settledFrame(*print);
        print->btnPreview->click();
        if (TListPrintPreview* preview = shownListPrintPreview()) {
            frame = settledFrame(*preview);
            preview->close();
        }
    }
    closeModelessWindows({QString::fromUtf8(ListPrintWindowName)});
    QApplication::processEvents();
    return frame;
}

inline std::vector<PlacedWindow> placedWindows() {
    const auto modeless = [](QAction* TAddressList::*action, const char* name) {
        return
            [action, name](TAddressList& list) { return openModelessAndClose(list.*action, name); };
    };
    return {
        {"DATA INQUIRY", modeless(&TAddressList::actInquiry, RecordEditorWindowName)},
        {"ADRS COPY", modeless(&TAddressList::actAdrsCopy, CopyWindowName)},
        {"FILE EXPORT", modeless(&TAddressList::actExportFile, FileExportWindowName)},
        {"MARK EXPORT", modeless(&TAddressList::actMarkExport, MarkExportWindowName)},
        {"LIST PRINT", modeless(&TAddressList::actListPrint, ListPrintWindowName)},
        {"LIST PRINT PREVIEW", openListPrintPreviewAndClose},
        {"FILE IMPORT", openImportAndClose},
    };
}

// The address book of the fixture with a fake printer (the list print needs one).
class PlacedWindowsFixture : public AddressListFixture {
protected:
    void SetUp() override {
        AddressListFixture::SetUp();
        programState().ExeFolder = QString::fromStdString(programFolder());
        auto backend = std::make_unique<FakePrinterBackend>();
        backend->addPrinter(FakePrinterBackend::describe("Fake"));
        backend->setDefaultPrinter("Fake");
        printers = std::make_unique<ScopedPrinterBackends>(std::move(backend));
    }

    void TearDown() override {
        destroyModelessWindows();
        AddressListFixture::TearDown();
    }

    // The address-book window on three records, the first selected.
    void openListWithRecords() {
        openWindow();
        addNamedRecords(3);
        reload();
        window->Book.SelectRow(0, true, false);
    }

    std::unique_ptr<ScopedPrinterBackends> printers;
    ScriptedMessageBoxes boxes;
};
