/*
 * Shows the documents of one kind with a thumbnail preview, around the list, heading and OK row
 * that TPrintDataDialog supplies. When lvFileSelectItem gets a new selection, it reads the file's
 * thumbnail into a TThumbnailBox, and placePreview sizes that box inside the fixed square panel. A
 * file that has vanished is reported and its entry is dropped. showEvent makes the first entry
 * current if none is selected. done keeps the dialog open on OK while nothing is selected, which
 * also covers double-clicks routed to OK.
 */
#include "printdialogs/printdata/print_data_open_dialog.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/controls/named_component.h"
#include "printdialogs/objectdialogs/enter_target.h"
#include "printdialogs/printdata/print_data_files.h"
#include "printdialogs/printdata/print_data_list.h"
#include "printdialogs/printdata/print_data_title_rules.h"

#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

// The thumbnail stretched over the whole box with a grey line around it; nothing without one.
class TThumbnailBox : public QWidget {
public:
    using QWidget::QWidget;

    QImage Bitmap;

protected:
    // The image is stretched to the box's own size; placePreview gives the box the image's
    // proportions, so nothing is distorted. The frame rectangle is shrunk by one pixel so its
    // right and bottom lines stay inside the widget.
    void paintEvent(QPaintEvent*) override {
        if (Bitmap.isNull())
            return;
        QPainter painter(this);
        painter.drawImage(rect(), Bitmap);
        painter.setPen(QColor(128, 128, 128));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

namespace {

// Side of the square preview panel in pixels; the picture is fitted into the panel's contents
// rectangle, inside its frame.
constexpr int PreviewSide = 194;

} // namespace

TPrintDataOpenDialog::TPrintDataOpenDialog(QWidget* owner)
    : TPrintDataDialog(owner, QStringLiteral("開く")) {
    pnlPreview = named<QFrame>("pnlPreview", this);
    pnlPreview->setFrameShape(QFrame::StyledPanel);
    pnlPreview->setFixedSize(PreviewSide, PreviewSide);
    preview_ = new TThumbnailBox(pnlPreview);
    // pbxPreview is the same widget seen as a plain QWidget; it starts with no size, so nothing
    // shows until a thumbnail is placed.
    pbxPreview = preview_;
    pbxPreview->setObjectName(QStringLiteral("pbxPreview"));
    pbxPreview->resize(0, 0);

    // The preview takes the right-hand column's whole height in the fixed client area, so OK
    // and キャンセル stand under the list.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(4);
    grid->addLayout(listHeading(), 0, 0);
    grid->addWidget(lvFile, 1, 0);
    grid->addLayout(okCancelRow(), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("プレビュー"), this), 0, 1, Qt::AlignBottom);
    grid->addWidget(pnlPreview, 1, 1, 2, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);
    setFixedSize(613, 237);

    // A double-click presses OK, so it goes through the same selection check in done.
    connectHandler(lvFile, &QTreeWidget::itemDoubleClicked, this, [this] { btnOK->click(); });
    focusOnEnter(lvFile, [this] { return btnOK; });
}

void TPrintDataOpenDialog::SetCurrentName(const QString& Title) {
    list_->SetCurrentName(Title, false);
}

QString TPrintDataOpenDialog::GetSelectedName() const {
    return list_->SelectedTitle();
}

const QImage& TPrintDataOpenDialog::PreviewBitmap() const {
    return preview_->Bitmap;
}

void TPrintDataOpenDialog::lvFileSelectItem(QTreeWidgetItem* item) {
    // Cleared first so that a missing file or an unreadable thumbnail leaves no earlier picture
    // behind.
    preview_->Bitmap = QImage();
    if (item != nullptr) {
        const QString path = list_->PathOf(item->text(0));
        if (!QFile::exists(path)) {
            AppMessageBox(this, TPrintDataTitleRules::FileNotFoundMessage,
                          QString::fromUtf8(ProductTitle), MessageBoxFlags::Information);
            // Deleting the item also removes it from the tree; the preview is not placed again,
            // and its cleared bitmap paints nothing.
            delete item;
            return;
        }
        // A failed read gives a null image, which placePreview turns into a box of no size.
        preview_->Bitmap = ReadPrintDataThumbnail(path, list_->Kind).value_or(QImage());
    }
    placePreview();
}

// The picture at 90 % of the panel's tighter side, centred.
void TPrintDataOpenDialog::placePreview() {
    const QImage& bitmap = preview_->Bitmap;
    if (bitmap.isNull()) {
        pbxPreview->setGeometry(0, 0, 0, 0);
    } else {
        const QSize client = pnlPreview->contentsRect().size();
        // Example: contents of 190 by 190 and a 400 by 300 thumbnail give scale min(0.57, 0.4275)
        // = 0.4275, which makes a 171 by 128 box placed 9 and 31 pixels from the contents' corner.
        const double scale = std::min(0.9 * client.height() / bitmap.height(),
                                      0.9 * client.width() / bitmap.width());
        const int width = static_cast<int>(std::lround(bitmap.width() * scale));
        const int height = static_cast<int>(std::lround(bitmap.height() * scale));
        const QRect inner = pnlPreview->contentsRect();
        pbxPreview->setGeometry(inner.left() + (client.width() - width) / 2,
                                inner.top() + (client.height() - height) / 2, width, height);
    }
    // Repainted even when the geometry is unchanged, since a new thumbnail of the same size would
    // otherwise leave the old picture on screen.
    pbxPreview->update();
}

void TPrintDataOpenDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Making an entry current when none is selected, for instance when SetCurrentName found no
    // match, lets the dialog open with something chosen.
    if (list_->SelectedItem() == nullptr && lvFile->topLevelItemCount() > 0)
        lvFile->setCurrentItem(lvFile->topLevelItem(0));
}

void TPrintDataOpenDialog::done(int result) {
    // OK with no selected entry is ignored and the dialog stays open; any other result closes it.
    if (result == QDialog::Accepted && list_->SelectedItem() == nullptr)
        return;
    QDialog::done(result);
}
