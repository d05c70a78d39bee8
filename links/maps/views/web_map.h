#pragma once

#include "links/maps/map_programs.h"

#include <QByteArray>
#include <QString>

class QWidget;

// Map link 10: a place on the web map in the user's browser, by coordinates shifted to WGS84 or
// by the address as a free-text query; and the one way the system opens a web page.

// The web map's page; the query follows as "?q=".
inline constexpr char WebMapPage[] = "https://www.google.com/maps";

// The link of the request: nothing for a Kind other than 0 or 1. Only Kind, Latitude,
// Longitude and Address are read.
QByteArray WebMapLink(const TMapSearchParams& Request);

// Opens the request's link; false only for a Kind other than 0 or 1 (nothing is opened).
// True whether or not a browser came up (OpenUrl tells the user over Owner when none did);
// nothing is written back.
bool OpenGoogleMaps(const TMapSearchParams& Request, QWidget* Owner);

// Degrees on the Tokyo datum to WGS84, in place.
void ShiftTokyoToWgs84(long double& Latitude, long double& Longitude);

// Every byte of the text's UTF-8 form as "%" and two upper-case hexadecimal digits.
QByteArray PercentEncodeUtf8(const QString& Text);

// The form encoding of the Shift-JIS links, byte by byte of the CP932 text: a blank becomes
// "+", the ASCII letters and digits and "*", "-", ".", "@", "_" stay, every other byte becomes
// "%" and two upper-case hexadecimal digits. A trail byte is a byte like any other, so the
// second byte of "ア" (0x41) stays "A".
QByteArray FormEncodeAnsi(const QString& Text);

// Hands a web link to the desktop: only http and https links, anything else is not opened.
// A link that is not opened, or that the desktop's handler could not open, is shown to the
// user in a message over Owner, so that it can be copied into a browser by hand.
void OpenUrl(const QByteArray& Link, QWidget* Owner);

// What the user is told about a link that could not be opened, with the link as a person reads
// it (ReadableLink).
QString UrlNotOpenedMessage(const QByteArray& Link);

// The link as a person reads and types it, meaning the same page: escaped UTF-8 text becomes
// the text it stands for and an escaped letter, digit, "-", ".", "_" or "~" the character
// itself. Every other escape stays as it is: the query's reserved characters and blanks, control
// and format characters, and every escaped byte of a link whose escapes are not all UTF-8 text
// (the Shift-JIS links: their text typed as text would be sent as UTF-8).
QString ReadableLink(const QByteArray& Link);
