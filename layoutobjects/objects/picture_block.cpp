/*
 * Keeps a picture as shown and, for JPEG sources, the original compressed bytes plus a
 * JpegOrientation recording how they were mirrored and turned to reach it. Flip and Rotate
 * transform the shown image and, when the JPEG holder exists, update the orientation to match.
 * Save can then write the untouched JPEG with three orientation bytes, and Load replays them
 * through the same calls. Other pictures are saved as a bitmap file image whose own header length
 * tells Load how much to read.
 */
#include "layoutobjects/objects/picture_block.h"

#include "base/cp932_codec.h"
#include "base/exceptions.h"
#include "base/little_endian.h"
#include "layoutobjects/imaging/bitmap_file.h"

#include <array>

namespace {

bool isJpegExtension(const QString& extension) {
    return extension == QLatin1String("jpg") || extension == QLatin1String("jpeg");
}

// New turn state by the turn made (rows) and the old state (columns).
constexpr std::array<std::array<std::uint8_t, 4>, 3> TurnAfterRotate{{
    {2, 3, 1, 0},
    {3, 2, 0, 1},
    {1, 0, 3, 2},
}};

[[noreturn]] void unreadable() {
    throw EPictureUnreadable();
}

// The bitmap file header: "BM", then the file's whole length.
constexpr std::size_t BitmapLengthEnd = 6;

} // namespace

// Toggles the named mirror. When both end up set, they are cleared and exchanged for a half turn,
// swapping None and Half. For example, UpsideDown 1 with Turn None, then Flip(1), gives no mirrors
// and Turn Half. Otherwise, a Left or Right turn swaps to the other.
void JpegOrientation::Flip(int direction) {
    std::uint8_t& state = direction == 0 ? UpsideDown : LeftRight;
    state ^= 1;
    if (UpsideDown == 1 && LeftRight == 1) {
        UpsideDown = 0;
        LeftRight = 0;
        if (Turn == BitmapTurn::Half || Turn == BitmapTurn::None)
            Turn = Turn == BitmapTurn::Half ? BitmapTurn::None : BitmapTurn::Half;
    } else if (Turn == BitmapTurn::Left || Turn == BitmapTurn::Right) {
        Turn = Turn == BitmapTurn::Left ? BitmapTurn::Right : BitmapTurn::Left;
    }
}

// A turn outside the table's rows, or a stored Turn above None, leaves the state unchanged.
void JpegOrientation::Rotate(int turn) {
    if (turn < 0 || turn >= static_cast<int>(TurnAfterRotate.size()) || Turn > BitmapTurn::None)
        return;
    Turn = TurnAfterRotate[static_cast<std::size_t>(turn)][Turn];
}

// Lower-casing lets "JPG" also get a holder. The holder is always reset, so kept JPEG bytes are
// dropped even when the extension stays jpg.
void PictureBlock::SetExtension(const QString& text) {
    extension_ = text.toLower();
    jpeg_.reset();
    if (isJpegExtension(extension_))
        jpeg_.emplace();
}

void PictureBlock::SetGraphic(const TGraphic& graphic) {
    if (const auto* jpeg = std::get_if<TJpegImage>(&graphic)) {
        // SetExtension must come first: it resets the holder, so calling it after the assignment
        // below would discard the JPEG bytes.
        SetExtension(QStringLiteral("jpg"));
        jpeg_ = jpeg->data();
        picture_ = jpeg->picture().convertToFormat(QImage::Format_RGB888);
    } else {
        SetExtension(QStringLiteral("bmp"));
        picture_ = std::get<QImage>(graphic).convertToFormat(QImage::Format_RGB888);
    }
    orientation_ = {};
}

void PictureBlock::Clear() {
    SetExtension(QString());
    picture_ = QImage();
    orientation_ = {};
}

bool PictureBlock::Flip(int direction) {
    if (picture_.isNull())
        return false;
    // The orientation is updated only after the image transform succeeded, so a failure leaves
    // picture and orientation in step.
    QImage mirrored = MirrorBitmap(picture_, direction == 1);
    if (mirrored.isNull())
        return false;
    picture_ = std::move(mirrored);
    if (jpeg_)
        orientation_.Flip(direction);
    return true;
}

