/*
 * Runs the program's hidden main form from creation to shutdown. The constructor registers the
 * form globally and with the window-link hooks. FormCreate then loads settings, prepares the PDF
 * guide, the F1 filter, hyphenation and the data module, waits for the splash to go, and posts a
 * start-up event. That event asks for the start-up password, prepares folders and the book list,
 * and runs the address-book window modally. When that window ends, Close emits closed, which
 * ProgramMain ties to leaving the event loop. The destructor calls FormDestroy, then clears the
 * registrations in reverse order.
 */
#include "shell/startup/main_form.h"

#include "base/cp932_codec.h"
#include "common/app/app_events.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/help_context.h"
#include "common/app/instance_helpers.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/bindings/hyphen_library.h"
#include "common/codecs/text_codecs.h"
#include "common/data/data_module.h"
#include "common/data/open_book.h"
#include "shell/addresslist/address_list.h"
#include "shell/books/address_books.h"
#include "shell/phonesearchlink/sender_lookups_link.h"
#include "shell/recordeditor/data_inquiry.h"
#include "shell/settings/settings_loader.h"
#include "shell/startup/book_sources.h"
#include "shell/startup/help_filter.h"
#include "shell/startup/input_password.h"
#include "shell/startup/splash_form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>

namespace {

TMainForm* theMainForm = nullptr;

constexpr std::array<const char*, 2> HistoryTemplates = {"Post.mtd", "Honor.mtd"};

// The guide's numbered pages come after its cover and contents.
constexpr int GuidePageOffset = 3;
// The help context that opens the guide's first page.
constexpr int GuideCoverContext = static_cast<int>(HelpTopic::Cover);

} // namespace

TMainForm* mainForm() {
    return theMainForm;
}

// The book exists before setOpenBook hands it out, and the hooks are set before FormCreate, so
// code run from there can already reach this form.
TMainForm::TMainForm() : book_(std::make_unique<TOpenBook>()) {
    setObjectName("MainForm");
    theMainForm = this;
    setMainFormLink(this);
    setOpenBook(book_.get());
    setRecordEditorFactory([]() -> TRecordEditorLink* { return TDataInquiry::FindOrCreate(); });
    FormCreate();
}

TMainForm::~TMainForm() {
    FormDestroy();
    setRecordEditorFactory(nullptr);
    setOpenBook(nullptr);
    setMainFormLink(nullptr);
    theMainForm = nullptr;
}

void TMainForm::FormCreate() {
    LoadSettings();
    ProgramState& state = programState();
    PDFHelp_ = std::make_unique<TPDFHelp>();
    PDFHelp_->LocateReader();
    PDFHelp_->SetFileName(state.ExeFolder + "Zelmot215.pdf");
    PDFHelp_->SetTitle(QString(ProductTitle) + " 操作ガイド");
    PDFHelp_->SetPageOffset(GuidePageOffset);
    PDFHelp_->SetPageOffsetEnabled(true);
    // The lambda captures this; FormDestroy removes the filter before the form goes away.
    installHelpFilter([this](int context) { return ShowHelpTopic(context); });
    LoadHyphenLibrary(state.ExeFolder, state.ExeFolder + "Dic/");
    DMZelmot215 = new TDMZelmot215(this);
    // Waits, still dispatching events, until the splash timer closes the splash and its destructor
    // clears splashForm(). With no splash the loop is skipped.
    while (splashForm()) {
        QThread::msleep(1);
        QCoreApplication::processEvents();
    }
    // Posted rather than called, so WMAppStartup runs only once QApplication::exec is looping.
    // Otherwise the exit requested through closed would find no loop and do nothing.
    postAppEvent(this, WM_APP_STARTUP);
}

void TMainForm::customEvent(QEvent* event) {
    if (event->type() == WM_APP_STARTUP) {
        WMAppStartup();
        return;
    }
    QObject::customEvent(event);
}

void TMainForm::LoadSettings() {
    ::LoadSettings(programState(), nullptr);
}

void TMainForm::SaveDataPath() {
    ::SaveDataPath(programState());
}

void TMainForm::EnumerateAddressBooks(bool atStart) {
    ::EnumerateAddressBooks(programState(), atStart);
}

