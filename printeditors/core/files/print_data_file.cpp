/*
 * Turns a page into the bytes of a print-data file and back, and does the same for the frame
 * defaults file. Saving renders a preview picture, encodes it as JPEG, builds the bytes and writes
 * them through WriteFileSafely. Loading reads the whole file and checks its complemented magic.
 * The body is then read in the exact order WriteLayoutBytes writes it: header, preview, DataForm,
 * background, fixed frames, the four classes of free frames, and the sender block. Frames are
 * collected with their z-index and placed on the page only at the end, even when a damaged tail
 * stopped the reading.
 */
#include "printeditors/core/files/print_data_file.h"

#include "base/binary_document.h"
#include "base/exceptions.h"
#include "base/file_replace.h"
#include "base/little_endian.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/text/text_helpers.h"
#include "layoutobjects/imaging/jpeg_image.h"
#include "layoutobjects/imaging/resample_bitmap.h"
#include "layoutobjects/objects/picture_block.h"
#include "printdialogs/printdata/print_data_kind.h"
#include "printeditors/core/frames/frame_sets.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/page/editor_undo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

void writeMagic(std::string_view magic, ObjectRecordWriter& out) {
    // The magic is stored complemented and followed by the writer's current version as an int32.
    // readMagic compares after complementing back.
    out.writeBytes(complementBytes(magic));
    out.writeInt32(CurrentFileVersion);
}

// Reads the magic and the version; the version, or nothing when the magic is not the one.
std::optional<std::int32_t> readMagic(std::string_view bytes, std::string_view magic) {
    LittleEndianReader in(bytes);
    const auto stored = in.readBytes(magic.size());
    if (!stored || complementBytes(*stored) != magic)
        return std::nullopt;
    // A file that ends right after its magic reads as version 0.
    return in.readInt32().value_or(0);
}

void writeFrame(const TEditorPage& page, const TDrawRect& frame, ObjectRecordWriter& out) {
    // The z-index comes before each record, the order in which readFreeFrames and readFixedFrames
    // read it back.
    out.writeInt32(ZIndexOf(page, &frame));
    frame.SaveToStream(out);
}

template <typename List>
void writeFrames(const TEditorPage& page, const List& frames, ObjectRecordWriter& out) {
    for (const auto& frame : frames)
        writeFrame(page, *frame, out);
}

std::int32_t countOf(std::size_t size) {
    return static_cast<std::int32_t>(size);
}

// These counts are written in the same order as writeFreeFrames writes the frames: pictures,
// texts, figures, QR codes. readBody uses counts[0..3] in that order.
void writeFreeCounts(const TEditorPage& page, ObjectRecordWriter& out) {
    out.writeInt32(countOf(page.Pictures().size()));
    out.writeInt32(countOf(page.Texts().size()));
    out.writeInt32(countOf(page.Figures().size()));
    out.writeInt32(countOf(page.QRCodes().size()));
}

void writeFreeFrames(const TEditorPage& page, ObjectRecordWriter& out) {
    writeFrames(page, page.Pictures(), out);
    writeFrames(page, page.Texts(), out);
    writeFrames(page, page.Figures(), out);
    writeFrames(page, page.QRCodes(), out);
}

// The designer writes 4 + 4 + 16 + 8 = 32 bytes here and the other kinds 4 + 4 + 16 + 4 = 28. In
// the designer, byte 4 says whether a background record follows. In the others, bytes 4 and 5 are
// the print target and the individual-layout flag.
void writeHeader(const TEditorPage& page, ObjectRecordWriter& out) {
    const bool design = page.profile().kind == TPrintDataKind::Design;
    out.writeInt32(page.Paper().FormatIndex);
    if (design) {
        out.writeByte(page.Background().GetMode() != 0 ? 1 : 0);
        out.writeBytes(std::string(3, '\0'));
    } else {
        out.writeByte(static_cast<std::uint8_t>(page.PrintTarget()));
        out.writeByte(page.IndividualLayout() != 0 ? 1 : 0);
        out.writeBytes(std::string(2, '\0'));
    }
    writeFreeCounts(page, out);
    if (design) {
        out.writeByte(page.SenderBlock() ? 1 : 0);
        out.writeBytes(std::string(7, '\0'));
    } else {
        out.writeInt32(0);
    }
}

