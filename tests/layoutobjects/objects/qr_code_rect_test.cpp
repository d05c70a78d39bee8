/*
 * Exercises TQRCodeRect: the text payload built for each kind, MECARD escaping, and which setters
 * invalidate the built symbol. It also covers the bitmap built through the QR control and how that
 * sizes the object's rectangle, the stored record in versions 300 and 301, and rendering at a
 * printer's resolution. The fixture points the program state at the build's program folder and
 * gives each object a work folder under the test root. After every test it expects
 * QRControl::Holders() to be back at zero.
 */
#include "layoutobjects/objects/object_record.h"
#include "layoutobjects/objects/qr_code_rect.h"
#include "tests/layoutobjects/objects/record_bytes.h"
#include "tests/support/test_environment.h"
#include "tests/support/time_limit.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/bindings/qr_control.h"
#include "platform/printing/fake_printer_backend.h"
#include "platform/printing/printer_service.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Field values are CP932 AnsiStrings, so the UTF-8 literals are converted before they are stored.
AnsiString sjis(const char* utf8) {
    return ansiFromUtf8(utf8);
}

// The QR control stand-in lies in the build's program folder; pictures pass through a folder of
// the test's own.
class QRCodeObject : public testing::Test {
protected:
    void SetUp() override {
        programState().ExeFolder = QString::fromStdString(programFolder());
        workFolder = QString::fromStdString(testRootFolder()) + QStringLiteral("/settings/");
        QDir().mkpath(workFolder);
    }
    // Every control holder taken while building a symbol must have been released by the end of
    // each test.
    void TearDown() override { EXPECT_EQ(QRControl::Holders(), 0); }

    std::unique_ptr<TQRCodeRect> make() {
        auto qr = std::make_unique<TQRCodeRect>();
        qr->WorkFolder = workFolder;
        return qr;
    }

    // No printer backends exist for the fixture's lifetime; the printing test installs its own for
    // its own scope.
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
    QString workFolder;
};

