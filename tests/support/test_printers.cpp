#include "tests/support/test_printers.h"

#include "platform/printing/pdf_printer_backend.h"
#include "platform/printing/printer_service.h"
#include "tests/support/test_environment.h"

#include <cstdlib>

namespace {

std::vector<std::unique_ptr<PrinterBackend>> pdfPrinterOnly() {
    std::vector<std::unique_ptr<PrinterBackend>> backends;
    backends.push_back(std::make_unique<PdfPrinterBackend>());
    return backends;
}

} // namespace

void keepTestsOffSystemPrinters() {
    setProgramPrinterBackends(pdfPrinterOnly);
    // The client library reads these once per process: they name the folder where a scheduler
    // of the process's own would live, and its socket, which nothing listens on until a test
    // starts one. Its configuration folder keeps the machine's client settings and default
    // queue out, too.
    const std::string folder = testRootFolder() + "/cups";
    setenv("CUPS_SERVER", (folder + "/cups.sock").c_str(), 1);
    setenv("CUPS_SERVERROOT", (folder + "/etc").c_str(), 1);
}