void writeDataForm(const TDataFormRec& form, ObjectRecordWriter& out) {
    LittleEndianWriter record;
    form.write(record);
    out.writeBytes(record.bytes());
}

// The frames read with their z-index, in file order; placed on the page once all are read.
using PlacedFrames = std::vector<std::pair<std::int32_t, TDrawRect*>>;

// stable_sort keeps file order among equal z-indexes, and only the order counts, not the values.
// Frames A, B, C with z 5, 2, 2 go on the page as B, C, A, lowest z first, which is the top.
void placeInZOrder(TEditorPage& page, PlacedFrames& placed) {
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TDrawRect*> topFirst;
    topFirst.reserve(placed.size());
    for (const auto& [z, frame] : placed)
        topFirst.push_back(frame);
    page.PlaceFrames(topFirst);
}

// byte4 and byte5 mean different things by kind, as writeHeader lays them out.
struct LayoutHeader {
    std::int32_t formatIndex = 0;
    std::uint8_t byte4 = 0;
    std::uint8_t byte5 = 0;
    std::array<std::int32_t, 4> counts{};
    std::uint8_t senderBlock = 0;
};

// The whole fixed-size header is taken at once, so a field missing from a short block reads as 0.
// In the designer, byte5 and the two skipped bytes are its padding.
LayoutHeader readHeader(ObjectRecordReader& in, bool design) {
    const std::string_view raw = in.readBytes(static_cast<std::size_t>(
        printDataKindInfo(design ? TPrintDataKind::Design : TPrintDataKind::AddressLayout)
            .HeaderSize));
    LittleEndianReader header(raw);
    LayoutHeader h;
    h.formatIndex = header.readInt32().value_or(0);
    h.byte4 = header.readUInt8().value_or(0);
    h.byte5 = header.readUInt8().value_or(0);
    header.skip(2);
    for (auto& count : h.counts)
        count = header.readInt32().value_or(0);
    if (design)
        h.senderBlock = header.readUInt8().value_or(0);
    return h;
}

// Reads the free frames of one class: as many as counted, as far as the file goes. A count
// beyond what the bytes left could hold ends the read as a damaged file would.
template <typename Frame>
void readFreeFrames(ObjectRecordReader& in, std::int32_t count, TEditorPage& page,
                    PlacedFrames& placed, const std::function<void(Frame&)>& prepare) {
    // With 100 bytes left, at most 12 frames can fit, so a count of 13 throws before anything is
    // allocated.
    constexpr std::size_t smallestRecord = 8; // a z-index and at least one int32 of record
    if (count < 0 || static_cast<std::size_t>(count) > in.remaining() / smallestRecord)
        throw EStreamError(QStringLiteral("Stream read error"));
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t z = in.readInt32();
        auto frame = std::make_unique<Frame>();
        if (prepare)
            prepare(*frame);
        frame->LoadFromStream(in);
        // The record is still read, to move past it. The frame is then destroyed at the end of
        // this pass.
        if (z < 0)
            continue;
        // The raw pointer is taken before ownership moves to the page, and it stays valid there.
        placed.emplace_back(z, frame.get());
        page.AppendFreeFrame(std::move(frame));
    }
}

bool inActiveSet(const TEditorPage& page, const TDrawRect* frame) {
    return std::find(page.FixedFrames().begin(), page.FixedFrames().end(), frame) !=
           page.FixedFrames().end();
}

// Only a shown frame of the active set goes on the page, whatever z-index a damaged file gives
// the others.
void readFixedFrames(ObjectRecordReader& in, TEditorPage& page, PlacedFrames& placed) {
    // Both sets are always in the file and are read whichever one is active. Only the active set's
    // shown frames are placed.
    for (const auto* set : {&page.AutoFrames(), &page.IndividualFrames()})
        for (const auto& frame : *set) {
            const std::int32_t z = in.readInt32();
            frame->LoadFromStream(in);
            if (z >= 0 && frame->GetVisible() != 0 && inActiveSet(page, frame.get()))
                placed.emplace_back(z, frame.get());
        }
}

// How far the body was read: what must be made consistent also after a damaged tail.
struct BodyProgress {
    PlacedFrames placed;
    bool dataFormRead = false;
};