// Kind 1 builds an escaped MECARD ending in ";;", kinds 2 and 4 build CRLF-separated lines, kind 3
// builds a MATMSG, kind 0 passes the text unchanged, and any other kind gives nothing. A card or
// mail with no fields, or a kind 4 mail without a recipient, also gives an empty payload.
TEST_F(QRCodeObject, PayloadOfEveryKind) {
    const struct {
        const char* what;
        std::uint8_t kind;
        std::function<void(TQRCodeRect&)> fill;
        const char* payload;
    } cases[] = {
        {"card ends with two semicolons", 1,
         [](TQRCodeRect& q) {
             q.Name = sjis("A;B");
             q.SetTel(0, sjis("03-1234-5678"));
         },
         "MECARD:N:A\\;B;TEL:03-1234-5678;;"},
        {"comma escaped in the name only", 1,
         [](TQRCodeRect& q) {
             q.Name = sjis("山田,太郎");
             q.SetTel(0, sjis("山田,太郎"));
         },
         "MECARD:N:山田\\,太郎;TEL:山田,太郎;;"},
        {"every card field", 1,
         [](TQRCodeRect& q) {
             q.Kana = sjis("ヤマダ");
             q.SetTel(1, sjis("090"));
             q.SetMail(0, sjis("a@b.example"));
             q.Memo = sjis("x:y");
         },
         "MECARD:SOUND:ヤマダ;TEL:090;EMAIL:a@b.example;NOTE:x\\:y;;"},
        {"empty card", 1, [](TQRCodeRect&) {}, ""},
        {"carrier card with only the second telephone", 2,
         [](TQRCodeRect& q) { q.SetTel(1, sjis("090")); }, "MEMORY:\r\nTEL1:090\r\n"},
        {"carrier card", 2,
         [](TQRCodeRect& q) {
             q.Name = sjis("山田;太郎");
             q.SetTel(0, sjis("03"));
             q.SetTel(1, sjis("090"));
             q.SetMail(1, sjis("m@x.example"));
             q.Memo = sjis("メモ");
         },
         "MEMORY:メモ\r\nNAME1:山田;太郎\r\nTEL1:03\r\nTEL2:090\r\nMAIL1:m@x.example\r\n"},
        {"mail", 3,
         [](TQRCodeRect& q) {
             q.MailTo = sjis("a@b.example");
             q.Body = sjis("本文;");
         },
         "MATMSG:TO:a@b.example;BODY:本文\\;;;"},
        {"empty mail", 3, [](TQRCodeRect&) {}, ""},
        {"carrier mail", 4,
         [](TQRCodeRect& q) {
             q.MailTo = sjis("a@b.example");
             q.Subject = sjis("件名");
             q.Body = sjis("本文");
         },
         "MAILTO:a@b.example\r\nBODY:本文\r\nSUBJECT:件名\r\n"},
        {"carrier mail without a recipient", 4,
         [](TQRCodeRect& q) {
             q.Subject = sjis("件名");
             q.Body = sjis("本文");
         },
         ""},
        {"free text as it stands", 0, [](TQRCodeRect& q) { q.Text = sjis("a;b\\c"); }, "a;b\\c"},
        {"unknown kind", 7, [](TQRCodeRect& q) { q.Text = sjis("a"); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto qr = make();
        qr->SetKind(c.kind);
        c.fill(*qr);
        // The payload is turned back into a QString so it can be compared with the UTF-8
        // expectations.
        EXPECT_EQ(toWide(qr->Payload()).toStdString(), c.payload);
    }
}

// Backslash, colon and semicolon are always escaped, and the comma only when the second argument
// is true. Escaping walks whole CP932 characters, so the trail byte 0x5C inside 表 is left alone
// while a real backslash after it is doubled.
TEST_F(QRCodeObject, EscapeMecardTextGoesByCharacters) {
    EXPECT_EQ(EscapeMecardText(sjis("a\\b:c;d,e"), false), sjis("a\\\\b\\:c\\;d,e"));
    EXPECT_EQ(EscapeMecardText(sjis("a,b"), true), sjis("a\\,b"));
    // 表 is 95 5C: its second byte is no backslash.
    const AnsiString table = sjis("表");
    ASSERT_EQ(table.byteAt(1), 0x5C);
    EXPECT_EQ(EscapeMecardText(table, true), table);
    EXPECT_EQ(EscapeMecardText(sjis("表\\"), true), sjis("表\\\\"));
}

// Kind 1 is a card, so setting the free text or a mail recipient keeps the symbol valid while
// setting the name clears it. A kind change always clears validity, setting the module size it
// already has keeps it, and turning the symbol upside down clears it.
TEST_F(QRCodeObject, SettersClearValidOnlyForTheirKind) {
    auto qr = make();
    qr->SetKind(1);
    qr->RebuildContent();
    ASSERT_TRUE(qr->IsValid());
    qr->SetText(sjis("free"));
    EXPECT_TRUE(qr->IsValid()) << "free text does not count for a card";
    qr->SetMailTo(sjis("a@b.example"));
    EXPECT_TRUE(qr->IsValid());
    qr->SetName(sjis("山田"));
    EXPECT_FALSE(qr->IsValid());
    qr->RebuildContent();
    qr->SetKind(0);
    EXPECT_FALSE(qr->IsValid()) << "the kind always counts";
    qr->RebuildContent();
    qr->SetModuleSize(3);
    EXPECT_TRUE(qr->IsValid()) << "an equal value";
    qr->SetUpsideDown(1);
    EXPECT_FALSE(qr->IsValid());
}

// A symbol of version v has 4 v + 17 modules a side and a quiet zone of 4: "HELLO" is version 1,
// 29 modules of 3 pixels at 96 dpi.
TEST_F(QRCodeObject, SymbolFromTheStandInRecolouredAndSized) {
    auto qr = make();
    qr->SetRect({100, 100, 200, 200});
    qr->Text = sjis("HELLO");
    // The colours are COLORREF values with red in the low byte: 0x00FF0000 becomes the blue
    // modules and 0x0000FFFF the yellow background, as the palette checks show.
    qr->SetForeColor(0x00FF0000);
    qr->SetBackColor(0x0000FFFF);
    qr->RebuildContent();
    const QImage& bitmap = qr->GetBitmap();
    ASSERT_EQ(bitmap.size(), QSize(87, 87));
    // The bitmap is kept in memory: no QRCode.bmp is left behind in the work folder.
    EXPECT_FALSE(QFile::exists(workFolder + "QRCode.bmp"));
    ASSERT_EQ(bitmap.colorCount(), 2);
    EXPECT_EQ(bitmap.color(0), qRgb(255, 255, 0)) << "index 0 light: the background";
    EXPECT_EQ(bitmap.color(1), qRgb(0, 0, 255)) << "index 1 dark: the modules";
    // Finder patterns in three corners of the 21 modules inside the quiet zone, not in the fourth.
    auto finderAt = [](const QImage& image, int moduleX, int moduleY) {
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x) {
                const bool ring = x == 0 || y == 0 || x == 6 || y == 6;
                const bool centre = x >= 2 && x <= 4 && y >= 2 && y <= 4;
                const int expected = ring || centre ? 1 : 0;
                // Each module is sampled at its centre pixel, module * 3 + 1. A finder is a dark 7
                // x 7 ring around a dark 3 x 3 centre, with a light band between them.
                if (image.pixelIndex((moduleX + x) * 3 + 1, (moduleY + y) * 3 + 1) != expected)
                    return false;
            }
        return true;
    };
    EXPECT_TRUE(finderAt(bitmap, 4, 4));
    // The other finders start 14 modules over, 21 - 7, from the symbol's top-left module.
    EXPECT_TRUE(finderAt(bitmap, 4 + 14, 4));
    EXPECT_TRUE(finderAt(bitmap, 4, 4 + 14));
    EXPECT_FALSE(finderAt(bitmap, 4 + 14, 4 + 14));
    EXPECT_EQ(bitmap.pixelIndex(2, 2), 0) << "quiet zone";
    // The empty rectangle it had takes the symbol's size at its top-left corner.
    EXPECT_EQ(qr->GetRect(), (TRect{100, 100, 187, 187}));

    // A smaller module: 58 x 58 about the centre.
    qr->SetModuleSize(2);
    // The new 2 x 29 = 58 pixel square is centred on the old one: centre 143 minus 29 gives 114,
    // plus 58 gives 172.
    qr->RebuildContent();
    EXPECT_EQ(qr->GetRect(), (TRect{114, 114, 172, 172}));

    qr->SetModuleSize(3);
    qr->SetUpsideDown(1);
    qr->RebuildContent();
    // A half turn moves the finder from the top-left corner to the bottom-right one.
    EXPECT_TRUE(finderAt(qr->GetBitmap(), 4 + 14, 4 + 14)) << "turned by a half turn";
    EXPECT_FALSE(finderAt(qr->GetBitmap(), 4, 4));
}

TEST_F(QRCodeObject, NoSymbolKeepsTheSizeAndEmptyKindsGiveNothing) {
    auto qr = make();
    qr->SetRect({10, 10, 20, 20});
    qr->Text = sjis("HELLO");
    qr->RebuildContent();
    const TRect sized = qr->GetRect();
    // Kinds 3 and 4 have no fields filled, so BuildQRCodeText fails, the bitmap is dropped and the
    // rectangle keeps the size the last symbol gave it.
    for (const std::uint8_t kind : {3, 4}) {
        qr->SetKind(kind);
        EXPECT_FALSE(qr->BuildQRCodeText(96)) << int(kind);
        qr->RebuildContent();
        EXPECT_TRUE(qr->GetBitmap().isNull());
        EXPECT_EQ(qr->GetRect(), sized);
    }
    qr->SetKind(0);
    // 8000 digits fit no symbol version, with the same result as an empty payload.
    qr->SetText(AnsiString::fromBytes(std::string(8000, '7')));
    qr->RebuildContent();
    EXPECT_TRUE(qr->GetBitmap().isNull()) << "too long for any symbol";
    EXPECT_EQ(qr->GetRect(), sized);
}

TEST_F(QRCodeObject, MovesKeepTheSize) {
    auto qr = make();
    qr->Text = sjis("HELLO");
    qr->RebuildContent();
    EXPECT_EQ(qr->GetRect(), (TRect{0, 0, 87, 87})) << "an empty rectangle takes the top-left";
    // SetRect only moves the object: the 87 x 87 size is kept at the new top-left.
    qr->SetRect({50, 60, 300, 300});
    EXPECT_EQ(qr->GetRect(), (TRect{50, 60, 137, 147}));
    qr->SetZoom(0.5);
    const TRect screen = qr->GetScreenRect();
    // At zoom 0.5, a screen move of 5 and 1 pixels is 10 and 2 layout pixels, taking the top-left
    // from 50,60 to 60,62.
    qr->SetScreenRect({screen.Left + 5, screen.Top + 1, screen.Left + 6, screen.Top + 2});
    EXPECT_EQ(qr->GetRect(), (TRect{60, 62, 147, 149}));
}

TEST_F(QRCodeObject, RecordAndItsVersions) {
    auto qr = make();
    qr->SetRect({1, 2, 3, 4});
    qr->SetKind(1);
    qr->SetModuleSize(4);
    qr->Name = sjis("AB");
    qr->SetUpsideDown(1);
    ObjectRecordWriter writer;
    qr->SaveToStream(writer);
    // Rectangle and visible byte, module size, colours, kind, eleven strings, upside down.
    EXPECT_EQ(hexBytes(std::string_view(writer.bytes()).substr(17, 17)),
              "04 00 00 00 00 00 00 00 FF FF FF 00 01 00 00 00 00");
    // The first of the strings is empty. The name "AB" follows as a count of 2 and its two
    // complemented bytes.
    EXPECT_EQ(hexBytes(std::string_view(writer.bytes()).substr(34, 6)), "02 00 00 00 BE BD");
    // 17 bytes of rectangle and visible byte, 13 of module size, two colours and kind, eleven
    // four-byte counts, two name bytes and one upside-down byte.
    EXPECT_EQ(writer.bytes().size(), 17u + 13u + 11u * 4u + 2u + 1u);

    // A version 300 record ends before the upside-down byte, which then reads as 0; version 301
    // reads that byte. Either way, a freshly loaded object is not yet valid.
    for (const std::int32_t version : {300, 301}) {
        SCOPED_TRACE(version);
        std::string bytes = writer.bytes();
        if (version == 300)
            bytes.pop_back();
        auto read = make();
        ObjectRecordReader reader(bytes, version);
        read->LoadFromStream(reader);
        EXPECT_EQ(reader.remaining(), 0u);
        EXPECT_EQ(read->GetUpsideDown(), version == 300 ? 0 : 1);
        EXPECT_EQ(read->Name, sjis("AB"));
        EXPECT_EQ(read->GetModuleSize(), 4);
        EXPECT_FALSE(read->IsValid());
    }
    // The dialog offers modules of 1 to 5 pixels; a damaged record is held to that.
    for (const auto& [stored, read] : {std::pair{30000, 5}, {2000, 5}, {6, 5}, {0, 1}, {-7, 1}}) {
        SCOPED_TRACE(stored);
        std::string bytes = writer.bytes();
        // The module size, a little-endian int32 right after the 17 header bytes, is overwritten
        // with the stored value.
        for (std::size_t i = 0; i < 4; ++i)
            bytes[17 + i] = static_cast<char>(static_cast<std::uint32_t>(stored) >> (8 * i));
        auto loaded = make();
        ObjectRecordReader reader(bytes, CurrentFileVersion);
        loaded->LoadFromStream(reader);
        EXPECT_EQ(loaded->GetModuleSize(), read);
        const TimeLimit limit(20);
        QImage page(400, 400, QImage::Format_RGB32);
        QPainter canvas(&page);
        // Drawing rebuilds the symbol within the time limit and leaves it valid, with a bitmap no
        // wider than 5 x 41 pixels.
        loaded->Draw(canvas, 0, 0);
        EXPECT_TRUE(loaded->IsValid());
        EXPECT_LE(loaded->GetBitmap().width(), 5 * 41);
    }
    auto copy = make();
    // Assign copies the fields but not the upside-down setting.
    copy->Assign(*qr);
    EXPECT_EQ(copy->Name, sjis("AB"));
    EXPECT_EQ(copy->GetUpsideDown(), 0) << "not assigned";
}

} // namespace

