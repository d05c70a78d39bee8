/*
 * Shows the .bmp, .jpg and .jpeg pictures of one folder as an icon grid and hands a chosen
 * picture's absolute path, as a zero-terminated ANSI string in WM_COPYDATA, to the background
 * selection dialog or, failing that, to the print picture window. showFolder clears the list, adds
 * one item per picture with a placeholder icon and its path under PathRole, then starts a
 * zero-interval timer. Each timer tick, loadNextThumbnails replaces a few placeholders and
 * advances nextThumbnail_, so a large folder never blocks the window. Double-clicking an item, or
 * pressing the use button, goes through handOverCurrent, which reports when neither window
 * accepted the picture.
 */
#include "outside/pixmend/image_browser_window.h"

#include "base/cp932_codec.h"
#include "platform/image_browser_link.h"
#include "platform/local_message_window.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {

// Grid cells are 40 pixels larger than the icon to leave room for the wrapped file name.
constexpr int ThumbnailSide = 96;
// Thumbnails decoded per timer tick, so events are handled between batches.
constexpr int ThumbnailsPerTurn = 8;
// The role under which each item keeps its picture's absolute path.
constexpr int PathRole = Qt::UserRole;

const QStringList PictureFilters = {QStringLiteral("*.bmp"), QStringLiteral("*.jpg"),
                                    QStringLiteral("*.jpeg")};

// The picture scaled into a square, centred, so the grid stays even; null when unreadable.
QIcon thumbnailOf(const QString& path) {
    // When the header gives a size, the decoder scales while reading; otherwise the full image is
    // read and scaled afterwards.
    QImageReader reader(path);
    const QSize full = reader.size();
    if (full.isValid())
        reader.setScaledSize(full.scaled(ThumbnailSide, ThumbnailSide, Qt::KeepAspectRatio));
    QImage picture = reader.read();
    if (picture.isNull())
        return {};
    if (!full.isValid())
        picture = picture.scaled(ThumbnailSide, ThumbnailSide, Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation);
    QPixmap square(ThumbnailSide, ThumbnailSide);
    square.fill(Qt::transparent);
    QPainter canvas(&square);
    // Centres the scaled picture: a 96 by 72 picture is drawn at (0, 12), leaving transparent
    // bands above and below.
    canvas.drawImage((ThumbnailSide - picture.width()) / 2, (ThumbnailSide - picture.height()) / 2,
                     picture);
    canvas.end();
    return QIcon(square);
}

QString hintText(bool selecting) {
    return selecting ? QStringLiteral("使う画像をダブルクリックするか、選んで"
                                      "「この画像を使う」を押してください。")
                     : QStringLiteral("画像をダブルクリックすると、開いている背景の選択画面か"
                                      "印刷画面に渡します。");
}

} // namespace

// Empty when the absolute path does not come back unchanged from the ANSI conversion, so a path
// with characters the code page cannot hold is never sent; the appended zero terminates the string
// for the receiver.
std::optional<QByteArray> handOverData(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    const AnsiString text = toAnsi(full);
    if (toWide(text) != full)
        return std::nullopt;
    QByteArray data(text.data(), static_cast<qsizetype>(text.size()));
    data.append('\0');
    return data;
}

// False when the path cannot be encoded or neither window took it; the print window is tried only
// when sending to the background dialog fails.
bool handOverPicture(const QString& path) {
    const std::optional<QByteArray> data = handOverData(path);
    if (!data)
        return false;
    // The background dialog first: while it shows, the designer behind it takes nothing.
    return LocalMessageWindow::send(QString::fromUtf8(BackImageDialogTitle), WM_COPYDATA, *data) ||
           LocalMessageWindow::send(QString::fromUtf8(PictureEditorTitle), WM_COPYDATA, *data);
}

ImageBrowserWindow::ImageBrowserWindow(const QString& folder, bool selecting, QWidget* parent)
    : QMainWindow(parent), folderEdit_(new QLineEdit), folderButton_(new QPushButton),
      pictureList_(new QListWidget), useButton_(new QPushButton), countLabel_(new QLabel) {
    setWindowTitle(QString::fromUtf8(ImageBrowserTitle));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("フォルダ:")));
    folderRow->addWidget(folderEdit_, 1);
    folderButton_->setText(QStringLiteral("フォルダ..."));
    folderRow->addWidget(folderButton_);
    layout->addLayout(folderRow);

    pictureList_->setViewMode(QListView::IconMode);
    pictureList_->setIconSize(QSize(ThumbnailSide, ThumbnailSide));
    pictureList_->setGridSize(QSize(ThumbnailSide + 40, ThumbnailSide + 40));
    pictureList_->setResizeMode(QListView::Adjust);
    pictureList_->setMovement(QListView::Static);
    pictureList_->setWordWrap(true);
    pictureList_->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(pictureList_, 1);

    auto* bottomRow = new QHBoxLayout;
    auto* hint = new QLabel(hintText(selecting));
    hint->setWordWrap(true);
    bottomRow->addWidget(hint, 1);
    useButton_->setText(QStringLiteral("この画像を使う"));
    bottomRow->addWidget(useButton_);
    layout->addLayout(bottomRow);
    setCentralWidget(central);
    statusBar()->addWidget(countLabel_);

    connect(folderButton_, &QPushButton::clicked, this, &ImageBrowserWindow::chooseFolder);
    connect(folderEdit_, &QLineEdit::returnPressed, this, &ImageBrowserWindow::openTypedFolder);
    connect(pictureList_, &QListWidget::itemActivated, this, &ImageBrowserWindow::handOverCurrent);
    connect(pictureList_, &QListWidget::currentItemChanged, this,
            &ImageBrowserWindow::updateButtons);
    connect(useButton_, &QPushButton::clicked, this, &ImageBrowserWindow::handOverCurrent);
    // A zero interval fires the timer whenever the event loop is idle, spreading thumbnail loading
    // over many turns.
    thumbnailTimer_.setInterval(0);
    connect(&thumbnailTimer_, &QTimer::timeout, this, &ImageBrowserWindow::loadNextThumbnails);

    resize(640, 480);
    // The list is filled last, once every widget and connection exists.
    showFolder(folder);
}