void readBody(ObjectRecordReader& in, TEditorPage& page, const QString& qrFolder,
              TLayoutReading& reading, BodyProgress& progress,
              const TAfterLayoutHeader& afterHeader) {
    const bool design = page.profile().kind == TPrintDataKind::Design;
    const LayoutHeader header = readHeader(in, design);
    reading.FormatIndex = header.formatIndex;
    reading.headerRead = true;
    // Set before afterHeader runs, because the paper callback decides by this index.
    page.Paper().FormatIndex = header.formatIndex;
    if (!design) {
        // A print target byte above 2, such as 7, becomes 2.
        page.SetPrintTarget(static_cast<TPrintTarget>(std::min<std::uint8_t>(header.byte4, 2)));
        // The frame set is chosen before the fixed frames are read, so inActiveSet uses the file's
        // choice.
        SelectFrameSetQuietly(page, header.byte5 != 0);
    }
    if (afterHeader)
        afterHeader(reading);
    // The preview picture is checked against the bytes left and skipped. Nothing is decoded.
    const std::int32_t pictureLength = in.readInt32();
    if (pictureLength < 0 || static_cast<std::size_t>(pictureLength) > in.remaining())
        throw EStreamError(QStringLiteral("Stream read error"));
    in.readBytes(static_cast<std::size_t>(pictureLength));
    LittleEndianReader form(in.readBytes(TDataFormRec::ByteSize));
    // A DataForm record that does not parse becomes a default record rather than ending the
    // reading.
    page.DataForm() = TDataFormRec::read(form).value_or(TDataFormRec{});
    progress.dataFormRead = true;
    PlacedFrames& placed = progress.placed;
    if (design && header.byte4 == 1) {
        page.Background().LoadFromStream(in);
        reading.backgroundRead = true;
    }
    readFixedFrames(in, page, placed);
    readFreeFrames<TIllustRect>(in, header.counts[0], page, placed, {});
    readFreeFrames<TWordRect>(in, header.counts[1], page, placed, {});
    readFreeFrames<TFigureRect>(in, header.counts[2], page, placed, {});
    // The work folder is set before LoadFromStream, which needs it to render the code.
    readFreeFrames<TQRCodeRect>(in, header.counts[3], page, placed,
                                [&](TQRCodeRect& qr) { qr.WorkFolder = qrFolder; });
    if (design && header.senderBlock == 1) {
        const std::int32_t z = in.readInt32();
        auto block = std::make_unique<TSenderRect>();
        block->LoadFromStream(in);
        // A sender block with a negative z-index is read to move past it and then dropped.
        if (z >= 0) {
            page.SetSenderBlock(std::move(block));
            placed.emplace_back(z, page.SenderBlock());
        }
    }
}

} // namespace

std::string_view PrintDataMagic(TPrintDataKind kind) {
    return printDataKindInfo(kind).Magic;
}

// Each step here must match readBody's reading order, since the reader has no record tags to find
// its place.
std::string WriteLayoutBytes(const TEditorPage& page, const QByteArray& thumbnailJpeg) {
    ObjectRecordWriter out;
    writeMagic(PrintDataMagic(page.profile().kind), out);
    writeHeader(page, out);
    out.writeInt32(static_cast<std::int32_t>(thumbnailJpeg.size()));
    out.writeBytes(std::string_view(thumbnailJpeg.constData(),
                                    static_cast<std::size_t>(thumbnailJpeg.size())));
    writeDataForm(page.DataForm(), out);
    if (page.profile().hasBackground && page.Background().GetMode() != 0)
        page.Background().SaveToStream(out);
    writeFrames(page, page.AutoFrames(), out);
    writeFrames(page, page.IndividualFrames(), out);
    writeFreeFrames(page, out);
    if (page.profile().hasSenderBlock && page.SenderBlock())
        writeFrame(page, *page.SenderBlock(), out);
    return out.bytes();
}

