/*
 * Tests how print layouts and frame defaults are written to bytes and read back, including damaged
 * input, and how layout files are saved and loaded. Most tests build a page, write it with
 * WriteLayoutBytes, read the bytes into a fresh page of the same kind with ReadLayoutBytes, and
 * compare frames, z-order or the bytes themselves. The damage tests overwrite or cut bytes at
 * offsets that are either fixed in LayoutOffsets or measured by writing a smaller page. A damaged
 * read must still leave a consistent page, and that page must write bytes that read back cleanly.
 * The file tests use WriteFileSafely, SaveLayoutFile and LoadLayoutFile in a temporary folder and
 * record message boxes instead of showing them.
 */
#include "printeditors/core/files/print_data_file.h"

#include "base/exceptions.h"
#include "base/little_endian.h"
#include "layoutobjects/imaging/jpeg_image.h"
#include "layoutobjects/objects/address_rect.h"
#include "layoutobjects/objects/barcode_rect.h"
#include "platform/printing/printer_service.h"
#include "printeditors/core/frames/frame_sets.h"
#include "printeditors/core/page/editor_page.h"
#include "tests/support/message_box_recorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

namespace {

class PrintDataFile : public testing::Test {
    // The fixture installs an empty list of printer backends as a member, so that list is in place
    // for each whole test and goes away when the test ends.
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
};

// Each int becomes one char through static_cast, so values above 127 keep their bit pattern. For
// example, 0xFF is stored as the byte 0xFF, even where char is signed.
std::string hexBytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

// The reference is taken before ownership moves to the page, so the caller can keep configuring
// the frame. It stays valid only while the page holds that frame.
template <typename Frame> Frame& addFree(TEditorPage& page, TRect rect) {
    auto frame = std::make_unique<Frame>();
    frame->SetRect(rect);
    Frame& added = *frame;
    page.AppendFreeFrame(std::move(frame));
    return added;
}

// Every frame of the list leaves the page.
template <typename Frame>
void dropAll(TEditorPage& page, const std::vector<std::unique_ptr<Frame>>& list) {
    // The loop ends only because DeleteFrame removes the frame from this same list. The argument
    // must be the page's own list, such as page.Pictures(), and not a copy.
    while (!list.empty())
        page.DeleteFrame(list.back().get());
}

// An address layout on the individual set: two fixed frames and three free ones on the page in
// a mixed order, one picture off the page.
void buildLayout(TEditorPage& page) {
    // The reading test expects this index back in TLayoutReading::FormatIndex.
    page.Paper().FormatIndex = -2;
    // This selects the individual frame set, which the reading test sees as IndividualLayout() ==
    // 1.
    page.UseFrameSet(true);
    // A frame of the automatic set is given its own rectangle even though it is never placed. This
    // lets the reading test check that inactive frames keep their rectangles.
    page.AutoFrames()[0]->SetRect(TRect{11, 12, 113, 114});
    page.IndividualFrames()[0]->SetRect(TRect{20, 30, 200, 90});
    page.IndividualFrames()[4]->SetRect(TRect{40, 50, 140, 150});
    // The picture is left out of PlaceFrames below, so it exists but is not on the page. The
    // reading test expects reading to drop it.
    auto& offPicture = addFree<TIllustRect>(page, TRect{1, 2, 3, 4});
    auto& text1 = addFree<TWordRect>(page, TRect{5, 6, 70, 80});
    auto& text2 = addFree<TWordRect>(page, TRect{9, 9, 90, 90});
    auto& figure = addFree<TFigureRect>(page, TRect{15, 16, 170, 180});
    // The reference is only named for clarity, and this cast keeps it from counting as unused.
    static_cast<void>(offPicture);
    // This z-order interleaves two fixed frames (individual 4 and 0) with free frames. The reading
    // test rebuilds exactly this order from the read page's lists.
    page.PlaceFrames({&text2, page.IndividualFrames()[4].get(), &figure,
                      page.IndividualFrames()[0].get(), &text1});
}

// The rectangles are copied in list order, so comparing two results checks the count, the order
// and each rectangle at once.
std::vector<TRect> rectsOf(const std::vector<std::unique_ptr<TDrawRect>>& frames) {
    std::vector<TRect> rects;
    for (const auto& frame : frames)
        rects.push_back(frame->GetRect());
    return rects;
}

TEST_F(PrintDataFile, MagicsVersionAndHeaderAreStoredAsTheFormatSays) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    buildLayout(page);
    page.SetPrintTarget(TPrintTarget::RecipientAndSender);
    // Deleting the figure and then emptying the z-order leaves no placed frames, so the compared
    // bytes are fixed.
    dropAll(page, page.Figures());
    page.PlaceFrames({});
    const std::string bytes = WriteLayoutBytes(page, {});
    // The listed bytes number 38, and with the 12 zeros the total is 50, which is
    // LayoutOffsets{}.picture. The comparison therefore covers every byte before the preview
    // picture's length.
    const std::string expected =
        hexBytes({0xA5, 0x9A, 0x93, 0x92, 0x90, 0x8B, 0xDF, 0xB3, 0x9E, 0x86, 0x90, 0x8A, 0x8B,
                  0xDF, 0xB9, 0x96, 0x93, 0x9A, 0x58, 0x02, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF,
                  0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00}) +
        std::string(12, '\0');
    // Only the prefix is compared, because the frame records that follow are not fixed here.
    EXPECT_EQ(bytes.substr(0, expected.size()), expected);

