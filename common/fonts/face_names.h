#pragma once

#include <QString>
#include <QStringList>

// A font family has a name in each language its font file gives ("IPAMincho" and "IPA明朝"),
// and the font database lists it under the name of the desktop's language ("IPA明朝" under
// ja_JP.UTF-8, "IPAMincho" under C.UTF-8), answering its questions about that name alone. The
// program names every installed family by one name in every locale: its English name, the one
// the family gives without regard to language. Font lists show that name, layouts and settings
// store it, and a name stored under any locale, in any of the family's languages, finds the same
// family.

// The program's name of the installed family a name (of any of its languages, in any letter
// case) names; a name of no installed family, as it is.
QString faceName(const QString& name);

// Every name of the installed family a name names, the program's name first; a name of no
// installed family alone.
QStringList familyNames(const QString& name);
