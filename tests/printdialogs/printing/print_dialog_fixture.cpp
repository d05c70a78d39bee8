/*
 * Points the program's settings folder at the test root and installs a fake printer backend
 * holding one printer with margins of 50 on each side, selected as printer 0. The backend stays
 * installed while scope_ lives. The static helpers read and write the program settings file
 * directly.
 */
#include "tests/printdialogs/printing/print_dialog_fixture.h"

#include "common/app/program_state.h"
#include "platform/ini_file.h"
#include "platform/printing/fake_printer_backend.h"
#include "tests/support/test_environment.h"

#include <QFile>

FakePrintPage::FakePrintPage() {
    programState().SettingsFolder = QString::fromStdString(testRootFolder()) + QStringLiteral("/");
    auto backend = std::make_unique<FakePrinterBackend>();
    PrinterDescription printer = FakePrinterBackend::describe(QStringLiteral("テストプリンター"));
    printer.margins = {50, 50, 50, 50};
    backend->addPrinter(printer);
    // The printer is added before the backend is handed to the scope, so it exists when index 0 is
    // selected next.
    scope_ = std::make_unique<ScopedPrinterBackends>(std::move(backend));
    printerService().setPrinterIndex(0);
}

QString FakePrintPage::settingsText() {
    QFile file(programSettingsFile());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void FakePrintPage::storeSetting(const char* section, const char* key, int value) {
    IniFile(programSettingsFile()).WriteInteger(section, key, value);
}
