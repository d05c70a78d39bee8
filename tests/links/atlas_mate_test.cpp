/*
 * Checks the fixed-size records and position conversions used with the map libraries, and the
 * loader that binds those libraries from a program folder. Mark records, bearings and phone
 * answers are built and read by free functions, and their byte layout is compared with hex
 * strings. AtlasMateLibraries must be given a folder with SetProgramFolder and then loaded before
 * any conversion answers. Failures come back as return codes, and any message box is caught by a
 * recorder or checked against a script. Positions are counted in milliseconds of arc throughout.
 */
#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "links/maps/views/atlas_mate_libraries.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/scripted_seams.h"

#include "tests/links/outside_test_folder.h"
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// 35°40'12.005" north, 139°45'30.250" east, and its mesh position in the stand-in's grid.
constexpr std::int32_t TokyoLatitude = 128'412'005;
// 139 × 3,600,000 + 45 × 60,000 + 30,250; the latitude above is 35 × 3,600,000 + 40 × 60,000 +
// 12,005 in the same unit.
constexpr std::int32_t TokyoLongitude = 503'130'250;
const char* const TokyoMeshBytes = "DB 14 04 06 E5 2E 00 00 2A 76 00 00";

// Copies an object's raw bytes, padding included, so a record's layout can be compared byte for
// byte.
std::string bytesOf(const void* data, std::size_t size) {
    return std::string(static_cast<const char*>(data), size);
}

// The answer starts zero-filled and takes the text without its terminator, so every byte past the
// text stays zero; the text must fit the answer.
AtlasPhoneAnswer phoneAnswer(const char* text) {
    AtlasPhoneAnswer answer{};
    std::memcpy(answer.data(), text, std::strlen(text));
    return answer;
}

} // namespace

TEST(AtlasMateRecords, MarkRecordHoldsMeshAndLabelBetweenItsConstants) {
    TAtlasMesh mesh{0x14DB, 4, 6, 12005, 30250};
    const TAtlasMarkRecord record = MarkRecord(mesh, ansiFromUtf8("山田 太郎"));
    const std::string bytes = bytesOf(&record, sizeof record);
    // 4 bytes of leading constant, 12 of mesh, a 512-byte label field and a 4-byte tail make 532.
    ASSERT_EQ(bytes.size(), 532u);
    EXPECT_EQ(hexBytes(bytes.substr(0, 4)), "01 00 00 00");
    EXPECT_EQ(hexBytes(bytes.substr(4, 12)), TokyoMeshBytes);
    EXPECT_EQ(hexBytes(bytes.substr(16, 10)), "8E 52 93 63 20 91 BE 98 59 00");
    // Nine label bytes and their terminator fill 16 to 26, so zeros run the remaining 502 bytes up
    // to the tail at 528.
    EXPECT_EQ(bytes.substr(26, 502), std::string(502, '\0'));
    EXPECT_EQ(hexBytes(bytes.substr(528)), "00 00 01 00");
}

TEST(AtlasMateRecords, LongLabelIsCutOnACharacterBoundaryBefore511Bytes) {
    const struct {
        std::string label;
        std::size_t kept;
    } cases[] = {
        {std::string(600, 'A'), 511},
        {std::string(511, 'A'), 511},
        // 300 two-byte characters: the 256th would end at byte 512.
        {[] {
             std::string text;
             for (int i = 0; i < 300; ++i)
                 text += "\x8E\x52";
             return text;
         }(),
         510},
        // One byte first: 255 characters fill the 511 bytes exactly.
        {[] {
             std::string text = "A";
             for (int i = 0; i < 300; ++i)
                 text += "\x93\x63";
             return text;
         }(),
         511},
    };
    for (const auto& c : cases) {
        const TAtlasMarkRecord record = MarkRecord(TAtlasMesh{}, AnsiString::fromBytes(c.label));
        // The label keeps at most 511 bytes so a terminator always fits; with 300 two-byte
        // characters only 255 stay, 510 bytes, because half a character is never kept.
        EXPECT_EQ(std::strlen(record.Label), c.kept);
        EXPECT_EQ(std::string(record.Label, c.kept), c.label.substr(0, c.kept));
        // However the label is cut, it must not spill into the tail, which keeps its constant 1.
        EXPECT_EQ(record.Tail1, 1);
    }
}

