#pragma once

#include <QString>
#include <cstdint>

// Whether each outside map program can be used, from the registry keys its installer leaves,
// the volume label of its disc, its launcher or its COM object. Each function answers true
// when the program can be used and leaves what it found in mapProgramsFound().

// What the detection found, for the link that follows it.
struct MapProgramsFound {
    QString AtlasMateDataFolder; // ends with "/"
    QString ProAtlasWFolder;     // ends with "/"
    QString ProAtlasWProgram;
    std::int32_t ProAtlasWProduct = 0; // 1 W, 2 W2, 3 W3, 4 SV, 5 SV2
    std::int32_t MappleVersion = 0;
    QString MappleFolder; // ends with "/"
    QString MappleProgram;
};
MapProgramsFound& mapProgramsFound();

// The class ids of the two MapFan COM objects.
inline const QString MapFanNetClassId = QStringLiteral("{5DF26BEB-BD13-423D-AC71-36FAA4CDF8E1}");
inline const QString MapFanPlannerClassId =
    QStringLiteral("{BD890734-2485-40A4-A90E-FD883551A76D}");

// The launcher of Super Mapple Digital in the program folder.
inline const QString MappleLauncherName = QStringLiteral("MappleKick.exe");

bool FindAtlasMate();
bool FindProAtlas2002();
bool FindProAtlasW();
bool FindMapFan();
bool FindMapFanNet();
bool FindMapFanPlanner();
bool FindMapple();

// The object of the class answers its availability method with true.
bool MapFanObjectAvailable(const QString& classId);