    TWordRect text;
    TFigureRect figure;
    // Writing with a null sender block gives the plain form of the frame defaults file.
    const std::string defaults = WriteFrameDefaultsBytes(text, figure, nullptr);
    const std::string defaultsStart =
        hexBytes({0xA5, 0x9A, 0x93, 0x92, 0x90, 0x8B, 0xDF, 0xBB, 0x9A, 0x99, 0x9E, 0x8A, 0x93,
                  0x8B, 0xAC, 0x9A, 0x8B, 0x8B, 0x96, 0x91, 0x98, 0x58, 0x02, 0x00, 0x00});
    EXPECT_EQ(defaults.substr(0, defaultsStart.size()), defaultsStart);

    for (TPrintDataKind kind :
         {TPrintDataKind::LabelSheet, TPrintDataKind::BusinessCard, TPrintDataKind::Design}) {
        TEditorPage other(kind);
        const std::string written = WriteLayoutBytes(other, {});
        const std::string_view magic = PrintDataMagic(kind);
        std::string stored = written.substr(0, magic.size());
        // The magic is stored with each byte bit-inverted, so inverting it back must give
        // PrintDataMagic(kind). For example, a magic byte 0x41 would stand in the file as 0xBE.
        for (char& c : stored)
            c = static_cast<char>(~static_cast<unsigned char>(c));
        EXPECT_EQ(stored, magic);
    }
}

TEST_F(PrintDataFile, ALayoutReadsBackWithItsSetZOrderAndInactiveFrames) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    buildLayout(page);
    // An image of 135 x 200 is the size ThumbnailSize gives for a 1000 x 1480 paper in a box of
    // 200.
    const QByteArray jpeg = EncodeJpeg(QImage(135, 200, QImage::Format_RGB888), 90);
    const std::string bytes = WriteLayoutBytes(page, jpeg);

    TEditorPage read(TPrintDataKind::AddressLayout);
    const TLayoutReading reading = ReadLayoutBytes(bytes, read, {});
    ASSERT_EQ(reading.result, TLayoutReading::Result::Read);
    EXPECT_EQ(reading.FormatIndex, -2);
    EXPECT_EQ(read.IndividualLayout(), 1);
    // After reading, FixedFrames() is the individual set itself, holding the same pointers and not
    // copies.
    ASSERT_EQ(read.FixedFrames().size(), read.IndividualFrames().size());
    EXPECT_EQ(read.FixedFrames()[0], read.IndividualFrames()[0].get());
    EXPECT_EQ(rectsOf(read.AutoFrames()), rectsOf(page.AutoFrames()));
    EXPECT_EQ(rectsOf(read.IndividualFrames()), rectsOf(page.IndividualFrames()));
    EXPECT_TRUE(read.Pictures().empty()); // the picture off the page is dropped
    ASSERT_EQ(read.Texts().size(), 2u);
    // Texts are listed in the order they were appended, so the text2 of buildLayout is Texts()[1].
    // This order mirrors the PlaceFrames call in buildLayout.
    const std::vector<TDrawRect*> expectedOrder{
        read.Texts()[1].get(), read.IndividualFrames()[4].get(), read.Figures()[0].get(),
        read.IndividualFrames()[0].get(), read.Texts()[0].get()};
    EXPECT_EQ(read.ZOrder(), expectedOrder);
    // Frames of the automatic set are read with their rectangles but are never placed on the page.
    for (const auto& frame : read.AutoFrames())
        EXPECT_FALSE(read.IsOnPage(frame.get()));

    // Without the dropped picture the page writes the same bytes again.
    dropAll(page, page.Pictures());
    // The source page still holds its off-page picture. Once that is gone, both pages must produce
    // identical bytes, which shows that reading lost nothing else.
    EXPECT_EQ(WriteLayoutBytes(read, jpeg), WriteLayoutBytes(page, jpeg));
}

