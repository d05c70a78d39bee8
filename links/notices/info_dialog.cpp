/*
 * Shows the notice dialog: a read-only memo of notices and the two start-up switches, for notices
 * and for update checks. runStartNotices and showNoticesOnRequest drive it. Each one checks the
 * server through engine_ (CheckServer), loads notices through rules_ (LoadNotice), then shows the
 * dialog with showOver, which copies the switches into the program state. A start-up check may
 * also run the updates, and RestartRequested tells the caller whether to restart. The destructor
 * writes the notice file back.
 */
#include "links/notices/info_dialog.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/program_state.h"
#include "common/app/window_helpers.h"
#include "links/update/update_dialog.h"
#include "links/update/update_sequence.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr const char* ExplanationText =
    "起動時にインターネットに接続して、製品のお知らせ情報の取得や、最新のアップ\n"
    "デートが公開されているかの確認をおこなうことができます。";
constexpr int MemoWidth = 520;
constexpr int MemoHeight = 260;

QString noticeFolder() {
    return programState().SettingsFolder + QStringLiteral("info/");
}

QCheckBox* makeCheckBox(const char* name, const char* text, bool checked, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

// Shows the dialog over the address-book window and takes its switches.
void showOver(TInfoDialog& dialog, QWidget* owner) {
    // The result of exec is ignored, so the switches are taken whether the user pressed OK or
    // closed the window.
    CenterFormOnOwner(&dialog, owner);
    dialog.exec();
    ProgramState& state = programState();
    state.ShowNotices = dialog.GetShowNotices();
    state.UpdateCheck = dialog.GetCheckUpdate();
}

} // namespace

TInfoDialog::TInfoDialog(QWidget* owner)
    : QDialog(owner), rules_(noticeFolder()), engine_(std::make_unique<TUpdateDialog>()) {
    setObjectName("InfoDialog");
    setWindowTitle("お知らせ");
    const ProgramState& state = programState();
    mmoInfo = new QPlainTextEdit(this);
    mmoInfo->setObjectName("mmoInfo");
    mmoInfo->setReadOnly(true);
    mmoInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmoInfo->setMinimumSize(MemoWidth, MemoHeight);
    auto* explanation = new QLabel(QString::fromUtf8(ExplanationText), this);
    chkInfo = makeCheckBox("chkInfo", "起動時にお知らせ情報を取得し、お知らせを表示する",
                           state.ShowNotices, this);
    chkUpdate =
        makeCheckBox("chkUpdate", "起動時に最新アップデートの確認をする", state.UpdateCheck, this);
    btnOK = new QPushButton("OK", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mmoInfo);
    layout->addWidget(explanation);
    layout->addWidget(chkInfo);
    layout->addWidget(chkUpdate);
    layout->addLayout(buttons);
}

TInfoDialog::~TInfoDialog() {
    // Every path that built a dialog writes the notice file when the dialog goes away.
    WriteNoticeFile();
}

bool TInfoDialog::CheckServer(bool Silent) {
    QWidget* owner = ownerWindow();
    if (!engine_->CanConnect()) {
        if (!Silent)
            AppMessageBox(owner, engine_->MessageText, QString::fromUtf8(ProductTitle),
                          MessageBoxFlags::Exclamation);
        return false;
    }
    // A successful CheckUpdate is enough to count the server as reached. The notices themselves
    // are fetched later, through LoadNotice.
    if (engine_->CheckUpdate())
        return true;
    if (!Silent)
        AppMessageBox(owner, checkFailureText("お知らせ情報の取得がおこなえません  ", *engine_),
                      QString::fromUtf8(ProductTitle), MessageBoxFlags::Information);
    return false;
}

void TInfoDialog::LoadNotice(bool WelcomeOnly) {
    // The fetch is passed as a callback so that rules_ can call it when it needs the text. The
    // callback answers nothing when FetchNotice fails, and the engine's notice lines otherwise.
    rules_.LoadNotice(WelcomeOnly, engine_->NoticeDate, [this]() -> std::optional<QStringList> {
        if (!engine_->FetchNotice())
            return std::nullopt;
        return engine_->NoticeLines;
    });
    showMemo();
}

void TInfoDialog::ReadNoticeFile() {
    rules_.ReadNoticeFile();
    showMemo();
}

void TInfoDialog::WriteNoticeFile() {
    rules_.WriteNoticeFile();
}

void TInfoDialog::RunAutoUpdate() {
    RestartRequested = RunFoundUpdates(*engine_, ownerWindow(), false);
}

bool TInfoDialog::GetShowNotices() const {
    return chkInfo->isChecked();
}

bool TInfoDialog::GetCheckUpdate() const {
    return chkUpdate->isChecked();
}

void TInfoDialog::showMemo() {
    mmoInfo->setPlainText(rules_.Memo.join(QLatin1Char('\n')));
}

QWidget* TInfoDialog::ownerWindow() {
    // With no parent, messages are shown over the dialog itself.
    return parentWidget() ? parentWidget() : this;
}

bool runStartNotices(QWidget* addressList) {
    const ProgramState& state = programState();
    // A start that shows nothing and asks the server nothing builds no dialog: the book opens
    // at once.
    if (!state.FirstRun && !state.ShowNotices && !state.UpdateCheck)
        return false;
    TInfoDialog dialog(addressList);
    if (state.FirstRun) {
        dialog.LoadNotice(true);
        showOver(dialog, addressList);
    }
    // state refers to programState(), so after showOver this line sees the switches the user just
    // chose. On a first run, clearing both ends without contacting the server. A silent check that
    // fails also returns false.
    if (!(state.ShowNotices || state.UpdateCheck) || !dialog.CheckServer(true))
        return false;
    // A first run has already shown the welcome notice, so the full notices are shown only on
    // later starts.
    if (state.ShowNotices && !state.FirstRun) {
        dialog.LoadNotice(false);
        showOver(dialog, addressList);
    }
    if (state.UpdateCheck)
        dialog.RunAutoUpdate();
    // This is whatever RunAutoUpdate set, when it ran.
    return dialog.RestartRequested;
}

bool showNoticesOnRequest(QWidget* addressList) {
    TInfoDialog dialog(addressList);
    // Here the check is not silent, so the user is told why the notices could not be shown.
    if (!dialog.CheckServer(false))
        return false;
    dialog.LoadNotice(false);
    showOver(dialog, addressList);
    return true;
}
