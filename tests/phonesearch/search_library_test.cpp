/*
 * Tests the binding to the search library. Every LoadSearchLibrary adds a holder, even a failed
 * one, and only as many UnloadSearchLibrary calls take the library out of memory. A failed load or
 * a missing entry point is reported in a message box, which MessageBoxRecorder captures. While
 * nothing is loaded, every wrapper answers 103 and leaves its arguments alone. The folder fields
 * of a request are trimmed and given one trailing slash before any call. Number searches from
 * different threads never run in the library at once, yet a long area scan does not hold them
 * back.
 */
#include "phonesearch/search_library.h"
#include "tests/phonesearch/scripted_library.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <atomic>
#include <chrono>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <thread>

namespace {

// RTLD_NOLOAD only finds an object already in memory, so the check never loads the library. The
// extra handle it gets is closed again so that it does not keep the library resident.
bool libraryInMemory(const QString& folder) {
    void* handle = dlopen((folder + QStringLiteral("Quarni17.dll")).toUtf8().constData(),
                          RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// Gives a folder that does not contain the library, so a load from it fails.
QString emptyFolder() {
    const QString folder = QString::fromStdString(testRootFolder()) + QStringLiteral("/empty/");
    QDir().mkpath(folder);
    return folder;
}

class SearchLibraryBinding : public testing::Test {
protected:
    void TearDown() override {
        // Releases every hold a test left, so the next test starts at 0 holders.
        while (SearchLibraryHolders() > 0)
            UnloadSearchLibrary();
    }
    MessageBoxRecorder boxes;
};

template <typename T> void fillWithPattern(T& record) {
    // The 0xA5 pattern makes any write by a wrapper show up in allBytes.
    std::memset(static_cast<void*>(&record), 0xA5, sizeof record);
}

template <typename T> bool allBytes(const T& record, unsigned char value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    return std::all_of(bytes, bytes + sizeof record, [&](unsigned char b) { return b == value; });
}

} // namespace

TEST_F(SearchLibraryBinding, TheLibraryIsFreedAfterAsManyReleasesAsLoads) {
    EXPECT_EQ(LoadSearchLibrary(scriptedLibraryFolder()), 0);
    EXPECT_EQ(LoadSearchLibrary(scriptedLibraryFolder()), 0);
    EXPECT_EQ(SearchLibraryHolders(), 2);
    UnloadSearchLibrary();
    EXPECT_TRUE(IsSearchLibraryLoaded());
    EXPECT_TRUE(libraryInMemory(scriptedLibraryFolder()));
    UnloadSearchLibrary();
    EXPECT_FALSE(IsSearchLibraryLoaded());
    EXPECT_FALSE(libraryInMemory(scriptedLibraryFolder()));
    // One release more than the loads leaves the count at 0 rather than going negative.
    UnloadSearchLibrary(); // at 0 stays 0
    EXPECT_EQ(SearchLibraryHolders(), 0);
    EXPECT_TRUE(boxes.requests.empty());
}

TEST_F(SearchLibraryBinding, AFailedLoadIsShownAndStillCountsAsAHolder) {
    EXPECT_EQ(LoadSearchLibrary(emptyFolder()), 101);
    ASSERT_EQ(boxes.requests.size(), 1u);
    const MessageBoxRequest& box = boxes.requests[0];
    EXPECT_EQ(box.text,
              QString::fromUtf8("Quarni17.dll LoadLibrary Error  \r\nDLLのロードに失敗しました  "));
    EXPECT_EQ(box.caption, "Moxtiel2017 Ver.21.5");
    EXPECT_EQ(box.flags, 16u);
    EXPECT_TRUE(box.applicationBox);
    // The failed load still counts as a holder, unlike a missing entry point below, so it needs
    // its own release.
    EXPECT_EQ(SearchLibraryHolders(), 1);

    // The next holder tries again and finds the library; both releases are needed to free it.
    EXPECT_EQ(LoadSearchLibrary(scriptedLibraryFolder()), 0);
    EXPECT_EQ(SearchLibraryHolders(), 2);
    UnloadSearchLibrary();
    EXPECT_TRUE(IsSearchLibraryLoaded());
    UnloadSearchLibrary();
    EXPECT_FALSE(IsSearchLibraryLoaded());
}

TEST_F(SearchLibraryBinding, AMissingEntryIsNamedAndTheLibraryFreed) {
    EXPECT_EQ(LoadSearchLibrary(libraryWithoutAreaFolder()), 102);
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text,
              QString::fromUtf8("quarni_area (Quarni17.dll) GetProcAddress Error  \r\n"
                                "関数の割り当てに失敗しました  "));
    EXPECT_EQ(boxes.requests[0].caption, "Moxtiel2017 Ver.21.5");
    EXPECT_EQ(boxes.requests[0].flags, 16u);
    // Here the library is released and the count returns to 0, unlike the failed load.
    EXPECT_EQ(SearchLibraryHolders(), 0);
    EXPECT_FALSE(IsSearchLibraryLoaded());
    EXPECT_FALSE(libraryInMemory(libraryWithoutAreaFolder()));
}

TEST_F(SearchLibraryBinding, WithoutTheLibraryEveryWrapperAnswers103AndTouchesNothing) {
    TTelSearchRequest request;
    TListingDetail listings[QuarniTelSlotCount];
    TAreaSearchCondition condition;
    TAreaSearchItem items[4];
    TAreaSearchState state;
    fillWithPattern(request);
    fillWithPattern(listings);
    fillWithPattern(condition);
    fillWithPattern(items);
    fillWithPattern(state);
    // PageCapacity matches the four-item array, so a call that wrote the items would stay inside
    // it.
    condition.PageCapacity = 4;
    std::int32_t count = 77;

    EXPECT_EQ(SearchLibraryTel(request, listings, count), 103);
    EXPECT_EQ(SearchLibraryTelOne(request, listings[0], 0), 103);
    EXPECT_EQ(SearchLibraryArea(condition, items, count, state, 1, nullptr), 103);
    EXPECT_EQ(SearchLibraryAreaCount(condition, count, 1, nullptr), 103);
    // count keeps 77 and every patterned record stays unchanged, so no wrapper wrote its outputs.
    EXPECT_EQ(count, 77);
    EXPECT_TRUE(allBytes(request, 0xA5));
    EXPECT_TRUE(allBytes(listings, 0xA5));
    EXPECT_TRUE(allBytes(items, 0xA5));
    EXPECT_TRUE(allBytes(state, 0xA5));
    EXPECT_TRUE(allBytes(condition.RegionFolder, 0xA5));
}

TEST(SearchLibraryFolders, AFolderFieldIsTrimmedAndEndsWithOneSlashOrIsRefused) {
    const struct {
        std::string field;
        bool accepted;
        std::string completed;
    } cases[] = {
        {"  /a/b  ", true, "/a/b/"},
        {"/a/b/", true, "/a/b/"},
        {"\t/a/b/ ", true, "/a/b/"},
        {"", false, ""},
        {"   ", false, ""},
        {std::string(254, 'a'), true, std::string(254, 'a') + "/"},
        {std::string(255, 'a'), false, ""},
        {std::string(254, 'a') + "/", true, std::string(254, 'a') + "/"},
        {std::string(256, 'a'), false, ""}, // no room for its NUL: never taken as a folder
    };
    for (const auto& c : cases) {
        char field[256];
        std::memset(field, 0, sizeof field);
        std::memcpy(field, c.field.data(), std::min(c.field.size(), sizeof field));
        char before[256];
        std::memcpy(before, field, sizeof field);
        // The field is 256 bytes, and the completed text plus its NUL must fit. 254 characters +
        // '/' + NUL fit; 255 characters would need 257 bytes and are refused. A refused field is
        // left byte for byte as it was, and an accepted one is zero-filled after its text.
        EXPECT_EQ(CompleteFolderField(field), c.accepted) << c.field;
        if (c.accepted) {
            EXPECT_EQ(std::string(field), c.completed) << c.field;
            EXPECT_TRUE(std::all_of(field + c.completed.size(), field + sizeof field,
                                    [](char b) { return b == 0; }));
        } else {
            EXPECT_EQ(std::memcmp(field, before, sizeof field), 0) << c.field;
        }
    }
}

TEST_F(SearchLibraryBinding, WrappersCompleteTheFoldersAndRefuseUnusableOnes) {
    ASSERT_EQ(LoadSearchLibrary(scriptedLibraryFolder()), 0);
    const ScriptedRegion region("folders", "tel\n");
    std::string bare = region.folder();
    // Drops the trailing slash, so the wrapper has to add it back.
    bare.pop_back();

    TTelSearchRequest request{};
    setField(request.Number, "0312345678");
    request.FormatNames = 1;
    setField(request.RegionFolder, "  " + bare + "  ");
    setField(request.DictionaryFolder, " " + region.folder());
    TListingDetail listing;
    fillWithPattern(listing);
    EXPECT_EQ(SearchLibraryTelOne(request, listing, 2), 0);
    // The wrapper completes the folders in the caller's request, not in a copy.
    EXPECT_EQ(std::string(request.RegionFolder), region.folder());
    EXPECT_EQ(std::string(request.DictionaryFolder), region.folder());
    EXPECT_EQ(listing.SubNumber, 2);
    EXPECT_EQ(std::string(listing.Number), "0312345678");

    // An empty dictionary folder: nothing is called, the request stays as it was, the output
    // is zeroed.
    setField(request.RegionFolder, "  " + bare);
    setField(request.DictionaryFolder, "");
    const TTelSearchRequest before = request;
    fillWithPattern(listing);
    ScriptedLibrary::reset();
    // An empty dictionary folder is refused before anything is changed: even the region folder,
    // which could be completed, keeps its spaces, and the listing is zeroed.
    EXPECT_EQ(SearchLibraryTelOne(request, listing, 0), SearchLibraryBadFolder);
    EXPECT_EQ(std::memcmp(&request, &before, sizeof request), 0);
    EXPECT_TRUE(allBytes(listing, 0));
    EXPECT_EQ(ScriptedLibrary::calls("quarni_tel_one"), 0);
}

TEST_F(SearchLibraryBinding, NumberSearchesFromTwoThreadsNeverOverlap) {
    ASSERT_EQ(LoadSearchLibrary(scriptedLibraryFolder()), 0);
    const ScriptedRegion region("overlap", "tel delay=20\n");
    ScriptedLibrary::reset();
    const auto lookUps = [&](bool all) {
        for (int i = 0; i < 4; ++i) {
            TTelSearchRequest request{};
            setField(request.Number, "0312345678");
            setField(request.RegionFolder, region.folder());
            setField(request.DictionaryFolder, region.folder());
            TListingDetail listings[QuarniTelSlotCount];
            std::int32_t count = 0;
            if (all)
                EXPECT_EQ(SearchLibraryTel(request, listings, count), 0);
            else
                EXPECT_EQ(SearchLibraryTelOne(request, listings[0], 0), 0);
        }
    };
    // The worker calls SearchLibraryTel four times while this thread calls SearchLibraryTelOne
    // four times. The scripted 20 ms delay leaves room for them to overlap if nothing serialised
    // them.
    std::thread worker(lookUps, true);
    lookUps(false);
    worker.join();
    EXPECT_EQ(ScriptedLibrary::calls("quarni_tel") + ScriptedLibrary::calls("quarni_tel_one"), 8);
    EXPECT_EQ(ScriptedLibrary::overlaps(), 0);
}

namespace {
std::atomic<bool> areaStop{false};
// Returns 0, which asks the scan to stop, once areaStop is set, and 1, which lets it go on, until
// then.
std::int32_t stopOnRequest(std::int32_t, std::int32_t) {
    return areaStop ? 0 : 1;
}
} // namespace

TEST_F(SearchLibraryBinding, ALongAreaScanNeverHoldsBackANumberSearch) {
    ASSERT_EQ(LoadSearchLibrary(scriptedLibraryFolder()), 0);
    const ScriptedRegion region("free", "area 13101 hits=30\npause 1 3\ntel\n");
    ScriptedLibrary::reset();
    areaStop = false;
    std::int32_t areaResult = -1;
    std::thread scan([&] {
        TAreaSearchCondition condition = region.condition("13101");
        TAreaSearchItem items[20];
        TAreaSearchState state{};
        std::int32_t count = 0;
        areaResult = SearchLibraryArea(condition, items, count, state, 1, stopOnRequest);
    });
    // The scripted pause holds the scan inside the library after 3 hits until the callback asks it
    // to stop.
    EXPECT_TRUE(ScriptedLibrary::waitUntilPaused());

    TTelSearchRequest request{};
    setField(request.Number, "0312345678");
    setField(request.RegionFolder, region.folder());
    setField(request.DictionaryFolder, region.folder());
    TListingDetail listing;
    // The number search completes while the scan is still paused, so it does not wait for the
    // scan.
    EXPECT_EQ(SearchLibraryTelOne(request, listing, 0), 0);
    EXPECT_TRUE(ScriptedLibrary::paused()); // the scan was still running meanwhile

    areaStop = true;
    scan.join();
    EXPECT_EQ(areaResult, QuarniStoppedByCallback);
}