TEST_F(PrintDataFile, ADesignKeepsItsFreeFramesAndSenderBlock) {
    TEditorPage page(TPrintDataKind::Design);
    page.Paper().FormatIndex = 3;
    page.SetSenderBlock(std::make_unique<TSenderRect>());
    page.SenderBlock()->SetRect(TRect{100, 100, 300, 400});
    auto& text = addFree<TWordRect>(page, TRect{5, 6, 70, 80});
    // The sender block takes part in the z-order like a free frame.
    page.PlaceFrames({&text, page.SenderBlock()});
    const std::string bytes = WriteLayoutBytes(page, {});

    TEditorPage read(TPrintDataKind::Design);
    ASSERT_EQ(ReadLayoutBytes(bytes, read, {}).result, TLayoutReading::Result::Read);
    ASSERT_NE(read.SenderBlock(), nullptr);
    EXPECT_EQ(read.SenderBlock()->GetRect(), (TRect{100, 100, 300, 400}));
    EXPECT_EQ(read.ZOrder(), (std::vector<TDrawRect*>{read.Texts()[0].get(), read.SenderBlock()}));
    // Rewriting the read page must reproduce the original bytes exactly.
    EXPECT_EQ(WriteLayoutBytes(read, {}), bytes);
}

// Where in a written layout the fields stand, for damaging them.
struct LayoutOffsets {
    std::size_t header = 18 + 4;
    std::size_t textCount = header + 12;
    std::size_t picture = header + 28;
};

// The value is encoded little-endian and replaces exactly 4 bytes, so the length of the file does
// not change. For example, 0x7FFFFFFF becomes FF FF FF 7F.
void putInt32(std::string& bytes, std::size_t at, std::int32_t value) {
    LittleEndianWriter writer;
    writer.writeInt32(value);
    bytes.replace(at, 4, writer.bytes());
}