namespace {

// Between PreparePrint and EndPrint the symbol is rendered at the printer's resolution: modules
// of round(3 x 300 / 96) = 9 pixels, 29 x 9 = 261. Printing never moves or resizes the object:
// the page keeps the layout the user made.
TEST_F(QRCodeObject, PrintingRendersAtThePrintersResolution) {
    auto backend = std::make_unique<FakePrinterBackend>();
    PrinterDescription printer = FakePrinterBackend::describe(QStringLiteral("Test"));
    printer.dpiX = printer.dpiY = 300;
    backend->addPrinter(printer);
    std::vector<std::unique_ptr<PrinterBackend>> backends;
    backends.push_back(std::move(backend));
    // The 300 dpi fake printer stays installed until the end of the test.
    const ScopedPrinterBackends printers(std::move(backends));

    auto qr = make();
    qr->Text = sjis("HELLO");
    qr->RebuildContent();
    EXPECT_EQ(qr->GetBitmap().width(), 87) << "on screen at 96 dpi, also with a printer";
    // PreparePrint switches to a bitmap at the printer's resolution. The print rectangle becomes
    // 87 x 300 / 96 = 271.875, rounded to 272, while the layout rectangle stays at 87.
    qr->PreparePrint(QPoint(0, 0), false);
    EXPECT_EQ(qr->GetBitmap().width(), 261);
    EXPECT_EQ(qr->GetRect(), (TRect{0, 0, 87, 87}));
    EXPECT_EQ(qr->GetPrintRect(), (TRect{0, 0, 272, 272}));
    // EndPrint returns to the 96 dpi bitmap.
    qr->EndPrint();
    EXPECT_EQ(qr->GetBitmap().width(), 87);
    EXPECT_EQ(qr->GetRect(), (TRect{0, 0, 87, 87}));
}

} // namespace
