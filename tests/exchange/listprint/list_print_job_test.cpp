/*
 * Tests of the list print job. A Book of synthetic records feeds each TListPrintSource through a
 * reader lambda, and layoutWithRecordsPerPage searches font size, lines per record and top offset
 * until the current printer's page holds exactly the wanted number of records. The fixture
 * installs a fake printer backend whose jobs the tests inspect after PrintList. The tests cover
 * page and copy counts, which rows are held and how often each is read, the decryption check of
 * protected columns before anything prints, refusal while an administrator password is set, PDF
 * output with glyphs beyond the basic plane, and preview pages that must match the printed page
 * glyph for glyph.
 */
#include "exchange/listprint/list_print_job.h"
#include "exchange/listprint/list_print_preview_page.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/app/seam_guard.h"
#include "common/codecs/text_codecs.h"
#include "common/data/address_record.h"
#include "platform/printing/fake_printer_backend.h"
#include "platform/printing/pdf_printer_backend.h"
#include "platform/printing/printer_driver.h"
#include "platform/printing/printer_service.h"
#include "tests/support/fixed_pdf_output.h"
#include "tests/support/name_glyphs.h"

#include <QPdfDocument>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

// The same key encrypts MyNumber in Book and goes into every source's decryption settings, so
// protected columns decrypt back to "123456789018".
const AnsiString Key = AnsiString::fromAscii("0123456789ABCDEF");

// A book of synthetic records held in memory, read by RecNo.
class Book {
public:
    // Records are numbered 1 to count, and each field that varies is derived from the number. For
    // example, record 3 gets Tel "03-0000-1003" and Adrs2 "3", so its address column reads
    // 東京都架空区見本町3.
    explicit Book(int count) {
        for (int i = 1; i <= count; ++i) {
            TAddressRecord r;
            r.RecNo = i;
            r.NameKanji = EncodeWideText(QString::fromUtf8("見本 太郎%1").arg(i));
            r.Tel = AnsiString::fromAscii("03-0000-" + std::to_string(1000 + i));
            r.Pos = AnsiString::fromAscii("1000001");
            r.Tdfkn = ansiFromUtf8("東京都");
            r.Adrs1 = ansiFromUtf8("架空区見本町");
            r.Adrs2 = AnsiString::fromAscii(std::to_string(i));
            r.MyNumber = EncryptText(AnsiString::fromAscii("123456789018"), Key);
            records_[i] = r;
        }
    }
    // std::map::operator[] inserts a default record for a number not yet held; the tests only use
    // it on numbers the constructor made, to spoil one field.
    TAddressRecord& operator[](int recNo) { return records_[recNo]; }
    // The map keeps its keys sorted, so the numbers come out ascending from 1.
    std::vector<std::int32_t> recNos() const {
        std::vector<std::int32_t> numbers;
        for (const auto& [recNo, record] : records_)
            numbers.push_back(recNo);
        return numbers;
    }
    // The lambda captures this, so the Book must outlive every source built from it. Returning
    // false for a number not held is how rows such as 999 or 0 get skipped.
    TListPrintRecordReader reader() {
        return [this](std::int32_t recNo, TAddressRecord& record) {
            const auto found = records_.find(recNo);
            if (found == records_.end())
                return false;
            record = found->second;
            return true;
        };
    }

private:
    std::map<int, TAddressRecord> records_;
};

// A layout that puts exactly `perPage` records on the printer's page, found by its font size,
// lines per record and top offset.
TListPrintLayout layoutWithRecordsPerPage(int perPage) {
    TListPrintLayout layout;
    layout.Title = ansiFromUtf8("顧客一覧表");
    layout.Line = {true, true, true, true, true, true};
    layout.LineType = {2, 3, 1, 0, 5, 0};
    layout.HorzInterval = 5;
    layout.HeaderColorExists = true;
    layout.HeaderColor = makeColorRef(220, 230, 255);
    layout.Color = {makeColorRef(255, 255, 255), makeColorRef(240, 240, 240)};
    layout.PrintDate = *encodeDateTime({2026, 12, 13});
    layout.PageType = 5;
    // The metrics come from the printer service, so the printer backend must already be installed;
    // the fixture does this in its constructor.
    const TListPrintDevice device = TListPrintDevice::fromMetrics(printerService().metrics());
    TListPrintTextMeasure measure(device);
    for (layout.RowCount = 1; layout.RowCount <= 3; ++layout.RowCount)
        for (layout.FontSize = 9; layout.FontSize <= MaxFontPoints; ++layout.FontSize)
            for (layout.OffsetY = 0; layout.OffsetY <= 500; layout.OffsetY += 10)
                if (ListPrintRecordsPerPage(layout, device, &measure) == perPage)
                    return layout;
    ADD_FAILURE() << "no offset puts " << perPage << " records on a page";
    return layout;
}