TEST_F(PrintDataFile, DamagedFilesKeepWhatWasReadAndSaySo) {
    TEditorPage source(TPrintDataKind::AddressLayout);
    buildLayout(source);
    dropAll(source, source.Pictures());
    const std::string good = WriteLayoutBytes(source, {});
    const LayoutOffsets at;
    // The z-index of the last free frame (the figure): its record is the file's tail.
    TEditorPage measure(TPrintDataKind::AddressLayout);
    buildLayout(measure);
    dropAll(measure, measure.Pictures());
    dropAll(measure, measure.Figures());
    // The measured page differs from the source page only by its last free frame. Its written size
    // is therefore the offset where the figure's record starts in good.
    const std::size_t figureStart = WriteLayoutBytes(measure, {}).size();

    // texts is the expected count of read text frames, and onPage is the expected z-order size.
    struct Case {
        const char* name;
        std::string bytes;
        TLayoutReading::Result result;
        std::size_t texts;
        std::size_t onPage;
    };
    std::string wrongMagic = good;
    wrongMagic[0] = 0;
    std::string hugeCount = good;
    // A text count far beyond the file must stop reading as Damaged without looping over missing
    // records. The two fixed frames read before it stay placed.
    putInt32(hugeCount, at.textCount, 0x7FFFFFFF);
    std::string hugePicture = good;
    // The preview length points past the end of the file, and no frames come after it.
    putInt32(hugePicture, at.picture, 0x7FFFFFF0);
    std::string farZ = good;
    // The figure's z-index lies far beyond the number of frames. Reading still succeeds and places
    // all five frames, with the figure last, as checked below.
    putInt32(farZ, figureStart, 1000000);
    const std::vector<Case> cases{
        {"wrong magic", wrongMagic, TLayoutReading::Result::WrongFormat, 0, 0},
        {"empty", std::string(), TLayoutReading::Result::WrongFormat, 0, 0},
        {"cut header", good.substr(0, at.header + 10), TLayoutReading::Result::Damaged, 0, 0},
        {"count beyond the file", hugeCount, TLayoutReading::Result::Damaged, 0, 2},
        {"picture beyond the file", hugePicture, TLayoutReading::Result::Damaged, 0, 0},
        {"cut frame", good.substr(0, figureStart + 10), TLayoutReading::Result::Damaged, 2, 4},
        {"far z-index", farZ, TLayoutReading::Result::Read, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorPage page(TPrintDataKind::AddressLayout);
        const TLayoutReading reading = ReadLayoutBytes(c.bytes, page, {});
        EXPECT_EQ(reading.result, c.result);
        EXPECT_EQ(page.Texts().size(), c.texts);
        EXPECT_EQ(page.ZOrder().size(), c.onPage);
        // Any figure that is read must end up at the top of the z-order. This holds both for the
        // far z-index and for a figure whose record is whole.
        EXPECT_TRUE(page.Figures().empty() || page.ZOrder().back() == page.Figures()[0].get());
    }
}

// Part of the page model every reading must leave intact: each frame on the page once, a
// fixed frame only when it belongs to the active set and is shown, a free frame only from its
// own list.
void expectConsistentPage(const TEditorPage& page) {
    std::vector<const TDrawRect*> seen;
    for (const TDrawRect* frame : page.ZOrder()) {
        // seen holds only earlier entries, so a count above zero means the frame appears twice.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), frame), 0);
        seen.push_back(frame);
        const bool fixed = std::find(page.FixedFrames().begin(), page.FixedFrames().end(), frame) !=
                           page.FixedFrames().end();
        auto inList = [frame](const auto& list) {
            return std::any_of(list.begin(), list.end(),
                               [frame](const auto& owned) { return owned.get() == frame; });
        };
        const bool free = inList(page.Pictures()) || inList(page.Texts()) ||
                          inList(page.Figures()) || inList(page.QRCodes());
        EXPECT_TRUE(fixed || free);
        // Only fixed frames must be visible when placed; free frames are not checked for this.
        if (fixed) {
            EXPECT_NE(frame->GetVisible(), 0);
        }
    }
    EXPECT_TRUE(page.Selection().empty());
    EXPECT_EQ(page.CurrentIndex(), -1);
}

// This returns the first place at or after from where the 4-byte little-endian value appears, or
// npos. Any bytes that happen to match are found too, which is why the callers use a distinctive
// value.
std::size_t findInt32(const std::string& bytes, std::int32_t value, std::size_t from) {
    LittleEndianWriter writer;
    writer.writeInt32(value);
    return bytes.find(writer.bytes(), from);
}

TEST_F(PrintDataFile, DamagedLayoutsLeaveAConsistentPageThatWritesTheSameBytesAgain) {
    TEditorPage source(TPrintDataKind::AddressLayout);
    buildLayout(source);
    dropAll(source, source.Pictures());
    // Size classes the frames do not hold yet: reading gives them to the fixed frames.
    source.DataForm().AddressSize = 5;
    source.DataForm().NameSize = 1;
    QImage pixels(8, 8, QImage::Format_RGB888);
    pixels.fill(Qt::darkCyan);
    const auto jpeg = TJpegImage::fromData(EncodeJpeg(pixels, 90));
    ASSERT_TRUE(jpeg.has_value());
    const TGraphic graphic = *jpeg;
    auto& picture = addFree<TIllustRect>(source, TRect{60, 60, 120, 120});
    // graphic is a local of this test that stays in scope until after the write below.
    picture.SetPicture(&graphic);
    // This places the picture on the page, so a picture record with image data is written among
    // the free frames.
    source.PlaceAtBottom(&picture);
    // This font size is chosen so that its 4 bytes can be found after freeStart with findInt32.
    constexpr std::int32_t MarkedPoints = 23456;
    TFont marked = source.Texts()[0]->GetFont();
    marked.SetSize(MarkedPoints);
    source.Texts()[0]->SetFont(marked);
    const std::string good = WriteLayoutBytes(source, {});

    const LayoutOffsets at;
    // The source was written with an empty preview, so the picture length is followed by no image
    // bytes. The fixed frames therefore start right after the length and the data form record.
    const std::size_t fixedStart = at.picture + 4 + TDataFormRec::ByteSize;
    TEditorPage withoutFree(TPrintDataKind::AddressLayout);
    buildLayout(withoutFree);
    dropAll(withoutFree, withoutFree.Pictures());
    dropAll(withoutFree, withoutFree.Texts());
    dropAll(withoutFree, withoutFree.Figures());
    // The page without free frames matches the source up to its free section, so its size is the
    // offset where the free frames begin in good.
    const std::size_t freeStart = WriteLayoutBytes(withoutFree, {}).size();

    // A hidden frame of the active set and a frame of the inactive set, both with a z-index.
    std::string offSetOnPage = good;
    putInt32(offSetOnPage, fixedStart, 0); // the first frame of the automatic set
    TEditorPage hiddenSource(TPrintDataKind::AddressLayout);
    buildLayout(hiddenSource);
    dropAll(hiddenSource, hiddenSource.Pictures());
    hiddenSource.DataForm() = source.DataForm();
    // Individual frame 4 is placed by buildLayout, so it is written with a z-index even though it
    // is now hidden.
    hiddenSource.IndividualFrames()[4]->SetVisible(0);
    const std::string hiddenOnPage = WriteLayoutBytes(hiddenSource, {});
    // The picture's JPEG no longer decodes.
    std::string badPicture = good;
    // FF D8 FF is the start of a JPEG stream. It is searched for only after freeStart, so the
    // match is the picture frame's image.
    const std::size_t jpegStart = badPicture.find("\xFF\xD8\xFF", freeStart);
    ASSERT_NE(jpegStart, std::string::npos);
    // Sixteen bytes are replaced without changing the length, so the records around the image stay
    // where they are and only decoding fails.
    badPicture.replace(jpegStart, 16, std::string(16, 'x'));
    std::string hugeFont = good;
    const std::size_t fontAt = findInt32(hugeFont, MarkedPoints, freeStart);
    ASSERT_NE(fontAt, std::string::npos);
    putInt32(hugeFont, fontAt, std::numeric_limits<std::int32_t>::min());

    struct Case {
        const char* name;
        std::string bytes;
        TLayoutReading::Result result;
    };
    const std::vector<Case> cases{
        {"inactive set on the page", offSetOnPage, TLayoutReading::Result::Read},
        {"hidden fixed frame on the page", hiddenOnPage, TLayoutReading::Result::Read},
        {"unreadable picture", badPicture, TLayoutReading::Result::Damaged},
        {"cut inside the fixed frames", good.substr(0, fixedStart + 200),
         TLayoutReading::Result::Damaged},
        {"cut inside the free frames", good.substr(0, freeStart + 30),
         TLayoutReading::Result::Damaged},
        {"font size beyond any font", hugeFont, TLayoutReading::Result::Read},
    };
    // Every case, damaged or not, must leave the same invariants. These include the size class 5
    // from the data form on individual frame 1. Writing the result, reading it and writing again
    // must also give identical bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorPage page(TPrintDataKind::AddressLayout);
        const TLayoutReading reading = ReadLayoutBytes(c.bytes, page, {});
        EXPECT_EQ(reading.result, c.result);
        expectConsistentPage(page);
        EXPECT_EQ(page.IndividualLayout(), 1);
        for (const auto& frame : page.AutoFrames())
            EXPECT_FALSE(page.IsOnPage(frame.get()));
        EXPECT_EQ(static_cast<const TAddressRect&>(*page.IndividualFrames()[1]).SizeClass, 5);

        const std::string written = WriteLayoutBytes(page, {});
        TEditorPage again(TPrintDataKind::AddressLayout);
        EXPECT_EQ(ReadLayoutBytes(written, again, {}).result, TLayoutReading::Result::Read);
        expectConsistentPage(again);
        EXPECT_EQ(WriteLayoutBytes(again, {}), written);
    }
}

