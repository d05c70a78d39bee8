#include "common/controls/paint_panel.h"

#include <QKeyEvent>
#include <QPainter>

TPaintPanel::TPaintPanel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
}

void TPaintPanel::SetAutoSize(bool Value) {
    if (Value == autoSize_)
        return;
    autoSize_ = Value;
    int width = 0;
    int height = 0;
    if (autoSize_ && CanAutoSize(width, height))
        resize(width, height);
    updateGeometry();
}

void TPaintPanel::SetCenter(bool Value) {
    if (Value == center_)
        return;
    center_ = Value;
    update();
}

const QImage& TPaintPanel::Image() {
    if (!image_)
        image_.emplace();
    return *image_;
}

void TPaintPanel::SetImage(const QImage* Value) {
    if (Value) {
        image_ = *Value;
        ImageChanged();
    } else {
        image_.reset();
    }
    update();
}

void TPaintPanel::EditImage(const std::function<void(QImage&)>& change) {
    if (!image_)
        image_.emplace();
    change(*image_);
    ImageChanged();
}

// An auto-sizing panel follows every change of its picture, keeping its position.
void TPaintPanel::ImageChanged() {
    if (autoSize_ && image_->width() > 0 && image_->height() > 0) {
        const int frames = 2 * frameExtent();
        resize(image_->width() + frames, image_->height() + frames);
        updateGeometry();
    }
    update();
}

bool TPaintPanel::CanAutoSize(int& NewWidth, int& NewHeight) const {
    if (!image_)
        return false;
    const int frames = 2 * frameExtent();
    NewWidth = image_->width() + frames;
    NewHeight = image_->height() + frames;
    return true;
}

QSize TPaintPanel::sizeHint() const {
    int width = 0;
    int height = 0;
    if (autoSize_ && CanAutoSize(width, height))
        return {width, height};
    return QWidget::sizeHint();
}

// The width of the frames on one side: outer bevel, border, inner bevel.
int TPaintPanel::frameExtent() const {
    int extent = borderWidth_;
    if (bevelOuter_ != TPanelBevel::bvNone)
        extent += bevelWidth_;
    if (bevelInner_ != TPanelBevel::bvNone)
        extent += bevelWidth_;
    return extent;
}

template <typename T> void TPaintPanel::changeFrame(T& member, T value) {
    if (value == member)
        return;
    member = value;
    updateGeometry();
    update();
}

void TPaintPanel::SetBevelOuter(TPanelBevel Value) {
    changeFrame(bevelOuter_, Value);
}

void TPaintPanel::SetBevelInner(TPanelBevel Value) {
    changeFrame(bevelInner_, Value);
}

void TPaintPanel::SetBevelWidth(int Value) {
    changeFrame(bevelWidth_, Value);
}

void TPaintPanel::SetBorderWidth(int Value) {
    changeFrame(borderWidth_, Value);
}

QColor TPaintPanel::Color() const {
    return palette().color(QPalette::Window);
}

void TPaintPanel::SetColor(const QColor& Value) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Value);
    setPalette(colours);
    update();
}

void TPaintPanel::SetCaption(const QString& Value) {
    caption_ = Value;
    update();
}

void TPaintPanel::SetAlignment(TAlignment Value) {
    alignment_ = Value;
    update();
}

void TPaintPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect rect = this->rect();
    painter.fillRect(rect, Color());
    if (bevelOuter_ != TPanelBevel::bvNone)
        drawBevel(painter, rect, bevelOuter_);
    // The border has the panel's colour, which the background already painted.
    rect.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    if (bevelInner_ != TPanelBevel::bvNone)
        drawBevel(painter, rect, bevelInner_);
    if (image_)
        drawImage(painter, rect);
    if (OnPaint)
        OnPaint(this, painter, rect);
    drawCaption(painter, rect);
}

// A 3-D frame of BevelWidth lines, one pixel each, shrinking the rectangle: the top and left
// edges in one colour, the bottom and right edges (the corners included) in the other.
void TPaintPanel::drawBevel(QPainter& painter, QRect& rect, TPanelBevel bevel) const {
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    const bool lowered = bevel == TPanelBevel::bvLowered;
    const QColor& topLeft = lowered ? shadow : highlight;
    const QColor& bottomRight = lowered ? highlight : shadow;
    for (int line = 0; line < bevelWidth_; ++line) {
        const int left = rect.left();
        const int top = rect.top();
        const int right = rect.right();
        const int bottom = rect.bottom();
        painter.fillRect(left, top, 1, bottom - top, topLeft);
        painter.fillRect(left, top, right - left, 1, topLeft);
        painter.fillRect(right, top, 1, bottom - top + 1, bottomRight);
        painter.fillRect(left, bottom, right - left + 1, 1, bottomRight);
        rect.adjust(1, 1, -1, -1);
    }
}

// The picture is drawn unscaled: its top-left part, or with Center its middle part (a picture
// smaller than the area then sits in the middle of it).
void TPaintPanel::drawImage(QPainter& painter, const QRect& inner) const {
    QPoint source(0, 0);
    if (center_)
        source = {(image_->width() - inner.width()) / 2, (image_->height() - inner.height()) / 2};
    painter.drawImage(inner, *image_, QRect(source, inner.size()));
}

// One line as high as the font's "W", centred vertically in the inner area. Qt mirrors the
// alignment itself for right-to-left widgets.
void TPaintPanel::drawCaption(QPainter& painter, const QRect& inner) const {
    if (caption_.isEmpty())
        return;
    const int lineHeight = fontMetrics().size(Qt::TextSingleLine, QStringLiteral("W")).height();
    const int top = (inner.top() + inner.top() + inner.height() - lineHeight) / 2;
    const QRect line(inner.left(), top, inner.width(), lineHeight);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(
        line, horizontalQtAlignment(alignment_) | Qt::AlignVCenter | Qt::TextExpandTabs, caption_);
}

// Arrow keys stay with the focused panel; its owner's key hooks see them first.
void TPaintPanel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
