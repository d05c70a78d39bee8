/*
 * Builds the modeless export window: a record-range box, a count label, a progress bar and two
 * buttons, with the range and file name read from and written to the program settings. Each range
 * change recounts the target records and enables export only above zero. Export maps the chosen
 * rows to RecNos, collects the marks that have a position and asks for confirmation. It then binds
 * the map libraries, lets the user pick the file and writes with progress. On success it saves the
 * settings and closes the window, which deletes it.
 */
#include "links/maps/mark_export.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/app/window_place.h"
#include "common/controls/record_range.h"
#include "common/data/data_module.h"
#include "common/text/stored_path.h"
#include "links/maps/mark_export_rules.h"
#include "links/maps/views/atlas_mate_libraries.h"
#include "platform/ini_file.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr const char* Section = "MARK EXPORT";
constexpr int DesignWidth = 360;
constexpr int DesignHeight = 250;
// The window place is kept in the same section as the range and file settings, with 360 by 250 as
// its design size.
constexpr WindowPlaceFormat MarkExportPlace{Section, false, QSize(DesignWidth, DesignHeight)};

} // namespace

TMarkExport::TMarkExport(const TMarkExportRows& Rows, QWidget* owner)
    : QDialog(nullptr), rows_(Rows) {
    // Its own taskbar button: a top-level window without a parent, freed with its owner.
    if (owner)
        connect(owner, &QObject::destroyed, this, &QObject::deleteLater);
    setObjectName(QStringLiteral("TMarkExport"));
    // Closing deletes the window, so the destructor's position save runs on every close and when
    // the owner's destruction schedules deleteLater.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("マークファイルの出力"));

    grpRange = new TRecordRangeBox(QStringLiteral("出力するデータ"), this);
    lblDataCount = new QLabel(this);
    lblDataCount->setObjectName(QStringLiteral("lblDataCount"));
    pgbarExport = new QProgressBar(this);
    pgbarExport->setObjectName(QStringLiteral("pgbarExport"));
    pgbarExport->setValue(0);
    btnExport = new QPushButton(QStringLiteral("出力"), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnClose = new QPushButton(QStringLiteral("閉じる"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    grpRange->SetListEnterTarget(btnExport);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblDataCount);
    buttons->addStretch();
    buttons->addWidget(btnExport);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grpRange);
    layout->addWidget(pgbarExport);
    layout->addLayout(buttons);

    connect(grpRange, &TRecordRangeBox::choiceChanged, this, &TMarkExport::ShowCount);
    connectHandler(btnExport, &QPushButton::clicked, this, &TMarkExport::btnExportClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);

    // Settings load before the first count so that the count uses the restored range.
    LoadSettings();
    ShowCount();
}

TMarkExport::~TMarkExport() {
    SavePosition();
}

// Activating the window while a modal dialog of the program is up brings that dialog forward.
void TMarkExport::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        BringModalWindowForward(this);
}

void TMarkExport::LoadSettings() {
    const IniFile ini(programSettingsFile());
    restoreWindowPlace(*this, ini, MarkExportPlace);
    // The stored range is handed over together with the list's current row count.
    grpRange->Load(ini.ReadInteger(Section, "DataSelect", 0),
                   ini.ReadInteger(Section, "BeginPos", 0), ini.ReadInteger(Section, "EndPos", 0),
                   rows_.GetRowCount());
    file_ = PathFromStoredText(ini.ReadString(Section, "File", AnsiString()));
}

void TMarkExport::SaveSettings(const QString& FileName) {
    IniFile ini(programSettingsFile());
    const TRecordRangeRules& rules = grpRange->Rules();
    ini.WriteInteger(Section, "DataSelect", static_cast<int>(rules.DataSelect()));
    ini.WriteInteger(Section, "BeginPos", rules.RangeBegin());
    ini.WriteInteger(Section, "EndPos", rules.RangeEnd());
    ini.WriteString(Section, "File", StoredPathText(FileName));
}

void TMarkExport::SavePosition() {
    IniFile ini(programSettingsFile());
    storeWindowPlace(*this, ini, MarkExportPlace);
}

void TMarkExport::UpdateDataCount() {
    grpRange->UpdateDataCount(rows_.GetRowCount());
    ShowCount();
}

void TMarkExport::ShowCount() {
    const int count = grpRange->TargetCount(rows_);
    lblDataCount->setText(QString::number(count) + QStringLiteral(" 件"));
    // A count of zero disables the button, so it cannot start an export with no target rows.
    btnExport->setEnabled(count > 0);
}

int TMarkExport::message(const QString& text, unsigned flags) {
    return AppMessageBox(this, text, QString::fromUtf8(ProductTitle), flags);
}

void TMarkExport::btnExportClick() {
    const WaitCursor wait;
    // Rows come from the range rules in their order and are mapped to RecNos; the marks keep that
    // order.
    const std::vector<int> rows = grpRange->Rules().Rows(rows_);
    std::vector<std::int32_t> recNos;
    recNos.reserve(rows.size());
    for (const int row : rows)
        recNos.push_back(rows_.GetRowRecNo(row));
    // Without the data module or its table there are no entries, and the user gets the same "no
    // data" message as for rows without a position.
    Table* table = DMZelmot215 ? DMZelmot215->AdrsTable.get() : nullptr;
    const std::vector<TMarkEntry> entries =
        table ? CollectMarkEntries(*table, recNos) : std::vector<TMarkEntry>();
    if (entries.empty()) {
        message(NoMarkEntriesMessage(grpRange->Rules().DataSelect()), MessageBoxFlags::Information);
        return;
    }
    if (message(ConfirmMarkExportMessage(entries.size()), MessageBoxFlags::YesNo) !=
        MessageBoxResult::Yes)
        return;
    // Both libraries are bound before a file is chosen, so a failure changes no file.
    AtlasMateLibraries libraries;
    libraries.SetProgramFolder(programState().ExeFolder);
    libraries.SetOwnerWindow(this);
    if (BindMarkLibraries(libraries) != LibraryResult::Loaded)
        return;
    // The user may append to the file or replace it; a cancel returns with the libraries still
    // bound, and their destructor unloads them.
    const int choice = ChooseOutputFile(this, MarkFileChoice(), file_, programState().DataFolder);
    if (choice == OutputFileAnswer::Cancelled)
        return;
    pgbarExport->setRange(0, static_cast<int>(entries.size()));
    pgbarExport->setValue(0);
    // Repaint shows the reset bar before the writing loop, which runs without returning to the
    // event loop.
    repaint();
    const int written = WriteMarkFile(libraries, file_, choice == OutputFileAnswer::Append, entries,
                                      [this] { pgbarExport->setValue(pgbarExport->value() + 1); });
    // The libraries are released before the settings are saved and the final message is shown.
    libraries.UnloadAll();
    SaveSettings(file_);
    // The message sets target rows against marks written: for example, 10 chosen rows, of which 6
    // have a position and 5 give a mesh, report 10 and 5; a file that could not be made or
    // replaced reports 0.
    message(MarkExportDoneMessage(static_cast<int>(rows.size()), written),
            MessageBoxFlags::Information);
    close();
}