// The first number of each entry is the item printed. The tests show that item 1 gives the row's
// position in the selection ("21" for recNo 41 in the preview), and that the fifth column holds
// the joined address.
const TListPrintOrder Columns{{1, 4, 2}, {21, 16, 0}, {4, 13, 0}, {10, 8, 1}, {11, 40, 0}};

// The rows of the range that the book holds, as a reading of each page finds them.
std::vector<std::int32_t> listPrintJobHeldRecNos(const TListPrintSource& source) {
    std::vector<std::int32_t> held;
    for (const std::int32_t recNo : source.recNos) {
        TAddressRecord record;
        if (source.read(recNo, record))
            held.push_back(recNo);
    }
    return held;
}

// Installs a fake backend whose one printer "Fake" is the default, and keeps a raw pointer to it.
// ScopedPrinterBackends owns the backend, so the pointer is valid only while printers lives.
class ListPrintJobTest : public testing::Test {
protected:
    ListPrintJobTest() {
        auto backend = std::make_unique<FakePrinterBackend>();
        backend->addPrinter(FakePrinterBackend::describe("Fake"));
        backend->setDefaultPrinter("Fake");
        fake = backend.get();
        printers = std::make_unique<ScopedPrinterBackends>(std::move(backend));
    }

    TListPrintSource source(const TListPrintLayout& layout, const TListPrintOrder& order) {
        // Every source covers the whole book in ascending order and decrypts with Key; tests
        // replace recNos or read where they need to.
        return {layout, order, table, {nullptr, Key, false, 0}, book.recNos(), book.reader()};
    }

    TListPrintItemTable table = BuildListPrintItemTable({}, {});
    // 45 records at 20 a page make 3 pages: 20, 20 and 5.
    Book book{45};
    FakePrinterBackend* fake = nullptr;
    std::unique_ptr<ScopedPrinterBackends> printers;
};

} // namespace

TEST_F(ListPrintJobTest, FortyFiveRecordsAtTwentyAPagePrintThreePagesWithTheCopies) {
    TListPrintLayout layout = layoutWithRecordsPerPage(20);
    layout.Copies = 2;
    const TListPrintJobResult result = PrintList(source(layout, Columns));
    EXPECT_EQ(result.outcome, TListPrintJobResult::Outcome::Printed);
    EXPECT_EQ(result.pages, 3);
    ASSERT_EQ(fake->jobs().size(), 1u);
    const FakePrintedJob& job = fake->jobs()[0];
    EXPECT_EQ(job.title, QString::fromUtf8("一覧表データ"));
    // The job must carry the copy count rather than repeated pages.
    EXPECT_EQ(job.pages.size(), 3u); // each page once: the driver makes the copies
    EXPECT_EQ(job.copies, 2);
    EXPECT_TRUE(job.finished);
}

TEST_F(ListPrintJobTest, MissingRecordsAreSkippedAndDoNotCount) {
    TListPrintLayout layout = layoutWithRecordsPerPage(20);
    TListPrintSource s = source(layout, Columns);
    // 999 is not in the book, so it must drop out without taking a place in the count.
    s.recNos = {1, 999, 2, 3};
    const TListPrintHeldRecords held = HeldListPrintRecords(s);
    ASSERT_EQ(held.recNos, (std::vector<std::int32_t>{1, 2, 3}));
    // Page 1 at 20 a page, but only the 3 held rows exist, so the page has 3 records.
    const std::vector<std::vector<QString>> page = ListPrintPageRecords(s, held.recNos, 1, 20);
    ASSERT_EQ(page.size(), 3u);
    EXPECT_EQ(page[2][0], "3");
    EXPECT_EQ(page[2][4], QString::fromUtf8("東京都架空区見本町3"));
}