// These are the bytes that one frame writes for itself, used to find where that frame's record
// stands inside a whole layout.
std::string recordOf(const TDrawRect& frame) {
    ObjectRecordWriter writer;
    frame.SaveToStream(writer);
    return writer.bytes();
}

// A layout that reads with its damage repaired, as opening it in the editor does, and then
// writes the same bytes on every later save.
TEST_F(PrintDataFile, RepairedDamageWritesTheSameBytesOnEveryLaterSave) {
    // A barcode whose stored rectangle lies at the coordinate limit, larger than the paper
    // allows: held to the paper it shrinks about a centre past the limit.
    TEditorPage barcodeSource(TPrintDataKind::AddressLayout);
    // This returns null when the page has no automatic barcode, and the assertion below stops the
    // test in that case.
    auto* barcode = AutomaticBarcode(barcodeSource);
    ASSERT_NE(barcode, nullptr);
    barcode->SetVisible(1);
    barcode->SetBarSize(3);
    // Distinctive coordinates make this frame's record easy to find in the written layout.
    barcode->SetRect(TRect{1234, 2345, 0, 0});
    std::string barcodeAtLimit = WriteLayoutBytes(barcodeSource, {});
    const std::size_t barcodeAt = barcodeAtLimit.find(recordOf(*barcode));
    ASSERT_NE(barcodeAt, std::string::npos);
    // The first four int32 values of the record are set to the coordinate limit. The loop takes
    // them as the four edges of the frame.
    for (std::size_t edge = 0; edge < 4; ++edge)
        putInt32(barcodeAtLimit, barcodeAt + 4 * edge, MaxDesignCoordinate);

    // A design whose background picture is cut short.
    TEditorPage designSource(TPrintDataKind::Design);
    QImage pixels(8, 8, QImage::Format_RGB888);
    pixels.fill(Qt::darkGreen);
    const auto jpeg = TJpegImage::fromData(EncodeJpeg(pixels, 90));
    ASSERT_TRUE(jpeg.has_value());
    const TGraphic graphic = *jpeg;
    designSource.Background().SetPicture(graphic);
    const std::string design = WriteLayoutBytes(designSource, {});
    const std::size_t pictureAt = design.find("\xFF\xD8\xFF");
    ASSERT_NE(pictureAt, std::string::npos);

    // A fixed address frame with a fixed font size, cut after the part every text frame shares.
    TEditorPage addressSource(TPrintDataKind::AddressLayout);
    auto& address = static_cast<TAddressRect&>(*addressSource.AutoFrames()[1]);
    address.SetRect(TRect{321, 432, 543, 654});
    address.SetFontSizeIndex(7);
    const std::string addressLayout = WriteLayoutBytes(addressSource, {});
    const std::string addressRecord = recordOf(address);
    const std::size_t addressAt = addressLayout.find(addressRecord);
    ASSERT_NE(addressAt, std::string::npos);
    const std::size_t sharedEnd = addressAt + addressRecord.size() - 4; // before the size class

    const struct {
        const char* name;
        TPrintDataKind kind;
        std::string bytes;
        TLayoutReading::Result result;
    } cases[] = {
        {"barcode at the coordinate limit", TPrintDataKind::AddressLayout, barcodeAtLimit,
         TLayoutReading::Result::Read},
        {"background cut in its picture", TPrintDataKind::Design, design.substr(0, pictureAt + 10),
         TLayoutReading::Result::Damaged},
        {"background cut after its mode", TPrintDataKind::Design, design.substr(0, pictureAt - 9),
         TLayoutReading::Result::Damaged},
        {"address frame cut before its size class", TPrintDataKind::AddressLayout,
         addressLayout.substr(0, sharedEnd), TLayoutReading::Result::Damaged},
    };
    // This mimics how the editor opens a layout: it reads the bytes and then holds any automatic
    // barcode to the paper. Only the reading result is returned, so the repair made after reading
    // becomes part of what is written next.
    const auto open = [](std::string_view bytes, TEditorPage& page) {
        const TLayoutReading reading = ReadLayoutBytes(bytes, page, {});
        // A maximum barcode size of 1 forces the barcode from the first case to be resized when
        // held to the paper.
        page.Paper().BarcodeMaxSize = 1;
        if (TBarcodeRect* shown = AutomaticBarcode(page))
            HoldBarcodeToPaper(page, *shown);
        return reading.result;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorPage page(c.kind);
        EXPECT_EQ(open(c.bytes, page), c.result);
        // The first save is taken from the repaired page. Two more open-and-save rounds must each
        // read cleanly and write bytes identical to the save before them.
        std::string written = WriteLayoutBytes(page, {});
        for (int save = 2; save <= 3; ++save) {
            SCOPED_TRACE(save);
            TEditorPage again(c.kind);
            EXPECT_EQ(open(written, again), TLayoutReading::Result::Read);
            const std::string rewritten = WriteLayoutBytes(again, {});
            EXPECT_EQ(rewritten, written);
            written = rewritten;
        }
        // After the repair, every edge of every automatic frame lies within the coordinate limit
        // in both directions.
        for (const auto& frame : page.AutoFrames())
            for (const std::int32_t edge : {frame->GetRect().Left, frame->GetRect().Top,
                                            frame->GetRect().Right, frame->GetRect().Bottom})
                EXPECT_LE(std::abs(edge), MaxDesignCoordinate);
    }
}

