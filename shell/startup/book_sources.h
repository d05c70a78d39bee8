#pragma once

#include "printdialogs/objectdialogs/sender_list_source.h"
#include "printdialogs/printing/address_print_source.h"

class TOpenBook;

// The open book's senders as the print dialogs read them.
class BookSenders : public TSenderListSource {
public:
    explicit BookSenders(const TOpenBook& book) : book_(book) {}
    int GetSenderCount() override;
    QString GetSenderTitle(int Index) override;
    std::int32_t GetSenderRecNo(int Index) override;

private:
    const TOpenBook& book_;
};

// The open book's rows as the address print dialog reads them.
class BookPrintSource : public TAddressPrintSource {
public:
    explicit BookPrintSource(TOpenBook& book) : book_(book) {}
    int GetRowCount() const override;
    bool IsRowSelected(int Row) const override;
    int GetFirstSelectedRow() const override;
    std::int32_t GetRowRecNo(int Row) const override;
    std::optional<std::int32_t> GetPrintTarget(std::int32_t RecNo) override;

private:
    TOpenBook& book_;
};
