/*
 * Tests the pure helpers of map_location.h. ApplyLookupRule chooses between coordinates and key
 * and rewrites Kind to match the choice. HasCoordinates decides whether a request has a position.
 * The unit conversions link milliseconds of arc, 1/256 second, degree/minute/second text, decimal
 * degrees, seconds and tenths of a second.
 */
#include "links/maps/map_location.h"
#include "links/maps/map_programs.h"

#include <gtest/gtest.h>

TEST(MapLookupRule, ChoosesBetweenCoordinatesAndKey) {
    const LookupVariant plain;
    const LookupVariant proAtlasW{true, true}; // product 1: no address search
    const LookupVariant mappleV2{true, false};
    struct Case {
        std::int32_t kind;
        bool coordinates, key;
        LookupVariant variant;
        int result;
        // Checked case by case, Kind ends as 1 after ByKey, NothingForKey and NoKeySearch, and as
        // 0 after ByCoordinates and NothingForCoordinates.
        std::int32_t kindAfter;
    } cases[] = {
        {0, false, false, plain, LookupResult::NothingForCoordinates, 0},
        {0, false, true, plain, LookupResult::ByKey, 1},
        {0, true, true, plain, LookupResult::ByCoordinates, 0},
        {1, true, true, plain, LookupResult::ByKey, 1},
        {1, true, false, plain, LookupResult::ByCoordinates, 0},
        {1, false, false, plain, LookupResult::NothingForKey, 1},
        {1, true, true, proAtlasW, LookupResult::ByCoordinates, 0},
        {1, false, true, proAtlasW, LookupResult::NoKeySearch, 1},
        {1, false, true, mappleV2, LookupResult::NothingForKey, 1},
        // Coordinates first is the same for every program.
        {0, false, true, proAtlasW, LookupResult::ByKey, 1},
        {0, false, false, proAtlasW, LookupResult::NothingForCoordinates, 0},
    };
    for (const Case& c : cases) {
        // kind is a copy passed by reference, so the rewrite can be compared with kindAfter.
        std::int32_t kind = c.kind;
        EXPECT_EQ(ApplyLookupRule(kind, c.coordinates, c.key, c.variant), c.result)
            << c.kind << c.coordinates << c.key;
        EXPECT_EQ(kind, c.kindAfter) << c.kind << c.coordinates << c.key;
    }
}

TEST(MapLookupRule, OneZeroCoordinateMeansNoPosition) {
    TMapSearchParams request;
    // A zero in either axis means no position. Negative values, even -1/-1, count as present.
    for (const auto& [latitude, longitude, present] : {std::tuple{0, 503000000, false},
                                                       {126000000, 0, false},
                                                       {0, 0, false},
                                                       {126000000, 503000000, true},
                                                       {-1, -1, true}}) {
        request.Latitude = latitude;
        request.Longitude = longitude;
        EXPECT_EQ(request.HasCoordinates(), present) << latitude << "/" << longitude;
    }
}

TEST(MapUnits, SixteenthsOf256SecondRoundHalfAwayAndSurviveTheRoundTrip) {
    // The factor is 0.256: 128,000 × 0.256 = 32,768.
    EXPECT_EQ(MillisecondsToArc256(128000), 32768);
    EXPECT_EQ(MillisecondsToArc256(2), 1);   // 0.512
    EXPECT_EQ(MillisecondsToArc256(-2), -1); // -0.512
    EXPECT_EQ(MillisecondsToArc256(500'000'000), 128'000'000);
    // Back again, 1 × 3.90625 = 3.90625, which rounds to 4 ms. Since one 1/256 step is about 3.9
    // ms, a rounding error of at most 0.5 ms shifts the step by at most 0.128. The round trip
    // below therefore returns every value unchanged.
    EXPECT_EQ(Arc256ToMilliseconds(32768), 128000);
    EXPECT_EQ(Arc256ToMilliseconds(1), 4); // 3.90625
    // A value kept in 1/256 second comes back unchanged through milliseconds.
    for (const std::int32_t value : {1, 2, 3, 127, 32767, 32257000, 128'000'000, -5, -32769}) {
        EXPECT_EQ(MillisecondsToArc256(Arc256ToMilliseconds(value)), value) << value;
    }
}

TEST(MapUnits, DegreeTextsBothWays) {
    const std::int32_t position = 35 * 3'600'000 + 40 * 60'000 + 12345;
    // Minutes are padded to two digits and milliseconds to five, as in 35/05/00007. Zero gives
    // empty text.
    EXPECT_EQ(FormatDegMinSec(position), "35/40/12345");
    EXPECT_EQ(FormatDegMinSec(35 * 3'600'000 + 5 * 60'000 + 7), "35/05/00007");
    EXPECT_EQ(FormatDegMinSec(0), "");
    struct Case {
        const char* text;
        std::int32_t milliseconds;
    } cases[] = {
        {"35/40/12345", position},
        {"139/0/0", 139 * 3'600'000},
        {"35/40", 0},          // a "/" missing
        {"", 0},               //
        {"35-40-12345", 0},    //
        {"35/4x/12345", 0},    // not a number
        {"99999999999/0/0", 0} // longer than any position
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDegMinSec(c.text), c.milliseconds) << c.text;
}

TEST(MapUnits, DegreesSecondsAndTenths) {
    // 126,000,000 / 3,600,000 is exactly 35, and 503,000,000 / 3,600,000 = 139.7222…. For -1, read
    // as 4,294,967,295, the result is 1193.046471.
    EXPECT_EQ(DegreesText(MillisecondsToDegrees(126'000'000)), "35.000000");
    EXPECT_EQ(DegreesText(MillisecondsToDegrees(503'000'000)), "139.722222");
    EXPECT_EQ(DegreesText(MillisecondsToDegrees(-1)), "1193.046471"); // taken as unsigned
    EXPECT_EQ(SecondsText(503'000'000), "503000.00");
    // SecondsText divides by 1000 and keeps two decimals, while TenthsOfSecond divides by 100 and
    // drops the remainder: 503,000,099 gives 5,030,000.
    EXPECT_EQ(SecondsText(1'250), "1.25");
    EXPECT_EQ(TenthsOfSecond(503'000'099), 5'030'000u);
}
