#pragma once

// The interface of the phone-book search library Quarni17: the records that cross it, its
// result codes and its seven C entries. The application includes this header for the layouts
// and the entry types and binds the entries at run time; it never links the library.
//
// Every record is packed exactly as it travels: texts are CP932, NUL-terminated within their
// fixed arrays, integers little-endian. The assertions below pin every offset.

#include <cstddef>
#include <cstdint>

#if defined(QUARNI17_BUILDING_LIBRARY)
#define QUARNI17_API __attribute__((visibility("default")))
#else
#define QUARNI17_API
#endif

#pragma pack(push, 1)

// One area or name search, written by the caller; the library works on its own copy.
struct TAreaSearchCondition {
    char NameKey[36];
    char AddressCode[12];
    char HouseNumberFrom[44];
    std::int32_t Category;     // 0 individuals, 1 businesses, 2 both
    std::int32_t DivisionMask; // bit n admits division n; 0 or 15 admit all
    char ListedFrom[8];
    char ListedTo[8];
    std::int32_t LegalForm;
    std::int32_t PagingMode; // 0 new search, 1 next page, 2 previous page
    std::int32_t FormatNames;
    std::int32_t MatchMode; // 0 begins, 1 contains, 2 ends, 3 equals
    std::int32_t PageCapacity;
    char RegionFolder[256];
    char DictionaryFolder[256];
};

// One result of an area search.
struct TAreaSearchItem {
    char Number[16];
    std::int32_t Division;
    std::int32_t SubNumber;
    char DisplayName[126];
    char Address[106];
    char Listed[8];
};

// The caller keeps this between the pages of one search.
struct TAreaSearchState {
    std::int32_t FirstHitBlock;
    std::int32_t FirstHitNumber;
    std::int32_t FirstHitSubNumber;
    std::int32_t PageStartBlock;
    std::int32_t PageStartNumber;
    std::int32_t PageStartSubNumber;
    std::int32_t NextBlock;
    std::int32_t NextNumber;
    std::int32_t NextSubNumber;
    std::int32_t OnFirstPage;
    std::int32_t AtEnd;
};

// One number search, written by the caller.
struct TTelSearchRequest {
    char Number[16];
    std::int32_t FormatNames;
    char RegionFolder[256];
    char DictionaryFolder[256];
};

// One listing of a number search; fields the library does not fill stay zero.
struct TListingDetail {
    char Number[16];
    std::int32_t SubNumber;
    std::int32_t Division;
    char PostalCode[8];
    char Name[120];
    char Reading[62];
    char PrefectureName[10];
    char CityName[26];
    char TownName[38];
    char AzaName[38];
    char AddressText[82];
    char PrefectureKana[10];
    char CityKana[26];
    char TownKana[38];
    char AzaKana[34];
    char Reserved1[34];
    char AddressCode[12];
    char Reserved2[6];
    std::int32_t Kind; // 0 business, 1..14 business with a legal form, 99 individual
    char Listed[8];
    std::int32_t Latitude;
    std::int32_t Longitude;
};

// One address code's names, readings, postal code and position from the address master.
struct TAddressMasterRecord {
    std::int32_t Latitude;
    std::int32_t Longitude;
    char PostalCode[8];
    char PrefectureKana[10];
    char PrefectureName[10];
    char CityKana[26];
    char CityName[26];
    char TownKana[38];
    char TownName[38];
    char AzaKana[34];
    char AzaName[38];
};

#pragma pack(pop)

static_assert(sizeof(TAreaSearchCondition) == 648);
static_assert(offsetof(TAreaSearchCondition, AddressCode) == 36);
static_assert(offsetof(TAreaSearchCondition, HouseNumberFrom) == 48);
static_assert(offsetof(TAreaSearchCondition, Category) == 92);
static_assert(offsetof(TAreaSearchCondition, DivisionMask) == 96);
static_assert(offsetof(TAreaSearchCondition, ListedFrom) == 100);
static_assert(offsetof(TAreaSearchCondition, ListedTo) == 108);
static_assert(offsetof(TAreaSearchCondition, LegalForm) == 116);
static_assert(offsetof(TAreaSearchCondition, PagingMode) == 120);
static_assert(offsetof(TAreaSearchCondition, FormatNames) == 124);
static_assert(offsetof(TAreaSearchCondition, MatchMode) == 128);
static_assert(offsetof(TAreaSearchCondition, PageCapacity) == 132);
static_assert(offsetof(TAreaSearchCondition, RegionFolder) == 136);
static_assert(offsetof(TAreaSearchCondition, DictionaryFolder) == 392);

static_assert(sizeof(TAreaSearchItem) == 264);
static_assert(offsetof(TAreaSearchItem, Division) == 16);
static_assert(offsetof(TAreaSearchItem, SubNumber) == 20);
static_assert(offsetof(TAreaSearchItem, DisplayName) == 24);
static_assert(offsetof(TAreaSearchItem, Address) == 150);
static_assert(offsetof(TAreaSearchItem, Listed) == 256);

static_assert(sizeof(TAreaSearchState) == 44);
static_assert(offsetof(TAreaSearchState, OnFirstPage) == 36);
static_assert(offsetof(TAreaSearchState, AtEnd) == 40);

static_assert(sizeof(TTelSearchRequest) == 532);
static_assert(offsetof(TTelSearchRequest, FormatNames) == 16);
static_assert(offsetof(TTelSearchRequest, RegionFolder) == 20);
static_assert(offsetof(TTelSearchRequest, DictionaryFolder) == 276);

