#pragma once

#include "platform/printing/fake_printer_backend.h"
#include "platform/printing/printer_service.h"

#include <memory>

// Test printers installed for a test: "A" (600 dpi, driver version 0x0105) and "B", the
// default, and whatever a test adds before install().
struct FakePrinters {
    FakePrinters() : backend(std::make_unique<FakePrinterBackend>()) {
        PrinterDescription a = FakePrinterBackend::describe("A");
        a.dpiX = a.dpiY = 600;
        a.driverVersion = 0x0105;
        backend->addPrinter(a);
        backend->addPrinter(FakePrinterBackend::describe("B"));
        backend->setDefaultPrinter("B");
    }
    void install() {
        fake = backend.get();
        scope = std::make_unique<ScopedPrinterBackends>(std::move(backend));
    }

    std::unique_ptr<FakePrinterBackend> backend;
    FakePrinterBackend* fake = nullptr;
    std::unique_ptr<ScopedPrinterBackends> scope;
};
