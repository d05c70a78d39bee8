#pragma once

#include "base/exceptions.h"
#include "layoutobjects/imaging/bitmap_transforms.h"
#include "layoutobjects/imaging/image_files.h"
#include "layoutobjects/objects/object_record.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

// What a picture block that cannot be read raises: the file that holds it stops loading, and a
// reader that keeps what it read before (a damaged layout) tells it from other failures.
inline const QString PictureUnreadableMessage = QStringLiteral("画像が読み込めませんでした  ");
class EPictureUnreadable : public Exception {
public:
    EPictureUnreadable() : Exception(PictureUnreadableMessage) {}
};

// How the picture shown came from the stored JPEG: mirrored upside-down when UpsideDown is 1,
// left-right when LeftRight is 1, and then turned by Turn (a BitmapTurn).
struct JpegOrientation {
    std::uint8_t UpsideDown = 0;
    std::uint8_t LeftRight = 0;
    std::uint8_t Turn = BitmapTurn::None;

    // Follows a mirror of the shown picture: 0 upside-down, 1 left-right. Both mirrors
    // together are a half turn.
    void Flip(int direction);
    // Follows a turn of the shown picture: BitmapTurn::Left, Right or Half.
    void Rotate(int turn);
    friend bool operator==(const JpegOrientation&, const JpegOrientation&) = default;
};

// The picture of a picture object or a page background: the picture as shown (24 bits), the
// lower-case extension of the file it came from and, for "jpg" and "jpeg", the JPEG bytes it was
// loaded from with the orientation that turns them into the shown picture. Records store the
// JPEG bytes verbatim, any other picture as a bitmap file image.
class PictureBlock {
public:
    const QImage& Picture() const { return picture_; }
    const QString& Extension() const { return extension_; }
    // The JPEG holder exists exactly for the extensions "jpg" and "jpeg".
    bool HasJpegHolder() const { return jpeg_.has_value(); }
    QByteArray JpegData() const { return jpeg_.value_or(QByteArray()); }
    const JpegOrientation& Orientation() const { return orientation_; }

    // Extension := lower case of the text; the JPEG holder is dropped and, for "jpg" and "jpeg",
    // an empty one made.
    void SetExtension(const QString& text);
    // The graphic becomes the picture ("bmp" for a bitmap, "jpg" for a JPEG picture, whose
    // bytes are kept); the orientation starts over.
    void SetGraphic(const TGraphic& graphic);
    // No picture, no extension, no JPEG holder.
    void Clear();
    // Mirrors (0 upside-down, 1 left-right) or turns the shown picture and follows it in the
    // orientation; false, changing nothing, when there is no picture or the transform fails.
    bool Flip(int direction);
    bool Rotate(int turn);
    // A half turn of the shown picture that the orientation does not follow (a page shown
    // turned).
    void TurnShownHalf();

    // The extension as an inverted string, then, when it is not empty, the picture block: the
    // JPEG length, its bytes and the three orientation bytes, or a bitmap file image. An empty
    // picture is written with an empty extension.
    void Save(ObjectRecordWriter& Stream) const;
    // Reads what Save wrote; an empty extension clears the block. A block that cannot be read
    // raises EPictureUnreadable.
    void Load(ObjectRecordReader& Stream);

private:
    void readJpeg(ObjectRecordReader& Stream);
    void readBitmap(ObjectRecordReader& Stream);

    QImage picture_;
    QString extension_;
    std::optional<QByteArray> jpeg_;
    JpegOrientation orientation_;
};