static_assert(sizeof(TListingDetail) == 588);
static_assert(offsetof(TListingDetail, SubNumber) == 16);
static_assert(offsetof(TListingDetail, Division) == 20);
static_assert(offsetof(TListingDetail, PostalCode) == 24);
static_assert(offsetof(TListingDetail, Name) == 32);
static_assert(offsetof(TListingDetail, Reading) == 152);
static_assert(offsetof(TListingDetail, PrefectureName) == 214);
static_assert(offsetof(TListingDetail, CityName) == 224);
static_assert(offsetof(TListingDetail, TownName) == 250);
static_assert(offsetof(TListingDetail, AzaName) == 288);
static_assert(offsetof(TListingDetail, AddressText) == 326);
static_assert(offsetof(TListingDetail, PrefectureKana) == 408);
static_assert(offsetof(TListingDetail, CityKana) == 418);
static_assert(offsetof(TListingDetail, TownKana) == 444);
static_assert(offsetof(TListingDetail, AzaKana) == 482);
static_assert(offsetof(TListingDetail, Reserved1) == 516);
static_assert(offsetof(TListingDetail, AddressCode) == 550);
static_assert(offsetof(TListingDetail, Reserved2) == 562);
static_assert(offsetof(TListingDetail, Kind) == 568);
static_assert(offsetof(TListingDetail, Listed) == 572);
static_assert(offsetof(TListingDetail, Latitude) == 580);
static_assert(offsetof(TListingDetail, Longitude) == 584);

static_assert(sizeof(TAddressMasterRecord) == 236);
static_assert(offsetof(TAddressMasterRecord, PostalCode) == 8);
static_assert(offsetof(TAddressMasterRecord, PrefectureKana) == 16);
static_assert(offsetof(TAddressMasterRecord, PrefectureName) == 26);
static_assert(offsetof(TAddressMasterRecord, CityKana) == 36);
static_assert(offsetof(TAddressMasterRecord, CityName) == 62);
static_assert(offsetof(TAddressMasterRecord, TownKana) == 88);
static_assert(offsetof(TAddressMasterRecord, TownName) == 126);
static_assert(offsetof(TAddressMasterRecord, AzaKana) == 164);
static_assert(offsetof(TAddressMasterRecord, AzaName) == 198);

// Result codes of every entry but pup_tel_mask.
enum QuarniResult : std::int32_t {
    QuarniSuccess = 0,
    QuarniNothingFound = 1,
    QuarniNumberMasked = 2,
    QuarniBadFormatNames = 4,
    QuarniInvalidCondition = 6,
    QuarniTelIndex1Unreadable = 50,
    QuarniTelIndex2Unreadable = 51,
    QuarniTelMasterUnreadable = 52,
    QuarniAreaIndex1Unreadable = 60,
    QuarniAreaIndex2Unreadable = 61,
    QuarniAreaIndex3Unreadable = 62,
    QuarniAreaMasterUnreadable = 63,
    QuarniFaxIndex1Unreadable = 70,
    QuarniFaxIndex2Unreadable = 71,
    QuarniFaxIndex3Unreadable = 72,
    QuarniFaxMasterUnreadable = 73,
    QuarniStoppedByCallback = 100,
};

// The number of listing slots quarni_tel fills.
inline constexpr int QuarniTelSlotCount = 8;

extern "C" {

// Called by the area scans with the records examined and the matches so far; 0 stops the scan.
typedef std::int32_t (*SearchProgressCallback)(std::int32_t examined, std::int32_t found);

QUARNI17_API std::int32_t quarni_tel(const TTelSearchRequest* request, TListingDetail* listings,
                                     std::int32_t* count);
QUARNI17_API std::int32_t quarni_tel_one(const TTelSearchRequest* request, TListingDetail* listing,
                                         std::int32_t subNumber);
QUARNI17_API std::int32_t quarni_area(const TAreaSearchCondition* condition, TAreaSearchItem* items,
                                      std::int32_t* count, TAreaSearchState* state,
                                      std::int32_t every, SearchProgressCallback callback);
QUARNI17_API std::int32_t quarni_area_count(const TAreaSearchCondition* condition,
                                            std::int32_t* count, std::int32_t every,
                                            SearchProgressCallback callback);
QUARNI17_API std::int32_t pup_tel_mask(const char* number, const char* folder);
QUARNI17_API std::int32_t quarni_area_fax(const TAreaSearchCondition* condition,
                                          TAreaSearchItem* items, std::int32_t* count,
                                          TAreaSearchState* state, std::int32_t every,
                                          SearchProgressCallback callback);
QUARNI17_API std::int32_t quarni_area_count_fax(const TAreaSearchCondition* condition,
                                                std::int32_t* count, std::int32_t every,
                                                SearchProgressCallback callback);

} // extern "C"

// Entry types for binding the library at run time.
using QuarniTelFunction = decltype(&quarni_tel);
using QuarniTelOneFunction = decltype(&quarni_tel_one);
using QuarniAreaFunction = decltype(&quarni_area);
using QuarniAreaCountFunction = decltype(&quarni_area_count);
using PupTelMaskFunction = decltype(&pup_tel_mask);
using QuarniAreaFaxFunction = decltype(&quarni_area_fax);
using QuarniAreaCountFaxFunction = decltype(&quarni_area_count_fax);
