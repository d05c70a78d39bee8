#pragma once

#include "base/ansi_string.h"
#include "links/maps/map_program_library.h"
#include "outside/include/atlas_mate.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

// The map window could not be opened, or the libraries are not there.
extern const QString AtlasMateNotInstalledMessage;

// Positions in milliseconds of arc to the libraries' bearings and back. Bearings beyond 90
// degrees of latitude or 180 of longitude are no position: false, and nothing is written.
TAtlasBearings BearingsFromPosition(std::int32_t latitude, std::int32_t longitude);
bool PositionFromBearings(const TAtlasBearings& bearings, std::int32_t& latitude,
                          std::int32_t& longitude);
bool IsEmptyMesh(const TAtlasMesh& mesh);

using AtlasPhoneAnswer = std::array<char, AtlasPhoneAnswerSize>;
// The mesh position in the look-up's answer: the mesh number and both sub-mesh bytes in
// hexadecimal, both coordinates in decimal; none when a field cannot be read.
std::optional<TAtlasMesh> MeshFromPhoneAnswer(const AtlasPhoneAnswer& answer);

// The mark record of a mark at the mesh position; the label is cut to whole characters within
// 511 bytes so the record always ends its text with NUL.
TAtlasMarkRecord MarkRecord(const TAtlasMesh& mesh, const AnsiString& label);

// AtlasMate's three libraries, loaded from the program folder by one view for its own life.
// Each stays bound until the view unbinds it or goes.
class AtlasMateLibraries {
public:
    static constexpr char AtlasFileName[] = "Atm95.dll";
    static constexpr char AddressFileName[] = "DTMap32.dll";
    static constexpr char MarkFileName[] = "MarkDll.dll";

    AtlasMateLibraries();
    ~AtlasMateLibraries();
    AtlasMateLibraries(const AtlasMateLibraries&) = delete;
    AtlasMateLibraries& operator=(const AtlasMateLibraries&) = delete;

    // The folder the libraries are loaded from, ending with "/".
    void SetProgramFolder(const QString& Folder) { folder_ = Folder; }
    // The owner of the binding and look-up messages.
    void SetOwnerWindow(QWidget* Window) { owner_ = Window; }

    // 0 bound (also when already bound), 100 file missing (no message), 101 not loadable, 102
    // an entry missing (both after a stop-icon message; 102 unloads the library again).
    std::int32_t LoadAtlasLibrary();
    std::int32_t LoadAddressLibrary();
    std::int32_t LoadMarkLibrary();
    void UnloadAll();

    // The mesh position of a position; none when the library gives an all-zero mesh or is not
    // bound.
    std::optional<TAtlasMesh> MeshFromPosition(std::int32_t latitude, std::int32_t longitude);
    // The position of a mesh position; false when the library gives no longitude or bearings
    // out of range.
    bool PositionFromMesh(const TAtlasMesh& mesh, std::int32_t& latitude, std::int32_t& longitude);
    // Looks the number up and reports what went wrong (code 1 too, before the map is shown
    // near the number). Codes 0 and 1 fill mesh.
    std::int32_t FindByPhone(const QString& phone, const QString& dataFolder, TAtlasMesh& mesh);
    // Opens the map window at the mesh position, which then holds the final map's; the
    // library's result (0 shown), or -1 while the library is not bound.
    std::int32_t CreateMapWindow(QWidget* parent, TAtlasMesh& mesh);
    // Appends a mark to the file: true when the library wrote it.
    bool SaveMark(const QString& fileName, const TAtlasMesh& mesh, const AnsiString& label);

    // A message over the owner window, captioned with the product title.
    void ShowMessage(unsigned icon, const QString& text) const;

private:
    QString folder_;
    QPointer<QWidget> owner_;
    std::unique_ptr<MapProgramLibrary> atlas_, address_, mark_;
};