void ImageBrowserWindow::showFolder(const QString& folder) {
    // Stopping the timer first keeps a previous folder's loading from running against the cleared
    // list.
    thumbnailTimer_.stop();
    pictureList_->clear();
    folder_ = QDir(folder).absolutePath();
    folderEdit_->setText(QDir::toNativeSeparators(folder_));
    // The name filters of QDir ignore letter case, so "A.JPG" is listed as "a.jpg" is.
    const QFileInfoList pictures =
        QDir(folder_).entryInfoList(PictureFilters, QDir::Files | QDir::Readable, QDir::Name);
    // Each item keeps this placeholder until its thumbnail loads; an unreadable picture keeps it
    // for good.
    const QIcon waiting = style()->standardIcon(QStyle::SP_FileIcon);
    for (const QFileInfo& picture : pictures) {
        auto* item = new QListWidgetItem(waiting, picture.fileName(), pictureList_);
        item->setData(PathRole, picture.absoluteFilePath());
        item->setToolTip(QDir::toNativeSeparators(picture.absoluteFilePath()));
    }
    countLabel_->setText(QStringLiteral("%1 枚の画像").arg(pictures.size()));
    nextThumbnail_ = 0;
    if (!pictures.isEmpty())
        thumbnailTimer_.start();
    // Clearing the list removed the current item, so the use button is disabled again.
    updateButtons();
}

// Centres the window on the caller, shrinks it to the screen's available area and clamps it
// inside: on a 1920-pixel-wide area, a 640-pixel window centred at x 1900 would start at 1580 and
// is moved to 1280.
void ImageBrowserWindow::centreOn(const QRect& caller) {
    const QScreen* screen = QGuiApplication::screenAt(caller.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    QRect frame(QPoint(), size().boundedTo(area.size()));
    frame.moveCenter(caller.center());
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.x() + area.width() - frame.width()));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.y() + area.height() - frame.height()));
    setGeometry(frame);
}

void ImageBrowserWindow::bringForward() {
    // Restores a minimised window before raising and activating it.
    showNormal();
    raise();
    activateWindow();
}

void ImageBrowserWindow::chooseFolder() {
    const QString chosen =
        QFileDialog::getExistingDirectory(this, QStringLiteral("フォルダの選択"), folder_);
    if (!chosen.isEmpty())
        showFolder(chosen);
}

void ImageBrowserWindow::openTypedFolder() {
    // An unknown folder leaves the listing unchanged and puts the current folder's path back in
    // the field.
    const QString typed = QDir::fromNativeSeparators(folderEdit_->text().trimmed());
    if (QFileInfo(typed).isDir()) {
        showFolder(typed);
        return;
    }
    QMessageBox::information(this, windowTitle(),
                             QStringLiteral("フォルダ「%1」が見つかりません。").arg(typed));
    folderEdit_->setText(QDir::toNativeSeparators(folder_));
}

void ImageBrowserWindow::loadNextThumbnails() {
    // With 20 pictures, the ticks load items 0 to 7, 8 to 15 and 16 to 19, and the last tick stops
    // the timer.
    const int end = std::min(nextThumbnail_ + ThumbnailsPerTurn, pictureList_->count());
    for (; nextThumbnail_ < end; ++nextThumbnail_) {
        QListWidgetItem* item = pictureList_->item(nextThumbnail_);
        const QIcon thumbnail = thumbnailOf(item->data(PathRole).toString());
        if (!thumbnail.isNull())
            item->setIcon(thumbnail);
    }
    if (nextThumbnail_ >= pictureList_->count())
        thumbnailTimer_.stop();
}

void ImageBrowserWindow::handOverCurrent() {
    // Reached by double-click, Enter and the use button alike; with no current item nothing is
    // sent.
    const QListWidgetItem* item = pictureList_->currentItem();
    if (!item)
        return;
    if (!handOverPicture(item->data(PathRole).toString()))
        QMessageBox::information(this, windowTitle(),
                                 QStringLiteral("背景の選択画面も印刷画面も開いていないか、"
                                                "この画像の場所は渡せません。\n"
                                                "画面を開いてから画像を選んでください。"));
}

void ImageBrowserWindow::updateButtons() {
    useButton_->setEnabled(pictureList_->currentItem() != nullptr);
}