// The printer counts its pages from the records it holds: they must be the records that
// reading every page's records again finds.
TEST_F(ListPrintJobTest, TheHeldRecordsAreThoseThePagesFind) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> recNos;
        bool protectedColumn;
    };
    std::vector<std::int32_t> everyOther;
    // Odd numbers from 45 down to 1: 23 rows, in descending order.
    for (std::int32_t recNo = 45; recNo >= 1; recNo -= 2)
        everyOther.push_back(recNo);
    const Case cases[] = {
        {"the whole book", book.recNos(), false},
        {"missing and repeated rows", {1, 999, 2, 3, 3, 0, 44}, false},
        {"every other row backwards", everyOther, true},
        {"no row", {}, false},
    };
    const TListPrintLayout layout = layoutWithRecordsPerPage(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TListPrintOrder order = Columns;
        if (c.protectedColumn)
            order.push_back({15, 13, 0});
        TListPrintSource s = source(layout, order);
        s.recNos = c.recNos;
        const TListPrintHeldRecords held = HeldListPrintRecords(s);
        EXPECT_FALSE(held.undecryptable);
        EXPECT_EQ(held.recNos, listPrintJobHeldRecNos(s));
    }
}

// Each record is read once to be counted and checked before anything is printed, and once more
// for its page, so that the print holds one page's texts at a time.
TEST_F(ListPrintJobTest, APrintReadsEachRecordToCheckItAndOnceMoreForItsPage) {
    std::map<std::int32_t, int> reads;
    const TListPrintLayout layout = layoutWithRecordsPerPage(20);
    TListPrintSource s = source(layout, Columns);
    // The original reader is captured by value before s.read is replaced; capturing s.read by
    // reference would make the wrapper call itself.
    s.read = [&, read = s.read](std::int32_t recNo, TAddressRecord& record) {
        ++reads[recNo];
        return read(recNo, record);
    };
    ASSERT_EQ(PrintList(s).outcome, TListPrintJobResult::Outcome::Printed);
    // All 45 records are read, and each count must be exactly 2: one read for the check and one
    // for its page.
    EXPECT_EQ(reads.size(), 45u);
    for (const auto& [recNo, count] : reads)
        EXPECT_EQ(count, 2) << recNo;
}

TEST_F(ListPrintJobTest, AnUndecryptableValueStopsBeforeAnythingIsPrinted) {
    // Record 30's MyNumber is replaced by a value that must fail to decrypt with Key.
    book[30].MyNumber = AnsiString::fromAscii("0C00112233445566778899AABBCCDDEEFF");
    TListPrintOrder order = Columns;
    order.push_back({15, 13, 0});
    const TListPrintLayout layout = layoutWithRecordsPerPage(20);
    const TListPrintJobResult result = PrintList(source(layout, order));
    EXPECT_EQ(result.outcome, TListPrintJobResult::Outcome::Undecryptable);
    EXPECT_EQ(result.recNo, 30);
    EXPECT_TRUE(fake->jobs().empty());
    // Without the protected column the same records print.
    EXPECT_EQ(PrintList(source(layout, Columns)).outcome, TListPrintJobResult::Outcome::Printed);
}

// The check before printing decrypts only the protected columns; each of them must be checked.
TEST_F(ListPrintJobTest, EveryKindOfProtectedColumnIsCheckedBeforePrinting) {
    const AnsiString broken = AnsiString::fromAscii("0C00112233445566778899AABBCCDDEEFF");
    struct Case {
        int itemNo;
        std::function<void(TAddressRecord&)> spoil;
    };
    const Case cases[] = {
        {15, [&](TAddressRecord& r) { r.MyNumber = broken; }},
        {31, [&](TAddressRecord& r) { r.JointMyNumber[0] = broken; }},
        {35, [&](TAddressRecord& r) { r.JointMyNumber[4] = broken; }},
        {45, [&](TAddressRecord& r) { r.ProtectMemo[0] = broken; }},
        {54, [&](TAddressRecord& r) { r.ProtectMemo[9] = broken; }},
    };
    // A default layout is enough here, since holding the rows does not depend on how many fit on a
    // page.
    const TListPrintLayout layout;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemNo);
        // A fresh three-record book for each case, so that only one field of record 2 is spoilt.
        Book spoilt(3);
        c.spoil(spoilt[2]);
        TListPrintOrder order = Columns;
        order.push_back({c.itemNo, 13, 0});
        const TListPrintHeldRecords held = HeldListPrintRecords(
            {layout, order, table, {nullptr, Key, false, 0}, spoilt.recNos(), spoilt.reader()});
        // The check stops at record 2 and keeps only record 1, the one read before it.
        EXPECT_EQ(held.undecryptable, std::optional<std::int32_t>(2));
        EXPECT_EQ(held.recNos.size(), 1u);
    }
}

