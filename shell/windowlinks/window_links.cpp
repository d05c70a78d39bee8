/*
 * Keeps the links through which windows reach the record editor, the address-book window and the
 * main form without including each other's headers. The record editor is looked up among the open
 * modeless windows by name on each call, and is created through a factory the main form installs
 * when none is open. The other two are plain pointers that each window installs and clears itself,
 * and each setter returns the one it replaced.
 */
#include "shell/windowlinks/window_links.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/modeless_windows.h"
#include "common/data/open_book.h"

namespace {

TRecordEditorLink* (*editorFactory)() = nullptr;
TAddressListLink* installedList = nullptr;
TMainFormLink* installedMainForm = nullptr;

} // namespace

TRecordEditorLink* recordEditor() {
    return findModelessWindow<TRecordEditorLink>(RecordEditorWindowName);
}

TRecordEditorLink* listRecordEditor() {
    TRecordEditorLink* editor = recordEditor();
    // Source 1 is the address-book rows, so an editor walking the phone-book results (0) or
    // nothing (-1) yields null.
    return editor && editor->GetSource() == 1 ? editor : nullptr;
}

bool ReportBookRead(TBookRead read, QWidget* owner) {
    if (read == TBookRead::RowWithoutRecord || read == TBookRead::NotFound)
        AppMessageBox(owner,
                      QString::fromUtf8(read == TBookRead::NotFound
                                            ? TOpenBook::ReadFailedMessage
                                            : TOpenBook::RowOutOfRangeMessage),
                      ProductTitle, MessageBoxFlags::Stop);
    return read == TBookRead::Read;
}

TRecordEditorLink* provideRecordEditor() {
    if (TRecordEditorLink* editor = recordEditor())
        return editor;
    // With no factory installed and no editor open, callers get null.
    return editorFactory ? editorFactory() : nullptr;
}

void setRecordEditorFactory(TRecordEditorLink* (*factory)()) {
    editorFactory = factory;
}

TAddressListLink* addressListLink() {
    return installedList;
}

TAddressListLink* setAddressListLink(TAddressListLink* link) {
    TAddressListLink* previous = installedList;
    installedList = link;
    return previous;
}

TMainFormLink* mainFormLink() {
    return installedMainForm;
}

TMainFormLink* setMainFormLink(TMainFormLink* link) {
    TMainFormLink* previous = installedMainForm;
    installedMainForm = link;
    return previous;
}