TEST_F(PrintDataFile, FrameDefaultsReadWithAndWithoutTheSenderBlock) {
    TWordRect text;
    text.SetRect(TRect{1, 2, 30, 40});
    TFigureRect figure;
    figure.SetRect(TRect{5, 6, 70, 80});
    TSenderRect block;
    block.SetRect(TRect{10, 20, 300, 400});
    const std::string designer = WriteFrameDefaultsBytes(text, figure, &block);

    TWordRect readText;
    TFigureRect readFigure;
    TSenderRect readBlock;
    // The sender block is reported only when the bytes hold one and the caller passes a block to
    // fill.
    EXPECT_EQ(ReadFrameDefaultsBytes(designer, readText, readFigure, &readBlock),
              TFrameDefaultsReading::WithSenderBlock);
    EXPECT_EQ(readBlock.GetRect(), block.GetRect());
    // The address layout editor ignores the block at the end.
    EXPECT_EQ(ReadFrameDefaultsBytes(designer, readText, readFigure, nullptr),
              TFrameDefaultsReading::WithoutSenderBlock);
    EXPECT_EQ(readFigure.GetRect(), figure.GetRect());
    const std::string plain = WriteFrameDefaultsBytes(text, figure, nullptr);
    // Plain bytes report no sender block even when the caller offers one.
    EXPECT_EQ(ReadFrameDefaultsBytes(plain, readText, readFigure, &readBlock),
              TFrameDefaultsReading::WithoutSenderBlock);
    // Removing the last 3 bytes makes the file Damaged rather than of the wrong format.
    EXPECT_EQ(
        ReadFrameDefaultsBytes(plain.substr(0, plain.size() - 3), readText, readFigure, nullptr),
        TFrameDefaultsReading::Damaged);
    // A short string with a foreign header is rejected as WrongFormat.
    EXPECT_EQ(ReadFrameDefaultsBytes("Zelmot", readText, readFigure, nullptr),
              TFrameDefaultsReading::WrongFormat);
}