TEST(ListPrintJob, ALayoutThatFitsNothingOnThePaperPrintsNothing) {
    auto backend = std::make_unique<FakePrinterBackend>();
    PrinterDescription card = FakePrinterBackend::describe("Card");
    // With postcard paper, 30-point type, 3 lines a record and a 500 offset, no record fits on the
    // page.
    card.defaultPaper = 43; // postcard
    backend->addPrinter(card);
    backend->setDefaultPrinter("Card");
    FakePrinterBackend* fake = backend.get();
    const ScopedPrinterBackends printers(std::move(backend));
    TListPrintLayout layout;
    layout.FontSize = 30;
    layout.RowCount = 3;
    layout.OffsetY = 500;
    layout.Title = AnsiString::fromAscii("T");
    const TListPrintItemTable table = BuildListPrintItemTable({}, {});
    Book book(3);
    const TListPrintJobResult result =
        PrintList({layout, Columns, table, {nullptr, Key, false, 0}, book.recNos(), book.reader()});
    EXPECT_EQ(result.outcome, TListPrintJobResult::Outcome::NothingFits);
    EXPECT_TRUE(fake->jobs().empty());
}

TEST_F(ListPrintJobTest, ProtectedColumnsNeedTheAdministratorWhileHisPasswordIsSet) {
    ProgramState state;
    TListPrintOrder order = Columns;
    // The rules follow. Without a protected column there is never a refusal, and with item 55
    // there is none until a password is set. With the password set, printing is refused unless
    // AdminMode is on.
    EXPECT_FALSE(ListPrintRefusedForProtection(order, state));
    order.push_back({55, 60, 0});
    EXPECT_FALSE(ListPrintRefusedForProtection(order, state)); // no password
    state.AdminPassword = AnsiString::fromAscii("secret");
    EXPECT_TRUE(ListPrintRefusedForProtection(order, state));
    state.AdminMode = true;
    EXPECT_FALSE(ListPrintRefusedForProtection(order, state));
}

TEST(ListPrintPdf, FortyFiveRecordsMakeAPdfOfThreePages) {
    const ScopedPrinterBackends pdfOnly(std::make_unique<PdfPrinterBackend>());
    QTemporaryDir dir;
    const TListPrintItemTable table = BuildListPrintItemTable({}, {});
    const TListPrintLayout layout = layoutWithRecordsPerPage(20);
    Book small(45);
    const QString samplePath = dir.path() + "/list45.pdf";
    {
        FixedPdfOutputFile output(samplePath);
        // The guard points PDF output at the fixed file only inside this block; the document is
        // loaded after the block ends.
        const SeamGuard<setPdfOutputFileChooser> chooser(&output);
        const auto result = PrintList(
            {layout, Columns, table, {nullptr, Key, false, 0}, small.recNos(), small.reader()});
        ASSERT_EQ(result.outcome, TListPrintJobResult::Outcome::Printed);
    }
    QPdfDocument document;
    ASSERT_EQ(document.load(samplePath), QPdfDocument::Error::None);
    EXPECT_EQ(document.pageCount(), 3);
    // If the environment variable names a path, the generated PDF is copied there to be looked at.
    if (const char* keep = std::getenv("ZELMOT_LIST_PRINT_SAMPLE"))
        QFile::copy(samplePath, QString::fromLocal8Bit(keep));
}

