#pragma once

// Registry names (common/app/modeless_windows.h) of the modeless windows that work on the open
// address book: the address-book window finds and closes them by these names, so it needs none
// of their classes.
inline constexpr const char* NameSearchWindowName = "NameAdrsSearch";
inline constexpr const char* RecordEditorWindowName = "DataInquiry";
inline constexpr const char* CopyWindowName = "AddressCopy";
inline constexpr const char* FileExportWindowName = "FileExport";
inline constexpr const char* MarkExportWindowName = "MarkExport";
inline constexpr const char* ListPrintWindowName = "ListPrint";
inline constexpr const char* LayoutEditorWindowName = "LayoutForm";
inline constexpr const char* LabelEditorWindowName = "LabelForm"; // the label editor, label mode
inline constexpr const char* CardEditorWindowName = "CardForm";   // the label editor, card mode
inline constexpr const char* DesignEditorWindowName = "DesignForm";
