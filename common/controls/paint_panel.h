#pragma once

#include "common/text/alignment.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

class QPainter;

// The bevels of a panel's frame.
enum class TPanelBevel { bvNone, bvLowered, bvRaised };

// Painting hook of the paint panel: called after the picture and before the caption, with the
// rectangle inside the panel's frames.
using TPaintEvent = std::function<void(QObject* Sender, QPainter& Canvas, const QRect& Rect)>;

// A panel (colour, outer bevel, border, inner bevel, caption) that paints an assigned picture
// inside its frames and offers a painting hook. The print editors draw their page on it and
// dialogs show previews on it. It may size itself to the picture, and it keeps the arrow keys
// it receives, so a focused panel gets them instead of its scroll area or dialog.
class TPaintPanel : public QWidget {
    Q_OBJECT

public:
    explicit TPaintPanel(QWidget* parent = nullptr);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool Value);
    bool Center() const { return center_; }
    void SetCenter(bool Value);

    // The picture; reading it creates an empty one when there is none.
    const QImage& Image();
    // nullptr removes the picture; anything else is copied into it.
    void SetImage(const QImage* Value);
    // Changes the picture in place (creating it when there is none); the panel then sizes
    // itself and repaints as after any change of the picture.
    void EditImage(const std::function<void(QImage&)>& change);
    bool HasImage() const { return image_.has_value(); }

    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel Value);
    TPanelBevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(TPanelBevel Value);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int Value);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int Value);
    QColor Color() const;
    void SetColor(const QColor& Value);
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& Value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value);

    // The size the panel takes to show the whole picture inside its frames; false without a
    // picture.
    bool CanAutoSize(int& NewWidth, int& NewHeight) const;

    TPaintEvent OnPaint;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ImageChanged();
    template <typename T> void changeFrame(T& member, T value);
    int frameExtent() const;
    void drawBevel(QPainter& painter, QRect& rect, TPanelBevel bevel) const;
    void drawImage(QPainter& painter, const QRect& inner) const;
    void drawCaption(QPainter& painter, const QRect& inner) const;

    std::optional<QImage> image_;
    bool autoSize_ = false;
    bool center_ = false;
    TPanelBevel bevelOuter_ = TPanelBevel::bvRaised;
    TPanelBevel bevelInner_ = TPanelBevel::bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    QString caption_;
    TAlignment alignment_ = TAlignment::taCenter;
};