TEST(AtlasMateRecords, BearingsRoundTripAndSplitIntoTheirUnits) {
    const TAtlasBearings bearings = BearingsFromPosition(TokyoLatitude, TokyoLongitude);
    EXPECT_EQ(bearings.LatDeg, 35);
    EXPECT_EQ(bearings.LatMin, 40);
    EXPECT_EQ(bearings.LatSec, 12);
    EXPECT_EQ(bearings.LatMsec, 5);
    EXPECT_EQ(bearings.LonDeg, 139);
    EXPECT_EQ(bearings.LonMin, 45);
    EXPECT_EQ(bearings.LonSec, 30);
    EXPECT_EQ(bearings.LonMsec, 250);
    // Each value sits at a unit boundary: 59,999 is 59.999 seconds, 3,599,999 is 59 minutes 59.999
    // seconds, 3,600,000 one degree and 162,000,000 45 degrees; the longitude is one more, so
    // swapped fields would show.
    for (const std::int32_t value : {0, 1, 59'999, 3'599'999, 3'600'000, 162'000'000}) {
        // -1 marks the outputs, so a result left unwritten would be caught.
        std::int32_t latitude = -1, longitude = -1;
        EXPECT_TRUE(
            PositionFromBearings(BearingsFromPosition(value, value + 1), latitude, longitude));
        EXPECT_EQ(latitude, value);
        EXPECT_EQ(longitude, value + 1);
    }
}

// Words the library should not give but may: summed without overflow, and beyond 90 degrees of
// latitude or 180 of longitude no position at all.
TEST(AtlasMateRecords, BearingsBeyondAnyPositionGiveNone) {
    // Words in the record's order: longitude degrees, minutes, seconds, milliseconds, then
    // latitude's.
    const struct {
        // Worked: 65,535 minutes is 3,932,100,000 milliseconds, past any int32, so no position;
        // 65,535 seconds of longitude add only 65,535,000 to 139 degrees, giving 565,935,000;
        // 179°60'1" sums past 180 degrees, while 89°60' is exactly 90 and allowed.
        TAtlasBearings bearings;
        bool position;
        std::int32_t latitude, longitude;
    } cases[] = {
        {{180, 0, 0, 0, 90, 0, 0, 0}, true, 324'000'000, 648'000'000},
        {{139, 0, 0, 0, 35, 65'535, 0, 0}, false, 0, 0}, // minutes past any int
        {{139, 0, 0, 0, 65'535, 0, 0, 0}, false, 0, 0},  // degrees past any position
        {{139, 0, 65'535, 0, 35, 0, 0, 0}, true, 126'000'000, 565'935'000},
        {{179, 60, 1, 0, 35, 0, 0, 0}, false, 0, 0}, // past 180 degrees of longitude
        {{100, 0, 0, 0, 89, 60, 0, 0}, true, 324'000'000, 360'000'000},
    };
    for (const auto& c : cases) {
        std::int32_t latitude = -1, longitude = -1;
        EXPECT_EQ(PositionFromBearings(c.bearings, latitude, longitude), c.position)
            << c.bearings.LatDeg << " " << c.bearings.LonDeg;
        if (c.position) {
            EXPECT_EQ(latitude, c.latitude);
            EXPECT_EQ(longitude, c.longitude);
        } else {
            EXPECT_EQ(latitude, -1); // nothing written
            EXPECT_EQ(longitude, -1);
        }
    }
}

TEST(AtlasMateRecords, PhoneAnswerGivesTheMeshOrNothingWhenUnreadable) {
    // The answer's fields line up with the mesh: four hex digits, two two-digit fields, two
    // spaces, then two eight-digit numbers.
    const auto found = MeshFromPhoneAnswer(phoneAnswer("14DB0406  0001200500030250"));
    ASSERT_TRUE(found);
    TAtlasMesh mesh = *found;
    EXPECT_EQ(hexBytes(bytesOf(&mesh, sizeof mesh)), TokyoMeshBytes);
    for (const char* damaged : {"", "14DG0406  0001200500030250", "14DB0406  00012x0500030250",
                                "14DB04-6  0001200500030250", "14DB0406  000120050003025"}) {
        // The last one ends early: its second coordinate is short but readable.
        const bool readable = std::strlen(damaged) == 25;
        EXPECT_EQ(MeshFromPhoneAnswer(phoneAnswer(damaged)).has_value(), readable) << damaged;
    }
}

TEST(AtlasMateLibrariesTest, BindsFromTheFolderOrAnswersWhyNot) {
    QTemporaryDir broken;
    QFile junk(broken.filePath("Atm95.dll"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    // Code 0 binds; a folder without the library gives 100 and no message; a file that is not a
    // library gives 101 and one lacking the entry point 102, each with a Stop box naming the
    // library and the failed step.
    const struct {
        QString folder;
        std::int32_t code;
        QString message;
    } cases[] = {
        {outsideTestFolder(), 0, {}},
        {outsideTestFolder() + "missing/", 100, {}},
        {broken.path() + "/", 101, "Atm95.dll LoadLibrary Error\r\nDLLのロードに失敗しました"},
        {outsideTestFolder() + "noentries/", 102,
         "AtlasCreateWindow2 (Atm95.dll) GetProcAddress Error\r\n関数の割り当てに失敗しました"},
    };
    for (const auto& c : cases) {
        MessageBoxRecorder boxes;
        AtlasMateLibraries libraries;
        libraries.SetProgramFolder(c.folder);
        EXPECT_EQ(libraries.LoadAtlasLibrary(), c.code) << c.folder.toStdString();
        // A missing library is answered silently, so an empty expected message means the recorder
        // must hold no box at all.
        ASSERT_EQ(boxes.requests.size(), c.message.isEmpty() ? 0u : 1u);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(boxes.requests[0].text, c.message);
            EXPECT_EQ(boxes.requests[0].flags, MessageBoxFlags::Stop);
        }
        // Only a bound library answers; one without its entries was let go again.
        EXPECT_EQ(libraries.MeshFromPosition(TokyoLatitude, TokyoLongitude).has_value(),
                  c.code == 0);
    }
}

TEST(AtlasMateLibrariesTest, MissingEntryOfEachLibraryIsNamed) {
    const struct {
        std::int32_t (AtlasMateLibraries::*load)();
        const char* message;
    } cases[] = {
        {&AtlasMateLibraries::LoadAddressLibrary,
         "DTMapAdrs (DTMap32.dll) GetProcAddress Error\r\n関数の割り当てに失敗しました"},
        {&AtlasMateLibraries::LoadMarkLibrary,
         "AtlasSaveMarkFile (MarkDll.dll) GetProcAddress Error\r\n関数の割り当てに失敗しました"},
    };
    for (const auto& c : cases) {
        ScriptedMessageBoxes boxes;
        boxes.expect(QString::fromUtf8(c.message));
        AtlasMateLibraries libraries;
        // Each loader meets a library lacking its entry point; the scripted boxes expect exactly
        // the message naming that entry and library, and the code is 102.
        libraries.SetProgramFolder(outsideTestFolder() + "noentries/");
        EXPECT_EQ((libraries.*c.load)(), 102);
    }
}

TEST(AtlasMateLibrariesTest, PositionAndMeshConvertThroughTheLibrary) {
    AtlasMateLibraries libraries;
    libraries.SetProgramFolder(outsideTestFolder());
    ASSERT_EQ(libraries.LoadAtlasLibrary(), 0);
    const auto mesh = libraries.MeshFromPosition(TokyoLatitude, TokyoLongitude);
    ASSERT_TRUE(mesh);
    TAtlasMesh found = *mesh;
    EXPECT_EQ(hexBytes(bytesOf(&found, sizeof found)), TokyoMeshBytes);
    std::int32_t latitude = 0, longitude = 0;
    // The position converted to a mesh converts back to the very same position, so the library's
    // two conversions agree.
    ASSERT_TRUE(libraries.PositionFromMesh(found, latitude, longitude));
    EXPECT_EQ(latitude, TokyoLatitude);
    EXPECT_EQ(longitude, TokyoLongitude);
    // Off the map's area the library gives an all-zero mesh: no position.
    EXPECT_FALSE(libraries.MeshFromPosition(1'000, 1'000));
    EXPECT_FALSE(libraries.PositionFromMesh(TAtlasMesh{}, latitude, longitude));
}

TEST(AtlasMateLibrariesTest, PhoneLookUpCodesShowTheirMessages) {
    const struct {
        const char* phone;
        std::int32_t code;
        const char* message;
        unsigned icon;
        bool meshFilled;
    } cases[] = {
        {"03-1234-5678", 0, nullptr, 0, true},
        {"06-1234-5678", 1,
         "電話番号で該当する座標が求められませんでした\r\n付近の地図を表示します",
         MessageBoxFlags::Information, true},
        {"011-111-1111", 3, "CD-ROMが違います", MessageBoxFlags::Information, false},
        {"03-12x4", 4, "電話番号に誤りがあります", MessageBoxFlags::Information, false},
        {"03-0000-0000", 8, "該当するデータが見つかりません", MessageBoxFlags::Exclamation, false},
        {"099-999-9999", 5, "DTMapAdrs (DTMap32.dll) Call Error\r\nRC = 5", MessageBoxFlags::Stop,
         false},
    };
    // Code 1 still fills the mesh with a nearby area and shows an Information box; codes 3, 4 and
    // 8 leave it empty with messages of their own, and a code without one, here 5, gets a Stop box
    // giving the return code.
    AtlasMateLibraries libraries;
    libraries.SetProgramFolder(outsideTestFolder());
    ASSERT_EQ(libraries.LoadAddressLibrary(), 0);
    for (const auto& c : cases) {
        MessageBoxRecorder boxes;
        TAtlasMesh mesh{};
        // The mesh starts all zero, so a filled one afterwards is what the lookup wrote.
        EXPECT_EQ(libraries.FindByPhone(QString::fromUtf8(c.phone), "/data/dtmp/", mesh), c.code)
            << c.phone;
        EXPECT_EQ(!IsEmptyMesh(mesh), c.meshFilled) << c.phone;
        ASSERT_EQ(boxes.requests.size(), c.message ? 1u : 0u) << c.phone;
        if (c.message) {
            EXPECT_EQ(boxes.requests[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(boxes.requests[0].flags, c.icon);
        }
    }
}

TEST(AtlasMateLibrariesTest, MapWindowGivesTheFinalMeshOrSaysItIsNotInstalled) {
    AtlasMateLibraries libraries;
    libraries.SetProgramFolder(outsideTestFolder());
    ASSERT_EQ(libraries.LoadAtlasLibrary(), 0);
    TAtlasMesh mesh{0x14DB, 4, 6, 12005, 30250};
    // CreateMapWindow writes back the mesh the window ended on; here it equals the mesh given.
    EXPECT_EQ(libraries.CreateMapWindow(nullptr, mesh), 0);
    EXPECT_EQ(hexBytes(bytesOf(&mesh, sizeof mesh)), TokyoMeshBytes);

    MessageBoxRecorder boxes;
    TAtlasMesh none{};
    // An empty mesh gives a non-zero result and exactly one box, the not-installed message.
    EXPECT_NE(libraries.CreateMapWindow(nullptr, none), 0);
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text, AtlasMateNotInstalledMessage);
}
