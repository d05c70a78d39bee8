#pragma once

// Keeps every printer of a test process off the machine's print system: the program's own
// printers are the PDF printer alone, and the CUPS client library is pointed at a scheduler
// socket in the process's folder where nothing listens, so a job that still finds its way to
// CUPS fails instead of printing. A test that means to print through CUPS starts a scheduler of its
// own (private_cups_scheduler.h).
void keepTestsOffSystemPrinters();
