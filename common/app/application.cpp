#include "common/app/application.h"

#include "base/exceptions.h"
#include "common/app/app_message_box.h"
#include "common/app/pdf_output_file.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

QString messageOf(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

} // namespace

TZelmotApplication::TZelmotApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Qt's own buttons and dialogs speak the program's language.
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    // The PDF printer asks for its file through the program's save dialog.
    installPdfOutputFileDialog();
}

bool TZelmotApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    RunReporting([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void TZelmotApplication::ShowException(const std::exception& error) {
    ApplicationMessageBox(messageOf(error), applicationDisplayName(), MessageBoxFlags::Stop);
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