// Each template is copied only when no file of that name exists, so the user's edited lists are
// never overwritten. A failed copy is skipped without notice.
void TMainForm::InstallHistoryTemplates() {
    const ProgramState& state = programState();
    QDir().mkpath(state.HistoryFolder);
    for (const char* name : HistoryTemplates) {
        const QString target = state.HistoryFolder + name;
        // A copy keeps the template's permissions; the user's lists are the owner's only.
        if (!QFileInfo::exists(target) &&
            QFile::copy(state.ExeFolder + "Common/History/" + name, target))
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

bool TMainForm::AskStartupPassword() {
    const StartupPassword password = DecodeStoredPassword(programState().StartPassword);
    if (!password.isRequired())
        return true;
    TInputPassword dialog(password);
    return dialog.exec() == QDialog::Accepted;
}

void TMainForm::WMAppStartup() {
    // A refused password closes the form at once, and the program ends through closed.
    if (!AskStartupPassword()) {
        Close();
        return;
    }
    ProgramState& state = programState();
    if (state.DataPathDefaulted)
        SaveDataPath();
    InstallHistoryTemplates();
    EnumerateAddressBooks(true);
    // A remembered book name missing from the enumerated list is replaced by the default name, and
    // the user is made to choose. An empty list also forces the choice.
    const bool bookExists =
        std::any_of(state.AddressBooks.begin(), state.AddressBooks.end(),
                    [&](const AddressBookEntry& book) { return book.Name == state.AdrsName; });
    if (!bookExists) {
        state.AdrsName = toAnsi(QString::fromUtf8(DefaultBookName));
        state.ChooseBookAtStart = true;
    }
    if (state.AddressBooks.empty())
        state.ChooseBookAtStart = true;
    try {
        RunAddressList();
    } catch (const std::exception& error) {
        // An exception that ended the address-book window ends the program too: the hidden
        // main form alone would keep it running with no window.
        TZelmotApplication::ShowException(error);
        QCoreApplication::exit(1);
        return;
    }
    // Reached after a normal end of the window; AddressList is null again by now, so Close goes
    // straight to FormClose.
    Close();
}

void TMainForm::RunAddressList() {
    auto window = std::make_unique<TAddressList>(*book_);
    AddressList = window.get();
    BookSenders senders(*book_);
    const ScopedSenderList offered(&senders);
    BookPrintSource rows(*book_);
    const SeamGuard<setAddressPrintSource> printedRows(&rows);
    SenderLookupsLink lookups;
    const SeamGuard<setOfferedSenderLookups> offeredLookups(&lookups);
    SetInstanceWindowProp(window.get(), InstanceName);
    // The window is freed and the pointer cleared before an exception that ended the run
    // goes on.
    struct ClearOnExit {
        // Locals are destroyed in reverse order. This one runs first, then the guards and sources,
        // and the window is freed last.
        ~ClearOnExit() { AddressList = nullptr; }
    } clear;
    window->ShowModal();
    RemoveInstanceWindowProp(window.get(), InstanceName);
}

// While the address-book window runs, a close only asks it to end its modal run and then refuses.
// The Close after RunAddressList returns then succeeds.
bool TMainForm::FormCloseQuery() {
    if (!AddressList)
        return true;
    AddressList->EndModal();
    return false;
}

void TMainForm::Close() {
    // closing_ makes repeat calls do nothing, so closed is emitted at most once.
    if (closing_ || !FormCloseQuery())
        return;
    closing_ = true;
    FormClose();
    emit closed();
}

void TMainForm::FormClose() {
    const WaitCursor wait;
    if (PDFHelp_)
        PDFHelp_->CloseDocument();
}

void TMainForm::FormDestroy() {
    ProgramState& state = programState();
    state.ObjectClipboard.reset();
    // The tables are freed before the connection is dropped and the stores are freed; the module
    // itself goes last.
    if (DMZelmot215) {
        DMZelmot215->FreeSenderTable();
        DMZelmot215->FreeAdrsTable();
        DMZelmot215->Disconnect();
        DMZelmot215->FreeStores();
        delete DMZelmot215.data();
    }
    FreeHyphenLibrary();
    removeHelpFilter();
    PDFHelp_.reset();
    state.AddressBooks.clear();
}

bool TMainForm::ShowHelpTopic(int context) {
    // When the guide cannot be shown, it shows the error with directions to the start menu and
    // returns false without opening a page.
    if (PDFHelp_->NotReady()) {
        AppMessageBox(nullptr,
                      PDFHelp_->ErrorText() + "\r\n\r\n" + "スタートメニューから『" + ProductTitle +
                          "』を開き  " + "\r\n" + "「操作ガイドの使用について」をご確認ください  ",
                      ProductTitle, MessageBoxFlags::Exclamation,
                      static_cast<int>(MessageBoxPlacement::SystemDefault));
        return false;
    }
    // The cover context opens page 0. Any other context is passed as the page, shifted by the
    // offset of 3 that FormCreate enabled.
    PDFHelp_->ShowPage(context == GuideCoverContext ? 0 : context);
    return true;
}