bool PictureBlock::Rotate(int turn) {
    if (picture_.isNull())
        return false;
    QImage turned = RotateBitmap(picture_, turn);
    if (turned.isNull())
        return false;
    picture_ = std::move(turned);
    if (jpeg_)
        orientation_.Rotate(turn);
    return true;
}

// Unlike Rotate, this leaves the orientation untouched, so a saved JPEG reloads without this half
// turn.
void PictureBlock::TurnShownHalf() {
    if (picture_.isNull())
        return;
    QImage turned = RotateBitmap(picture_, BitmapTurn::Half);
    if (!turned.isNull())
        picture_ = std::move(turned);
}

void PictureBlock::Save(ObjectRecordWriter& Stream) const {
    // A block without a picture writes only an empty extension, whatever extension_ holds.
    const QString extension = picture_.isNull() ? QString() : extension_;
    WriteInvertedAnsiString(toAnsi(extension), Stream);
    if (extension.isEmpty())
        return;
    if (jpeg_) {
        Stream.writeInt32(static_cast<std::int32_t>(jpeg_->size()));
        Stream.writeBytes(std::string_view(jpeg_->constData(), jpeg_->size()));
        for (const std::uint8_t state :
             {orientation_.UpsideDown, orientation_.LeftRight, orientation_.Turn})
            Stream.writeByte(state);
        return;
    }
    // No length prefix is written: the bitmap file's header carries its own length, which
    // readBitmap uses to find the end.
    const QByteArray file = WriteBitmapFile(picture_);
    Stream.writeBytes(std::string_view(file.constData(), file.size()));
}

void PictureBlock::Load(ObjectRecordReader& Stream) {
    // The extension is read outside the try, so a read error there stays an EStreamError. The
    // extension read decides which format follows.
    SetExtension(toWide(ReadInvertedAnsiString(Stream)));
    orientation_ = {};
    if (extension_.isEmpty()) {
        picture_ = QImage();
        return;
    }
    try {
        if (jpeg_)
            readJpeg(Stream);
        else
            readBitmap(Stream);
    } catch (const EStreamError&) {
        unreadable();
    }
}

void PictureBlock::readJpeg(ObjectRecordReader& Stream) {
    // The length is bounded by what remains: a damaged one must not reach past the record.
    const std::int32_t length = Stream.readInt32();
    if (length < 0 || static_cast<std::size_t>(length) > Stream.remaining())
        unreadable();
    const std::string_view bytes = Stream.readBytes(static_cast<std::size_t>(length));
    std::optional<TJpegImage> jpeg =
        TJpegImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!jpeg)
        unreadable();
    jpeg_ = jpeg->data();
    picture_ = jpeg->picture().convertToFormat(QImage::Format_RGB888);
    const std::uint8_t upsideDown = Stream.readByte();
    const std::uint8_t leftRight = Stream.readByte();
    const std::uint8_t turn = Stream.readByte();
    // The stored bytes are replayed through this block's own Flip and Rotate, mirrors before the
    // turn. Because Load reset the orientation, these calls rebuild it. Any nonzero mirror byte
    // counts as set.
    if (upsideDown)
        Flip(0);
    if (leftRight)
        Flip(1);
    if (turn != BitmapTurn::None)
        Rotate(turn);
}

void PictureBlock::readBitmap(ObjectRecordReader& Stream) {
    const std::string_view head = Stream.readBytes(BitmapLengthEnd);
    LittleEndianReader header(head);
    header.skip(2);
    const std::uint32_t length = header.readUInt32().value_or(0);
    // The length includes the six header bytes: a value of 1000 needs 994 more remaining bytes,
    // and a value below 6 cannot be a file.
    if (length < BitmapLengthEnd || length - BitmapLengthEnd > Stream.remaining())
        unreadable();
    // The header is joined back on so ReadBitmapFile sees a whole file.
    std::string file(head);
    file += Stream.readBytes(length - BitmapLengthEnd);
    LittleEndianReader reader(file);
    std::optional<QImage> picture = ReadBitmapFile(reader);
    if (!picture || picture->isNull())
        unreadable();
    picture_ = picture->convertToFormat(QImage::Format_RGB888);
}
