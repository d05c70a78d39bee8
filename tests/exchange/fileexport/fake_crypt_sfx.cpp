// A packing library that packs nothing and answers FAKE_RESULT, with or without the second
// entry the program requires.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) std::int32_t
DCSXCreate(const std::uint8_t*, const std::uint8_t*, void*) {
    return FAKE_RESULT;
}

#ifdef FAKE_WITH_TC
extern "C" __attribute__((visibility("default"))) std::int32_t
DCSXCreate_TC(const std::uint8_t*, const std::uint8_t*, void*) {
    return FAKE_RESULT;
}
#endif