TLayoutReading ReadLayoutBytes(std::string_view bytes, TEditorPage& page, const QString& qrFolder,
                               const TAfterLayoutHeader& afterHeader) {
    TLayoutReading reading;
    const std::string_view magic = PrintDataMagic(page.profile().kind);
    // Returns the reading unchanged, with result WrongFormat, when the magic does not match.
    const auto version = readMagic(bytes, magic);
    if (!version)
        return reading;
    reading.FileVersion = *version;
    reading.result = TLayoutReading::Result::Read;
    // Clamped so substr never starts past the end of a file that holds only the magic.
    const std::size_t bodyStart = std::min(bytes.size(), magic.size() + 4);
    ObjectRecordReader in(bytes.substr(bodyStart), *version);
    BodyProgress progress;
    try {
        // A file too short to hold its version is still of the right kind, so it counts as Damaged
        // rather than WrongFormat.
        if (bytes.size() < magic.size() + 4)
            throw EStreamError(QStringLiteral("Stream read error"));
        readBody(in, page, qrFolder, reading, progress, afterHeader);
    } catch (const EStreamError&) {
        // A record that cannot be read whole ends the reading; the page keeps what was read
        // before it. A missing catalogue is no damage of the file and goes on to the caller.
        reading.result = TLayoutReading::Result::Damaged;
    } catch (const EPictureUnreadable&) {
        reading.result = TLayoutReading::Result::Damaged;
    }
    // The fixed frames take the layout's size classes also when a damaged tail cut the reading
    // short, so a damaged layout saved and opened again looks as it did.
    if (progress.dataFormRead && page.profile().kind != TPrintDataKind::Design)
        page.ApplyDataForm();
    // Runs after the catch, so the frames read before the damage still reach the page.
    placeInZOrder(page, progress.placed);
    return reading;
}

std::string WriteFrameDefaultsBytes(const TWordRect& text, const TFigureRect& figure,
                                    const TSenderRect* senderBlock) {
    ObjectRecordWriter out;
    writeMagic(FrameDefaultsMagic, out);
    text.SaveToStream(out);
    figure.SaveToStream(out);
    // The sender block is optional and has no flag. The reader tells it apart by whether bytes
    // remain.
    if (senderBlock != nullptr)
        senderBlock->SaveToStream(out);
    return out.bytes();
}

TFrameDefaultsReading ReadFrameDefaultsBytes(std::string_view bytes, TWordRect& text,
                                             TFigureRect& figure, TSenderRect* senderBlock) {
    const auto version = readMagic(bytes, FrameDefaultsMagic);
    if (!version)
        return TFrameDefaultsReading::WrongFormat;
    const std::size_t bodyStart = std::min(bytes.size(), FrameDefaultsMagic.size() + 4);
    ObjectRecordReader in(bytes.substr(bodyStart), *version);
    try {
        text.LoadFromStream(in);
        figure.LoadFromStream(in);
        // Without a sender block when the caller has none to fill or the file ends after the
        // figure.
        if (senderBlock == nullptr || in.remaining() == 0)
            return TFrameDefaultsReading::WithoutSenderBlock;
        senderBlock->LoadFromStream(in);
        return TFrameDefaultsReading::WithSenderBlock;
    } catch (const EStreamError&) {
        // Records read before the failure keep what they loaded.
        return TFrameDefaultsReading::Damaged;
    }
}

// Paper 1000 × 1480 becomes 378 × 559 pixels, since 377.95 and 559.37 are rounded half away from
// zero. In a box of 200, the scale is min(0.529, 0.358), which gives 135 × 200.
QSize ThumbnailSize(std::int32_t paperWidth, std::int32_t paperHeight, int box) {
    const auto w = static_cast<double>(RoundHalfAway(paperWidth / 254.0L * 96));
    const auto h = static_cast<double>(RoundHalfAway(paperHeight / 254.0L * 96));
    // A paper of zero or negative size gives an empty size, which RenderThumbnail takes as no
    // picture.
    if (w <= 0 || h <= 0)
        return {};
    const double scale = std::min(box / w, box / h);
    // nearbyint rounds halves to even in the default rounding mode.
    return {static_cast<int>(std::nearbyint(w * scale)),
            static_cast<int>(std::nearbyint(h * scale))};
}

bool WriteFileSafely(const QString& path, std::string_view bytes, const TDeviceWrite& write) {
    const QFileInfo target(path);
    // Creates the target folder when it is missing.
    if (!QDir().mkpath(target.absolutePath()))
        return false;
    const bool written = replaceFileWith(path, [&](QIODevice& file) {
        return write ? write(file, bytes) : writeAllBytes(file, bytes);
    });
    if (!written)
        return false;
    // The "$$" file is removed only after the new file has taken the path's place.
    QFile::remove(target.absoluteDir().filePath(QStringLiteral("$$") + target.fileName()));
    return true;
}

