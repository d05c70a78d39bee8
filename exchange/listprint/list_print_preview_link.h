#pragma once

#include "exchange/listprint/list_print_job.h"

// What the table print preview reads of the table print window, and what it tells it.
class TListPrintPreviewLink {
public:
    // The layout as the window's controls hold it now.
    virtual TListPrintLayout PreviewLayout() const = 0;
    // The print of that layout: its order, items and the records of the chosen range.
    virtual TListPrintSource PreviewSource(const TListPrintLayout& Layout) const = 0;
    // The preview was shown or is closing: the window's preview button follows.
    virtual void PreviewShown(bool Shown) = 0;

protected:
    ~TListPrintPreviewLink() = default;
};
