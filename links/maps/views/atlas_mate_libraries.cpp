/*
 * Converts between positions in milliseconds of arc and the map library's bearing words, mesh
 * records, phone-lookup answers and mark records. It also owns the three libraries of
 * AtlasMateLibraries behind one folder and owner window. Set the folder and owner before loading.
 * Each call then looks up its entry by index in the name list its library was made with and
 * answers failure while that library is unbound. Messages for lookup and window errors go to the
 * owner window, and every library is unloaded with the object.
 */
#include "links/maps/views/atlas_mate_libraries.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"

#include <QFile>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One degree is 60 × 60 × 1,000 milliseconds of arc.
constexpr std::int32_t Degree = 3'600'000;
constexpr std::int64_t MaxLatitudeDegrees = 90;
constexpr std::int64_t MaxLongitudeDegrees = 180;

// Example: 128,482,500 gives 35 degrees, 41 minutes, 22 seconds and 500 milliseconds.
void splitPosition(std::int32_t value, std::uint16_t& degrees, std::uint16_t& minutes,
                   std::uint16_t& seconds, std::uint16_t& milliseconds) {
    degrees = static_cast<std::uint16_t>(value / Degree);
    minutes = static_cast<std::uint16_t>(value % Degree / 60'000);
    seconds = static_cast<std::uint16_t>(value % 60'000 / 1'000);
    milliseconds = static_cast<std::uint16_t>(value % 1'000);
}

// The words as the library gives them may add up past any position (minutes or seconds of 60
// and more): summed in 64 bits, and nothing beyond `limitDegrees`.
std::optional<std::int32_t> joinPosition(std::uint16_t degrees, std::uint16_t minutes,
                                         std::uint16_t seconds, std::uint16_t milliseconds,
                                         std::int64_t limitDegrees) {
    // Example: 65,535 degrees alone come to about 2.4 × 10^11, beyond 32 bits, and the limit check
    // rejects that before the narrowing cast; exactly 90 degrees (324,000,000) still passes.
    const std::int64_t value = degrees * std::int64_t{Degree} + minutes * std::int64_t{60'000} +
                               seconds * std::int64_t{1'000} + milliseconds;
    if (value > limitDegrees * Degree)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// The answer's field of count characters from offset as a number of the base; none when it
// holds anything but digits of that base (blanks around them aside).
std::optional<std::int64_t> answerField(const AtlasPhoneAnswer& answer, std::size_t offset,
                                        std::size_t count, int base) {
    // Count characters are copied from offset, so offset plus count must lie within the answer;
    // trimming lets fields be padded with blanks.
    const QByteArray field = QByteArray(answer.data() + offset, static_cast<int>(count)).trimmed();
    bool ok = false;
    const qlonglong value = field.toLongLong(&ok, base);
    // An empty field and an explicit sign are refused even where the conversion would accept them.
    if (!ok || field.isEmpty() || field.startsWith('-') || field.startsWith('+'))
        return std::nullopt;
    return value;
}

} // namespace

const QString AtlasMateNotInstalledMessage =
    QStringLiteral("AtlasMateがインストールされていないか\r\n"
                   "または、AtlasMateのCD-ROMが入っていません");

TAtlasBearings BearingsFromPosition(std::int32_t latitude, std::int32_t longitude) {
    TAtlasBearings bearings{};
    splitPosition(longitude, bearings.LonDeg, bearings.LonMin, bearings.LonSec, bearings.LonMsec);
    splitPosition(latitude, bearings.LatDeg, bearings.LatMin, bearings.LatSec, bearings.LatMsec);
    return bearings;
}

bool PositionFromBearings(const TAtlasBearings& bearings, std::int32_t& latitude,
                          std::int32_t& longitude) {
    const auto north = joinPosition(bearings.LatDeg, bearings.LatMin, bearings.LatSec,
                                    bearings.LatMsec, MaxLatitudeDegrees);
    const auto east = joinPosition(bearings.LonDeg, bearings.LonMin, bearings.LonSec,
                                   bearings.LonMsec, MaxLongitudeDegrees);
    // Both parts must pass before either output is written, so the outputs stay untouched on
    // failure.
    if (!north || !east)
        return false;
    latitude = *north;
    longitude = *east;
    return true;
}

// MeshFromPosition treats an all-zero mesh as no mesh.
bool IsEmptyMesh(const TAtlasMesh& mesh) {
    return mesh.Mesh == 0 && mesh.Sub1 == 0 && mesh.Sub2 == 0 && mesh.Coord1 == 0 &&
           mesh.Coord2 == 0;
}

std::optional<TAtlasMesh> MeshFromPhoneAnswer(const AtlasPhoneAnswer& answer) {
    // Fields by character offset: 0–3, 4–5 and 6–7 in hexadecimal, then 10–17 and 18–25 in
    // decimal; characters 8 and 9 are not read.
    const auto mesh = answerField(answer, 0, 4, 16);
    const auto sub1 = answerField(answer, 4, 2, 16);
    const auto sub2 = answerField(answer, 6, 2, 16);
    const auto coord1 = answerField(answer, 10, 8, 10);
    const auto coord2 = answerField(answer, 18, 8, 10);
    if (!mesh || !sub1 || !sub2 || !coord1 || !coord2)
        return std::nullopt;
    TAtlasMesh found{};
    // The casts lose nothing: four hexadecimal digits fit 16 bits, two fit 8 bits, and eight
    // decimal digits stay below 100,000,000.
    found.Mesh = static_cast<std::uint16_t>(*mesh);
    found.Sub1 = static_cast<std::uint8_t>(*sub1);
    found.Sub2 = static_cast<std::uint8_t>(*sub2);
    found.Coord1 = static_cast<std::int32_t>(*coord1);
    found.Coord2 = static_cast<std::int32_t>(*coord2);
    return found;
}

TAtlasMarkRecord MarkRecord(const TAtlasMesh& mesh, const AnsiString& label) {
    TAtlasMarkRecord record;
    // Zeroing first leaves every unset byte zero, including the one after the label.
    std::memset(&record, 0, sizeof record);
    record.One = 1;
    record.Mesh = mesh;
    // Keeping one byte of the label's room free leaves the label NUL-terminated.
    const AnsiString kept = label.truncated(AtlasMarkLabelSize - 1);
    std::memcpy(record.Label, kept.data(), kept.size());
    record.Tail1 = 1;
    return record;
}

// The order of each name list fixes the indexes used with entry(): atlas_ has 0, 1 and 2 for the
// window, mesh to bearings and bearings to mesh; address_ and mark_ each have 0.
AtlasMateLibraries::AtlasMateLibraries()
    : atlas_(std::make_unique<MapProgramLibrary>(
          AtlasFileName, std::vector<std::string>{"AtlasCreateWindow2", "AtlasMeshToBearings",
                                                  "AtlasBearingsToMesh"})),
      address_(std::make_unique<MapProgramLibrary>(AddressFileName,
                                                   std::vector<std::string>{"DTMapAdrs"})),
      mark_(std::make_unique<MapProgramLibrary>(MarkFileName,
                                                std::vector<std::string>{"AtlasSaveMarkFile"})) {}

AtlasMateLibraries::~AtlasMateLibraries() {
    UnloadAll();
}

std::int32_t AtlasMateLibraries::LoadAtlasLibrary() {
    return atlas_->Load(folder_, owner_);
}

std::int32_t AtlasMateLibraries::LoadAddressLibrary() {
    return address_->Load(folder_, owner_);
}

std::int32_t AtlasMateLibraries::LoadMarkLibrary() {
    return mark_->Load(folder_, owner_);
}

// Each Unload releases only a reference that is held, so this also does nothing for libraries
// never loaded or already unloaded.
void AtlasMateLibraries::UnloadAll() {
    atlas_->Unload();
    address_->Unload();
    mark_->Unload();
}

void AtlasMateLibraries::ShowMessage(unsigned icon, const QString& text) const {
    AppMessageBox(owner_, text, QString::fromUtf8(ProductTitle), icon);
}

std::optional<TAtlasMesh> AtlasMateLibraries::MeshFromPosition(std::int32_t latitude,
                                                               std::int32_t longitude) {
    const auto toMesh = atlas_->entry<AtlasBearingsToMeshFunction>(2);
    if (!toMesh)
        return std::nullopt;
    const TAtlasBearings bearings = BearingsFromPosition(latitude, longitude);
    TAtlasMesh mesh{};
    // The mesh starts zeroed, so if the call fills none of it, the empty mesh yields no result.
    toMesh(&mesh, &bearings, 1);
    if (IsEmptyMesh(mesh))
        return std::nullopt;
    return mesh;
}

bool AtlasMateLibraries::PositionFromMesh(const TAtlasMesh& mesh, std::int32_t& latitude,
                                          std::int32_t& longitude) {
    const auto toBearings = atlas_->entry<AtlasMeshToBearingsFunction>(1);
    if (!toBearings)
        return false;
    TAtlasBearings bearings{};
    toBearings(&mesh, &bearings, 1);
    // A zero longitude degree is taken as no answer.
    if (bearings.LonDeg == 0)
        return false;
    return PositionFromBearings(bearings, latitude, longitude);
}

std::int32_t AtlasMateLibraries::FindByPhone(const QString& phone, const QString& dataFolder,
                                             TAtlasMesh& mesh) {
    // NotLoaded comes back with no message while the lookup library is unbound.
    const auto lookUp = address_->entry<DTMapAdrsFunction>(0);
    if (!lookUp)
        return LibraryResult::NotLoaded;
    AtlasPhoneAnswer answer{};
    // The phone number and folder are passed as ANSI byte strings held in locals for the duration
    // of the call.
    const std::string number = toAnsi(phone).bytes();
    const std::string folder = toAnsi(dataFolder).bytes();
    std::int32_t code = lookUp(number.c_str(), answer.data(), folder.c_str());
    // Only codes 0 and 1 come with an answer to parse.
    if (code == 0 || code == 1) {
        const std::optional<TAtlasMesh> found = MeshFromPhoneAnswer(answer);
        // An answer whose numbers cannot be read is taken as no data.
        if (!found)
            code = 8;
        else
            mesh = *found;
    }
    switch (code) {
    case 0:
        break;
    // Code 1 still fills mesh from the answer; the message tells the user a nearby map follows.
    case 1:
        ShowMessage(MessageBoxFlags::Information,
                    QStringLiteral("電話番号で該当する座標が求められませんでした\r\n"
                                   "付近の地図を表示します"));
        break;
    case 3:
        ShowMessage(MessageBoxFlags::Information, QStringLiteral("CD-ROMが違います"));
        break;
    case 4:
        ShowMessage(MessageBoxFlags::Information, QStringLiteral("電話番号に誤りがあります"));
        break;
    case 8:
        ShowMessage(MessageBoxFlags::Exclamation, QStringLiteral("該当するデータが見つかりません"));
        break;
    // Any other code is shown with its number.
    default:
        ShowMessage(MessageBoxFlags::Stop,
                    QStringLiteral("DTMapAdrs (DTMap32.dll) Call Error\r\nRC = ") +
                        QString::number(code));
        break;
    }
    return code;
}

std::int32_t AtlasMateLibraries::CreateMapWindow(QWidget* parent, TAtlasMesh& mesh) {
    const auto create = atlas_->entry<AtlasCreateWindow2Function>(0);
    // Answers -1 with no message while the atlas library is unbound.
    if (!create)
        return -1;
    TAtlasWindowRequest request{mesh, 10, 0};
    const std::int32_t result = create(parent, 400, &request, 1);
    if (result != 0) {
        ShowMessage(MessageBoxFlags::Information, AtlasMateNotInstalledMessage);
        return result;
    }
    // The request's mesh after the call is handed back through mesh; on failure mesh keeps its old
    // value.
    mesh = request.Mesh;
    return result;
}

bool AtlasMateLibraries::SaveMark(const QString& fileName, const TAtlasMesh& mesh,
                                  const AnsiString& label) {
    const auto save = mark_->entry<AtlasSaveMarkFileFunction>(0);
    if (!save)
        return false;
    const TAtlasMarkRecord record = MarkRecord(mesh, label);
    // The name is passed in the local 8-bit file-name encoding that QFile::encodeName gives.
    const std::string name = QFile::encodeName(fileName).toStdString();
    return save(name.c_str(), 1, &record, 1, 2) == 0;
}