// The list prints names of characters beyond the basic plane with real glyphs: 𠮷, which the IPA
// faces lack, with IPAmj明朝's, on the page the printer draws and in the PDF file it writes.
TEST(ListPrintPdf, NamesOfCharactersTheIpaFacesLackPrintWithRealGlyphs) {
    // Without the face installed, the glyph checks below cannot pass.
    ASSERT_TRUE(NameCharactersFaceInstalled());
    const ScopedPrinterBackends pdfOnly(std::make_unique<PdfPrinterBackend>());
    QTemporaryDir dir;
    const TListPrintItemTable table = BuildListPrintItemTable({}, {});
    const TListPrintLayout layout = layoutWithRecordsPerPage(20);
    Book names(2);
    names[1].NameKanji = EncodeWideText(QString::fromUtf8("𠮷田 太郎"));
    names[2].NameKanji = EncodeWideText(QString::fromUtf8("瀨川 𩸽子"));
    const TListPrintSource source{layout,         Columns,       table, {nullptr, Key, false, 0},
                                  names.recNos(), names.reader()};

    const TListPrintDevice device = TListPrintDevice::fromMetrics(printerService().metrics());
    TListPrintTextMeasure measure(device);
    // Page 1 of 1, holding the two records of the book.
    const TListPrintPageInput input{layout,
                                    source.order,
                                    source.table,
                                    1,
                                    1,
                                    ListPrintPageRecords(source, source.recNos, 1, 20)};
    VectorPicture page;
    // The page is recorded as a VectorPicture so that its glyphs and the faces that drew them can
    // be inspected.
    RecordListPrintPage(page, PlanListPrintPage(input, device, measure), layout, device);
    EXPECT_TRUE(DrawnFromNameCharactersFace(page, QString::fromUtf8("𠮷")));
    EXPECT_TRUE(EveryGlyphReal(page));

    const QString path = dir.path() + "/names.pdf";
    {
        FixedPdfOutputFile output(path);
        const SeamGuard<setPdfOutputFileChooser> chooser(&output);
        ASSERT_EQ(PrintList(source).outcome, TListPrintJobResult::Outcome::Printed);
    }
    // The PDF printer keeps no text of a character beyond the basic plane to search or copy; the
    // face that draws it is in the file.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("IPAmjMincho")) << "the file carries the face";
}

// --- the preview's pages

TEST_F(ListPrintJobTest, ThePreviewsSecondPageStartsWithTheTwentyFirstSelectedRow) {
    const TListPrintLayout layout = layoutWithRecordsPerPage(20);
    TListPrintSource s = source(layout, Columns);
    // 23 odd rows at 20 a page make 2 pages. Page 2 starts with the 21st row, recNo 41, and holds
    // 41, 43 and 45.
    s.recNos.clear(); // the rows chosen in the list: every other one
    for (std::int32_t recNo = 1; recNo <= 45; recNo += 2)
        s.recNos.push_back(recNo);
    TListPrintPreviewPage page;
    RenderListPrintPreviewPage(page, s, printerService().metrics(), 2, true);
    EXPECT_EQ(page.recordsPerPage, 20);
    EXPECT_EQ(page.pageCount, 2);
    EXPECT_EQ(page.page, 2);
    ASSERT_EQ(page.records.size(), 3u);
    EXPECT_EQ(page.records[0][0], "21");
    EXPECT_EQ(page.records[0][1], QString::fromUtf8("見本 太郎41"));

    // Asking for page 7 of 2 shows page 2.
    RenderListPrintPreviewPage(page, s, printerService().metrics(), 7, true);
    EXPECT_EQ(page.page, 2) << "a page beyond the last shows the last";
}

TEST_F(ListPrintJobTest, ThePreviewMasksProtectedValuesAndNeverRefuses) {
    // Record 3's protected value cannot be decrypted with Key.
    book[3].MyNumber = AnsiString::fromAscii("0C00112233445566778899AABBCCDDEEFF");
    const TListPrintLayout layout = layoutWithRecordsPerPage(20);
    const TListPrintOrder order{{1, 4, 0}, {15, 13, 0}};
    TListPrintPreviewPage page;
    // With the last argument false, values are masked: record 1 shows 12 asterisks and record 3 an
    // empty cell. With it true, record 1 shows its decrypted digits.
    RenderListPrintPreviewPage(page, source(layout, order), printerService().metrics(), 1, false);
    ASSERT_EQ(page.records.size(), 20u);
    EXPECT_EQ(page.records[0][1], QString(12, u'*'));
    EXPECT_EQ(page.records[2][1], QString()) << "undecryptable: an empty cell, no refusal";
    RenderListPrintPreviewPage(page, source(layout, order), printerService().metrics(), 1, true);
    EXPECT_EQ(page.records[0][1], "123456789018");
}

