#pragma once

// Installs the editors' formatting and print-option commands (data form, layout detail, barcode,
// additions, printer setup, printable area, record commands, edit data) and the paper command,
// each showing its real dialog over the editor. Runs once; later calls do nothing.
void InstallFormatCommands();
