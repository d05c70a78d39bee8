#pragma once

#include <QString>
#include <QStringList>
#include <span>

// Layout files, settings and the program's own defaults name fonts by their Windows faces
// ("ＭＳ 明朝", "@ＭＳ Ｐゴシック", ...). Those names are kept as they are wherever they are
// stored; only drawing goes through this table to the installed IPA faces.
struct FaceSubstitution {
    const char16_t* windowsFace;
    const char16_t* installedFace;
};

// The Windows Japanese faces and the installed face that stands in for each.
std::span<const FaceSubstitution> FaceSubstitutions();

// The installed family that draws the face: its stand-in when the face (with or without the
// vertical "@", compared without regard to letter case) is in the table, otherwise the face
// without its "@", by the program's name of its family where the system has it (face_names.h)
// and else as it is, for the font matching of the system to resolve.
QString substituteFace(const QString& face);

// The face that draws the characters of names the IPA faces lack (those of Japanese registers
// beyond JIS X 0208, such as 𠮷): IPAmj明朝, package fonts-ipamj-mincho.
inline constexpr char16_t NameCharactersFace[] = u"IPAmjMincho";

// The families a font of the face draws with: the installed family, then, after a Japanese
// face, the face of names' characters for what it lacks. Named here rather than left to the
// system's fallback, whose order differs between machines and may reach another face, or none,
// first. A family the system lacks or a Western face stands alone, so the system's matching and
// fallback serve it as they always did.
QStringList drawingFamilies(const QString& face);

// The installed family of Windows' Japanese UI face, in which the program's windows show their
// captions and texts.
QString programUiFace();

// Makes the program's UI face, followed by the face of names' characters, the application's
// font, at the platform's size. With a platform font that has no Japanese glyphs, the first
// Japanese text of each widget font would go through the system's fallback search, a cost the
// first window of a start pays several times.
void installProgramUiFont();
