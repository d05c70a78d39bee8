/*
 * Builds the about dialog: the program icon, title, version, notice, a system line, a bar with the
 * share of physical memory available, and up to two links. TVersionInfoRules supplies every text
 * and figure, and currentMemoryStatus supplies the memory reading. FormCreate fills the widgets
 * once, before the constructor fixes the dialog's size. From then on a one-second timer refreshes
 * the memory figures; done stops it, and showEvent starts it again when the dialog shows once
 * more.
 */
#include "shell/help/version_info.h"

#include "base/cp932_codec.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/launcher.h"
#include "common/app/window_helpers.h"
#include "platform/machine_registry.h"
#include "shell/help/version_info_rules.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr HelpTopic VersionInfoHelpContext = HelpTopic::Cover;
constexpr int RefreshMilliseconds = 1000;
constexpr int IconSize = 48;

QLabel* makeLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// The link target is only a placeholder: a click emits linkActivated, and the address that opens
// is kept in homePage_ or productPage_.
QLabel* makeLink(const char* name, const QString& text, QWidget* parent) {
    QLabel* label = makeLabel(name, "<a href=\"#\">" + text + "</a>", parent);
    label->setCursor(Qt::PointingHandCursor);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    return label;
}

} // namespace

// Widgets are made in the initializer list in the order the members are declared; the version
// label keeps its starting text unless FormCreate can parse the build's version.
TVersionInfo::TVersionInfo(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      imgIcon(makeLabel("imgIcon", {}, this)), lblTitle(makeLabel("lblTitle", ProductTitle, this)),
      lblAppVersion(makeLabel("lblAppVersion", "(21.5)", this)),
      lblCopyright(makeLabel("lblCopyright", {}, this)),
      lblOSVersion(makeLabel("lblOSVersion", {}, this)),
      lblMemoryAvailable(makeLabel("lblMemoryAvailable", {}, this)),
      pgbarMemoryAvailable(new QProgressBar(this)),
      lblMemoryAvailablePer(makeLabel("lblMemoryAvailablePer", {}, this)),
      lblURL(makeLink("lblURL", "Kelvara株式会社のホームページ", this)),
      lblURLApp(makeLink("lblURLApp", "製品の紹介ページ", this)),
      btnOK(new QPushButton("OK", this)), tmrMemory(new QTimer(this)) {
    setObjectName("VersionInfo");
    setWindowTitle("バージョン情報");
    setHelpContext(*this, VersionInfoHelpContext);
    pgbarMemoryAvailable->setObjectName("pgbarMemoryAvailable");
    pgbarMemoryAvailable->setTextVisible(false);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    tmrMemory->setObjectName("tmrMemory");
    tmrMemory->setInterval(RefreshMilliseconds);
    // The title is bold and 1.3 times the default point size.
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    lblTitle->setFont(titleFont);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(lblTitle);
    titleRow->addWidget(lblAppVersion);
    titleRow->addStretch();
    auto* text = new QVBoxLayout;
    text->addLayout(titleRow);
    text->addWidget(lblCopyright);
    text->addSpacing(8);
    text->addWidget(lblOSVersion);
    text->addWidget(lblMemoryAvailable);
    auto* barRow = new QHBoxLayout;
    barRow->addWidget(pgbarMemoryAvailable, 1);
    barRow->addWidget(lblMemoryAvailablePer);
    text->addLayout(barRow);
    text->addSpacing(8);
    text->addWidget(lblURL);
    text->addWidget(lblURLApp);
    auto* top = new QHBoxLayout;
    top->addWidget(imgIcon, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connectHandler(btnOK, &QPushButton::clicked, this, &TVersionInfo::btnOKClick);
    connectHandler(lblURL, &QLabel::linkActivated, this, [this] { lblURLClick(0); });
    connectHandler(lblURLApp, &QLabel::linkActivated, this, [this] { lblURLClick(1); });
    connectHandler(tmrMemory, &QTimer::timeout, this, &TVersionInfo::tmrMemoryTimer);
    // FormCreate runs before the size is fixed, so sizeHint counts the filled-in texts and leaves
    // out hidden links.
    FormCreate();
    setMinimumWidth(440);
    // The dialog cannot be resized, and it is at least 440 pixels wide.
    setFixedSize(sizeHint());
    CenterFormOnOwner(this, nullptr);
}

void TVersionInfo::FormCreate() {
    // The application's window icon is used, else the style's standard computer icon, drawn 48
    // pixels square.
    const QIcon icon = QApplication::windowIcon().isNull()
                           ? style()->standardIcon(QStyle::SP_ComputerIcon)
                           : QApplication::windowIcon();
    imgIcon->setPixmap(icon.pixmap(IconSize, IconSize));
    imgIcon->setFixedSize(IconSize, IconSize);
    // A version that does not start with two numbers leaves the label as constructed.
    if (const auto version = TVersionInfoRules::VersionText(ZELMOT_VERSION))
        lblAppVersion->setText(*version);
    lblCopyright->setText(TVersionInfoRules::NoticeLine);
    lblOSVersion->setText(
        TVersionInfoRules::SystemText(QSysInfo::prettyProductName(), QSysInfo::kernelVersion()));
    ShowConfiguredLinks();
    // One refresh runs before the timer starts, so the figures show at once rather than after the
    // first second.
    tmrMemoryTimer();
    tmrMemory->start();
}

void TVersionInfo::ShowConfiguredLinks() {
    // Turns a stored machine value from its ANSI text into a QString; a value that is not present
    // stays empty, and PageAddress then gives nothing.
    const auto configured = [](const char* value) -> std::optional<QString> {
        const std::optional<AnsiString> stored = MachineRegistry::readValue(value);
        return stored ? std::optional<QString>(toWide(*stored)) : std::nullopt;
    };
    homePage_ = TVersionInfoRules::PageAddress(configured(TVersionInfoRules::HomePageValue));
    productPage_ = TVersionInfoRules::PageAddress(configured(TVersionInfoRules::ProductPageValue));
    // A link is hidden when its value is missing or is not an http or https address with a host.
    lblURL->setHidden(!homePage_);
    lblURLApp->setHidden(!productPage_);
}

void TVersionInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // done stops the timer, so a dialog shown again after closing refreshes at once and restarts
    // it; the check skips a second refresh on the first show, which FormCreate has already done.
    if (!tmrMemory->isActive()) {
        tmrMemoryTimer();
        tmrMemory->start();
    }
}

void TVersionInfo::done(int result) {
    // The timer stops before closing, so no refresh runs while the dialog is hidden.
    tmrMemory->stop();
    QDialog::done(result);
}

void TVersionInfo::btnOKClick() {
    accept();
}

void TVersionInfo::lblURLClick(int Tag) {
    // Failing to open a page shows nothing.
    const std::optional<QUrl>& page = Tag == 1 ? productPage_ : homePage_;
    if (page)
        launcher().openWithDesktop(*page);
}

void TVersionInfo::tmrMemoryTimer() {
    const std::optional<MemoryStatus> status = currentMemoryStatus();
    // When memory cannot be read, the previous figures stay.
    if (!status)
        return;
    const std::int64_t maximum = TVersionInfoRules::BarMaximum(*status);
    const std::int64_t position = TVersionInfoRules::BarPosition(*status);
    // The bar counts in int; a machine with more than 2 TiB shows it scaled alike.
    const int scale = maximum > INT32_MAX ? static_cast<int>(maximum / INT32_MAX + 1) : 1;
    lblMemoryAvailable->setText(TVersionInfoRules::MemoryText(*status));
    pgbarMemoryAvailable->setRange(0, static_cast<int>(maximum / scale));
    pgbarMemoryAvailable->setValue(static_cast<int>(position / scale));
    lblMemoryAvailablePer->setText(TVersionInfoRules::PercentText(*status));
}
