#pragma once

#include "base/cp932_codec.h"
#include "common/codecs/text_codecs.h"
#include "layoutobjects/objects/barcode_rect.h"
#include "platform/printing/printer_service.h"
#include "printeditors/core/fill/fill_sources.h"

#include <map>

// An address book and a sender table the test fills: records by RecNo, the shown rows and the
// first selected one.
class FakeRecipientBook : public TRecipientBook {
public:
    std::map<std::int32_t, TAddressRecord> records;
    int rows = 1;
    std::int32_t firstSelected = 1;

    int RowCount() const override { return rows; }
    std::int32_t FirstSelectedRecNo() const override { return firstSelected; }
    std::optional<TAddressRecord> Record(std::int32_t recNo) override {
        const auto found = records.find(recNo);
        if (found == records.end())
            return std::nullopt;
        return found->second;
    }
};

class FakeSenderBook : public TSenderBook {
public:
    std::vector<TSenderRecord> senders;
    bool opens = true;

    std::optional<std::vector<TSenderRecord>> Senders() override {
        if (!opens)
            return std::nullopt;
        return senders;
    }
};

inline AnsiString ansi(const char* utf8) {
    return toAnsi(QString::fromUtf8(utf8));
}

inline AnsiString wideForm(const char* utf8) {
    return EncodeWideText(QString::fromUtf8(utf8));
}

// A private sender printing its own name, in Tokyo.
inline TSenderRecord senderRecord(std::int32_t recNo, const char* title, const char* name) {
    TSenderRecord record;
    record.RecNo = recNo;
    record.Title = ansi(title);
    record.Name = wideForm(name);
    record.SelectInfo = 1;
    record.NamePrint = true;
    record.Pos = ansi("1000001");
    record.Tdfkn = ansi("東京都");
    record.Adrs1 = ansi("千代田区");
    return record;
}

// What every fill test works with: no printer, the test's address book and sender table, the
// program's default sender and a fixed day.
struct FillWorld {
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
    FakeRecipientBook book;
    FakeSenderBook senders;
    std::int32_t defaultSender = 0;
    TFillContext context{QString(), QString(), QDate(2026, 12, 13)};
};

// The customer barcode the library of the build draws for a postal code and an address text, to
// compare a filled barcode frame with; the picture is written into and taken from `work`.
inline QImage referenceBarcode(const TFillContext& context, const char* postalCode,
                               const char* address) {
    TBarcodeRect barcode;
    barcode.MakeBarcode(ansi(postalCode), ansi(address), context.exeFolder,
                        context.exeFolder + QStringLiteral("Dic/"), context.settingsFolder);
    return barcode.GetBitmap();
}