// The texts of the drawn glyphs, in the picture's order.
std::vector<QString> glyphTexts(const VectorPicture& picture) {
    std::vector<QString> texts;
    for (const GlyphListing& glyph : picture.glyphs())
        texts.push_back(glyph.text);
    return texts;
}

TEST_F(ListPrintJobTest, WithoutRecordsThePreviewShowsPageZeroWithTheItemNames) {
    const TListPrintLayout layout = layoutWithRecordsPerPage(20);
    TListPrintSource s = source(layout, Columns);
    s.recNos.clear();
    TListPrintPreviewPage page;
    RenderListPrintPreviewPage(page, s, printerService().metrics(), 1, true);
    EXPECT_EQ(page.pageCount, 0);
    EXPECT_EQ(page.page, 0);
    EXPECT_TRUE(page.records.empty());
    const std::vector<QString> glyphs = glyphTexts(page.picture);
    // The header's item names are drawn even with no record; 名 is one of their characters.
    EXPECT_NE(std::find(glyphs.begin(), glyphs.end(), QString::fromUtf8("名")), glyphs.end());
}

TEST_F(ListPrintJobTest, APreviewOfALayoutThatFitsNothingHasNoPage) {
    TListPrintLayout layout = layoutWithRecordsPerPage(20);
    layout.FontSize = MaxFontPoints;
    layout.RowCount = 3;
    layout.OffsetY = 500;
    DeviceMetrics metrics = printerService().metrics();
    // The page keeps only 400 units between its margins; at the largest font, 3 lines a record and
    // a 500 offset, not one record fits.
    metrics.physicalHeight = metrics.offsetY * 2 + 400; // a strip of paper
    TListPrintPreviewPage page;
    RenderListPrintPreviewPage(page, source(layout, Columns), metrics, 1, true);
    EXPECT_LE(page.recordsPerPage, 0);
    EXPECT_EQ(page.pageCount, 0);
    EXPECT_EQ(page.page, 0);
}

TEST_F(ListPrintJobTest, ThePreviewPlacesTheTextsWhereThePrintedPageDoes) {
    const TListPrintLayout layout = layoutWithRecordsPerPage(20);
    const TListPrintSource s = source(layout, Columns);
    const DeviceMetrics metrics = printerService().metrics();
    // The margins must be equal on both sides of each axis; the comparison below relies on this.
    ASSERT_EQ(metrics.physicalWidth - metrics.offsetX - metrics.pageWidth, metrics.offsetX);
    ASSERT_EQ(metrics.physicalHeight - metrics.offsetY - metrics.pageHeight, metrics.offsetY);
    TListPrintPreviewPage preview;
    RenderListPrintPreviewPage(preview, s, metrics, 1, true);

    // The printed page as the print job draws it on the printer's page.
    const TListPrintDevice device = TListPrintDevice::fromMetrics(metrics);
    TListPrintTextMeasure measure(device);
    const TListPrintHeldRecords held = HeldListPrintRecords(s);
    // The page count comes from the held rows, as the print job gets it, so the page input matches
    // the one the printer draws.
    const int pageCount = ListPrintPageCount(static_cast<int>(held.recNos.size()), 20);
    const TListPrintPageInput input{layout, s.order,   s.table,
                                    1,      pageCount, ListPrintPageRecords(s, s.recNos, 1, 20)};
    VectorPicture printed;
    RecordListPrintPage(printed, PlanListPrintPage(input, device, measure), layout, device);

    const std::vector<GlyphListing> shown = preview.picture.glyphs();
    const std::vector<GlyphListing> put = printed.glyphs();
    ASSERT_EQ(shown.size(), put.size());
    ASSERT_FALSE(shown.empty());
    // Glyphs are compared pairwise in drawing order, by text and by position.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, put[i].text) << i;
        EXPECT_EQ(shown[i].position, put[i].position) << i;
    }
    // The preview's printable area starts at the printer's offsets, so the preview's positions
    // line up with the paper's.
    EXPECT_EQ(preview.printable.topLeft(), QPoint(metrics.offsetX, metrics.offsetY));
}
