#include "common/app/application.h"

#include "base/exceptions.h"
#include "common/app/app_message_box.h"
#include "common/app/pdf_output_file.h"
#include "common/app/popup_takes_escape.h"
#include "common/controls/enter_presses_button.h"
#include "common/controls/hover_follows_pointer.h"
#include "platform/qt_japanese_texts.h"
#include "platform/table/table_error.h"

namespace {

QString messageOf(const std::exception& error) {
    // A table's own account is the store's English text for the record; the user reads in
    // Japanese what went wrong, as a full disc.
    if (const auto* table = dynamic_cast<const ETableError*>(&error))
        return table->cause();
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

} // namespace

TZelmotApplication::TZelmotApplication(int& argc, char** argv) : QApplication(argc, argv) {
    installQtJapaneseTexts(*this);
    // The PDF printer asks for its file through the program's save dialog.
    installPdfOutputFileDialog();
    pressFocusedButtonsOnEnter(*this);
    makeHoverFollowThePointer(*this);
    letPopupsTakeEscape(*this);
}

bool TZelmotApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    RunReporting([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void TZelmotApplication::ShowException(const std::exception& error) {
    // The product title, as the application's title is; the display name stays unset, since the
    // desktop would append it to every window's title.
    ApplicationMessageBox(messageOf(error), QString::fromUtf8(ProductTitle), MessageBoxFlags::Stop);
}

void TZelmotApplication::ReportCurrentException() {
    try {
        throw;
    } catch (const EAbort&) {
        // The silent abort ends the action without a word.
    } catch (const std::exception& error) {
        ShowException(error);
    }
}
