#pragma once

#include "layoutobjects/paperformats/paper_format.h"

#include <array>
#include <cstdint>
#include <vector>

// Where the catalogues the program shipped before placed the fixed frames of postcards and
// envelopes that the catalogue places differently now: the sender's, and the recipient's that
// stood over the stamp's place. A layout keeps the places its frames had when it was saved; a
// frame still at such a place is one the catalogue placed, not the user.

// The catalogues, oldest first, each a bit of TEarlierFramePlace::editions.
enum TCatalogueEdition : std::uint8_t {
    FirstCatalogue = 1,       // as first shipped
    BoxedCatalogue = 2,       // the postal-code frames on the picture's boxes
    CompanyCatalogue = 4,     // every frame legible, the sender's columns below the address
    LegibleCatalogue = 8,     // the sender's lines at least 2 mm high, the contact a strip
    TwoContactCatalogue = 16, // each frame of both sets placed, the second contact beside the first
    LotteryClearCatalogue = 32, // a new-year card's sender clear of its lottery strip
};

struct TEarlierFramePlace {
    const char* paper; // the catalogue paper's name
    std::int32_t direction;
    bool individual;
    int frame;
    std::array<int, 4> thousandths; // left, top, right, bottom of the piece
    std::uint8_t editions;          // the catalogues that placed the frame here
};

// Every such place.
const std::vector<TEarlierFramePlace>& EarlierFramePlaces();

// A place in thousandths of a piece of width × height (0.1 mm) in its 96-dpi pixels, as the
// catalogue's writer turns it.
TRect PlaceOnPiece(const std::array<int, 4>& thousandths, std::int32_t width, std::int32_t height);

// Whether `rect` is where an earlier catalogue placed frame `frame` of the automatic (or
// individual) set of the catalogue paper `format`.
bool IsEarlierCataloguePlace(const TPaperFormatRec& format, bool individual, int frame,
                             const TRect& rect);