// The longer side is scaled to the box and the shorter side in proportion. For 1000 x 1480 in a
// box of 200, the width is 200 × 1000 / 1480 ≈ 135.1, giving 135. In a box of 500 it is ≈ 337.8,
// giving 338. A zero side gives an empty size.
TEST(Thumbnail, FitsTheBoxWithTiesToEven) {
    struct Case {
        int width, height, box;
        QSize size;
    };
    const std::vector<Case> cases{
        {1000, 1480, 200, {135, 200}}, // 378 x 559 design units
        {1480, 1000, 200, {200, 135}}, {1000, 1480, 500, {338, 500}},
        {2540, 2540, 200, {200, 200}}, {0, 1480, 200, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(ThumbnailSize(c.width, c.height, c.box), c.size);
    }
    // Encoding an image of the computed size and decoding it again must keep that size exactly.
    const QSize size = ThumbnailSize(1000, 1480, 200);
    QImage picture(size, QImage::Format_RGB888);
    picture.fill(Qt::white);
    const auto decoded = TJpegImage::fromData(EncodeJpeg(picture, 90));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->picture().size(), size);
}

// An unreadable file yields a marker string instead of failing, so the comparisons that follow
// report it as a plain mismatch.
std::string readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

TEST(SafeSave, AFailedWriteLeavesTheOldFileAndAStaleBackupStaysAway) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.gpl"));
    // This is the "$$" name next to the target, which WriteFileSafely treats as a stale backup.
    const QString stale = folder.filePath(QStringLiteral("$$a.gpl"));
    ASSERT_TRUE(WriteFileSafely(path, "old layout"));
    ASSERT_TRUE(WriteFileSafely(stale, "older layout"));

    // This writer stores half of the bytes and then reports failure, as a disk running full would.
    const TDeviceWrite failing = [](QIODevice& device, std::string_view bytes) {
        device.write(bytes.data(), static_cast<qint64>(bytes.size() / 2));
        return false;
    };
    EXPECT_FALSE(WriteFileSafely(path, "new layout, longer", failing));
    EXPECT_EQ(readAll(path), "old layout");
    EXPECT_EQ(readAll(stale), "older layout");
    // Only the two original files remain, so the failed write left no partial or temporary file
    // behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);

    EXPECT_TRUE(WriteFileSafely(path, "new layout"));
    EXPECT_EQ(readAll(path), "new layout");
    // A successful write removes the stale backup, leaving the target as the only file.
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.gpl")});

    const QString nested = folder.filePath(QStringLiteral("sub/b.gpa"));
    // A missing subfolder of the target path is created by the write.
    EXPECT_TRUE(WriteFileSafely(nested, "label"));
    EXPECT_EQ(readAll(nested), "label");
}

