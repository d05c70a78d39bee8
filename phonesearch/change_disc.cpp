/*
 * Shows a dialog that lists the optical drives, each with its volume label, and lets the user pick
 * one. A timer swaps two disc pictures every second while the dialog is open. The constructor
 * calls FormCreate, which sets the default drive; SetDrive may replace it before the dialog is
 * shown. Showing the dialog runs FormShow, which rebuilds the list through bbtnUpdateClick and
 * preselects the stored drive. OK stores the chosen entry's mount point in SelectedDrive; Cancel
 * leaves SelectedDrive as it was.
 */
#include "phonesearch/change_disc.h"

#include "common/app/application.h"
#include "common/app/folder_helpers.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "platform/volumes.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr HelpTopic ChangeDiscHelpContext = HelpTopic::InstallDisc;
// This is the timer interval. Each tick shows one of the two pictures, so one full turn takes two
// seconds.
constexpr int AnimationMilliseconds = 1000;

// The two pictures of the turning disc: the light falls on the upper or the lower half.
QPixmap discPicture(bool second) {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(96, 96, 96), 1));
    painter.setBrush(QColor(200, 200, 210));
    painter.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 190, 255));
    painter.drawPie(QRectF(3, 3, 26, 26), second ? 200 * 16 : 20 * 16, 50 * 16);
    painter.setBrush(QColor(255, 255, 255));
    painter.setPen(QPen(QColor(96, 96, 96), 1));
    painter.drawEllipse(QRectF(12.5, 12.5, 7, 7));
    return picture;
}

// The refresh button uses the first picture scaled down to 16×16.
QIcon driveGlyph() {
    return QIcon(discPicture(false).scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

// For example, drive "E:/" with label " DATA " gives "E:/ [DATA]", and a blank label gives plain
// "E:/".
QString driveEntryText(const QString& drive, const QString& label) {
    const QString trimmed = label.trimmed();
    return trimmed.isEmpty() ? drive : drive + " [" + trimmed + "]";
}

// For example, with drives {"D:/", "E:/"}, selected "e:/" gives 1 and selected "F:/" gives 0.
int preselectedDrive(const QStringList& drives, const QString& selected) {
    if (drives.isEmpty())
        return -1;
    for (int index = 0; index < drives.size(); ++index) {
        if (drives[index].compare(selected, Qt::CaseInsensitive) == 0)
            return index;
    }
    return 0;
}

// Every widget is created with the dialog as its parent, so Qt deletes them together with it.
TChangeDisc::TChangeDisc(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      imgCD(new QLabel(this)), lblMsg(new QLabel(this)), cbxCD(new QComboBox(this)),
      bbtnUpdate(new QPushButton(QStringLiteral("更新"), this)),
      btnOk(new QPushButton(QStringLiteral("OK"), this)),
      btnCancel(new QPushButton(QStringLiteral("キャンセル"), this)), tmrReload(new QTimer(this)) {
    setObjectName(QStringLiteral("ChangeDisc"));
    imgCD->setObjectName(QStringLiteral("imgCD"));
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    cbxCD->setObjectName(QStringLiteral("cbxCD"));
    bbtnUpdate->setObjectName(QStringLiteral("bbtnUpdate"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    tmrReload->setObjectName(QStringLiteral("tmrReload"));

    setHelpContext(*this, ChangeDiscHelpContext);
    imgCD->setFixedSize(32, 32);
    lblMsg->setWordWrap(false);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cbxCD->setEditable(false);
    cbxCD->setAttribute(Qt::WA_InputMethodEnabled, false);
    cbxCD->setMinimumWidth(200);
    btnOk->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(imgCD, 0, Qt::AlignTop);
    top->addWidget(lblMsg, 1);
    auto* drives = new QHBoxLayout;
    drives->addWidget(new QLabel(QStringLiteral("DVDドライブ："), this));
    drives->addWidget(cbxCD, 1);
    drives->addWidget(bbtnUpdate);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(drives);
    layout->addWidget(line);
    layout->addLayout(buttons);

    connectHandler(bbtnUpdate, &QPushButton::clicked, this, &TChangeDisc::bbtnUpdateClick);
    connectHandler(btnOk, &QPushButton::clicked, this, &TChangeDisc::btnOkClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &TChangeDisc::btnCancelClick);
    connectHandler(tmrReload, &QTimer::timeout, this, &TChangeDisc::tmrReloadTimer);
    // FormCreate runs before the timer starts, so the first picture and the phase are set before
    // the first tick.
    FormCreate();
    tmrReload->start(AnimationMilliseconds);
    resize(381, 165);
}

// The default drive is the first entry of the program state's drive list. The combo box stays
// empty until the dialog is shown.
void TChangeDisc::FormCreate() {
    setWindowTitle(QString::fromUtf8(ProductTitle));
    SelectedDrive = programState().DriveList[0];
    AnimationPhase = true;
    bbtnUpdate->setIcon(driveGlyph());
    imgCD->setPixmap(discPicture(false));
}

void TChangeDisc::SetDrive(const QString& drive) {
    SelectedDrive = drive;
}

// The base class handles the event first. FormShow then runs through
// TZelmotApplication::RunReporting.
void TChangeDisc::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TZelmotApplication::RunReporting([this] { FormShow(); });
}

void TChangeDisc::FormShow() {
    bbtnUpdateClick();
}

// EnumerateDrives must run before DriveCount and DriveList are read, because the loop walks the
// list it fills. Each combo entry keeps its mount point as item data, and btnOkClick reads that
// data back.
void TChangeDisc::bbtnUpdateClick() {
    EnumerateDrives(DriveKinds::Optical);
    const WaitCursor wait;
    const std::vector<Volume> volumes = mountedVolumes();
    const ProgramState& state = programState();
    QStringList drives;
    // Repainting is switched off while the list is cleared and refilled, and switched on again
    // once the selection is set.
    cbxCD->setUpdatesEnabled(false);
    cbxCD->clear();
    for (int index = 0; index < state.DriveCount; ++index) {
        const QString& drive = state.DriveList[index];
        QString label;
        // The root path must match exactly. When several volumes match, the last one gives the
        // label.
        for (const Volume& volume : volumes) {
            if (volume.rootPath == drive)
                label = volume.label;
        }
        cbxCD->addItem(driveEntryText(drive, label), drive);
        drives << drive;
    }
    // An empty list gives -1, which leaves nothing selected.
    cbxCD->setCurrentIndex(preselectedDrive(drives, SelectedDrive));
    cbxCD->setUpdatesEnabled(true);
}

// FormCreate shows the first picture and sets the phase to true, so the first tick shows the
// second picture and the pictures alternate from then on.
void TChangeDisc::tmrReloadTimer() {
    imgCD->setPixmap(discPicture(AnimationPhase));
    AnimationPhase = !AnimationPhase;
}

void TChangeDisc::btnOkClick() {
    // The mount point itself rides with each entry, since it may hold blanks or brackets.
    SelectedDrive = cbxCD->currentIndex() < 0 ? QString() : cbxCD->currentData().toString();
    accept();
}

void TChangeDisc::btnCancelClick() {
    reject();
}