QImage RenderThumbnail(TEditorPage& page, int box) {
    // The label editor's paper format is one cell; the designer's page is its design paper.
    const TPaperFormatRec& format = page.Paper().PaperFormat;
    // The designer's page size in 96-dpi pixels is turned into 0.1 mm, so both cases reach
    // ThumbnailSize in the same unit.
    const QSize size = page.profile().designPaper
                           ? QSize(page.PageWidth(), page.PageHeight()) * 254 / 96
                           : QSize(format.Width, format.Height);
    const QSize thumb = ThumbnailSize(size.width(), size.height(), box);
    if (thumb.isEmpty())
        return {};
    QImage picture(thumb, QImage::Format_RGB888);
    picture.fill(Qt::white);
    if (page.profile().hasPaperPicture && !page.Paper().PaperImage.isNull()) {
        QImage paper = page.Paper().PaperImage.convertToFormat(QImage::Format_RGB888);
        ResizeBitmap(paper, &picture, thumb.width(), thumb.height(), ResampleFilter::Best);
    }
    // Uses the same rounding as ThumbnailSize, so frames are drawn at exactly the picture's scale.
    // A paper 378 pixels wide in a 135-pixel picture gives about 0.357.
    const double scale = static_cast<double>(thumb.width()) /
                         static_cast<double>(RoundHalfAway(size.width() / 254.0L * 96));
    QPainter painter(&picture);
    // ZOrder lists the top frame first, so walking it backwards draws the top frame last.
    for (auto it = page.ZOrder().rbegin(); it != page.ZOrder().rend(); ++it) {
        TDrawRect* frame = *it;
        auto* illustration = dynamic_cast<TIllustRect*>(frame);
        frame->SetZoom(scale);
        if (illustration != nullptr)
            illustration->SetHighQuality(1);
        frame->Draw(painter, 0, 0);
        if (illustration != nullptr)
            illustration->SetHighQuality(0);
        // Restores the page's zoom, or 1.0 when that zoom is not positive, so the thumbnail leaves
        // the editor's view as it was.
        frame->SetZoom(page.Zoom() > 0 ? page.Zoom() : 1.0);
    }
    return picture;
}

bool SaveLayoutFile(TEditorPage& page, const QString& path, QWidget* owner,
                    const TDeviceWrite& write) {
    const QByteArray jpeg = EncodeJpeg(RenderThumbnail(page, 200), 90);
    if (!WriteFileSafely(path, WriteLayoutBytes(page, jpeg), write)) {
        AppMessageBox(owner, SaveFailedMessage, QString::fromUtf8(ProductTitle),
                      MessageBoxFlags::Stop);
        return false;
    }
    page.SetModified(false);
    // A file name the page already has is kept, so saving a copy does not rename the open layout.
    if (page.FileName().isEmpty())
        page.SetFileName(path);
    return true;
}

bool LoadLayoutFile(TEditorPage& page, const QString& path, QWidget* owner, const QString& qrFolder,
                    TLayoutReading* reading, const TAfterLayoutHeader& afterHeader) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("ファイルを開けません: ") + path);
    // A file above the limit is read as no bytes, which fails the magic check and shows as the
    // wrong format.
    const QByteArray bytes = file.size() <= MaxLayoutFileBytes ? file.readAll() : QByteArray();
    file.close();
    const TLayoutReading read =
        ReadLayoutBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                        page, qrFolder, afterHeader);
    if (reading != nullptr)
        *reading = read;
    const QString caption = QString::fromUtf8(ProductTitle);
    if (read.result == TLayoutReading::Result::WrongFormat) {
        AppMessageBox(owner, WrongFormatMessage, caption, MessageBoxFlags::Information);
        return false;
    }
    if (read.result == TLayoutReading::Result::Damaged)
        AppMessageBox(owner, DamagedFileMessage, caption, MessageBoxFlags::Exclamation);
    // Reached for both Read and Damaged, so a damaged layout is still open under its path.
    page.SetFileName(path);
    page.SetLayoutOpen(true);
    page.SetModified(false);
    return true;
}