TEST_F(PrintDataFile, SavingALayoutKeepsTheOldFileWhenWritingFails) {
    QTemporaryDir folder;
    // The name is non-ASCII and sits in a subfolder, to check that such paths are handled.
    const QString path = folder.filePath(QStringLiteral("Layout/案内.gpl"));
    ASSERT_TRUE(WriteFileSafely(path, "old layout"));
    TEditorPage page(TPrintDataKind::AddressLayout);
    buildLayout(page);
    // A 1000 x 1480 paper gives the 135 x 200 thumbnail checked at the end of this test.
    page.Paper().PaperFormat.Width = 1000;
    page.Paper().PaperFormat.Height = 1480;
    page.SetModified(true);

    MessageBoxRecorder boxes;
    // This writer fails without writing anything.
    const TDeviceWrite failing = [](QIODevice&, std::string_view) { return false; };
    EXPECT_FALSE(SaveLayoutFile(page, path, nullptr, failing));
    EXPECT_EQ(readAll(path), "old layout");
    // A failed save keeps the page modified and leaves its file name unset, and it reports the
    // failure in one Stop box.
    EXPECT_TRUE(page.Modified());
    EXPECT_TRUE(page.FileName().isEmpty());
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text, SaveFailedMessage);
    EXPECT_EQ(boxes.requests[0].flags, MessageBoxFlags::Stop);

    EXPECT_TRUE(SaveLayoutFile(page, path, nullptr));
    EXPECT_FALSE(page.Modified());
    EXPECT_EQ(page.FileName(), path);
    const std::string saved = readAll(path);
    TEditorPage read(TPrintDataKind::AddressLayout);
    EXPECT_EQ(ReadLayoutBytes(saved, read, {}).result, TLayoutReading::Result::Read);
    // The preview picture stands after the header and its length.
    LittleEndianReader in(saved);
    in.seek(LayoutOffsets{}.picture);
    const auto length = in.readInt32();
    ASSERT_TRUE(length.has_value());
    const auto jpeg = in.readBytes(static_cast<std::size_t>(*length));
    ASSERT_TRUE(jpeg.has_value());
    const auto thumbnail =
        TJpegImage::fromData(QByteArray(jpeg->data(), static_cast<qsizetype>(jpeg->size())));
    ASSERT_TRUE(thumbnail.has_value());
    EXPECT_EQ(thumbnail->picture().size(), QSize(135, 200));
}

TEST_F(PrintDataFile, LoadingAFileSaysWhatWasWrongWithIt) {
    QTemporaryDir folder;
    TEditorPage source(TPrintDataKind::AddressLayout);
    buildLayout(source);
    const std::string good = WriteLayoutBytes(source, {});
    struct Case {
        const char* name;
        std::string bytes;
        bool taken;
        QString message;
    };
    const std::vector<Case> cases{
        {"whole", good, true, QString()},
        {"cut", good.substr(0, good.size() - 5), true, DamagedFileMessage},
        {"not a layout", "Zelmot Label File", false, WrongFormatMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QString::fromUtf8(c.name) + QStringLiteral(".gpl"));
        ASSERT_TRUE(WriteFileSafely(path, c.bytes));
        TEditorPage page(TPrintDataKind::AddressLayout);
        MessageBoxRecorder boxes;
        EXPECT_EQ(LoadLayoutFile(page, path, nullptr, {}), c.taken);
        EXPECT_EQ(page.LayoutOpen(), c.taken);
        EXPECT_EQ(page.FileName(), c.taken ? path : QString());
        EXPECT_EQ(boxes.requests.size(), c.message.isEmpty() ? 0u : 1u);
        if (!boxes.requests.empty()) {
            EXPECT_EQ(boxes.requests[0].text, c.message);
        }
    }
    TEditorPage page(TPrintDataKind::AddressLayout);
    // A missing file raises EInOutError instead of showing a message box.
    EXPECT_THROW(LoadLayoutFile(page, folder.filePath(QStringLiteral("missing.gpl")), nullptr, {}),
                 EInOutError);
}

} // namespace
