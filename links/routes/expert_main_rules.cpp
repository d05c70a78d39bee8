/*
 * Pure helpers behind the station-library route window: they format the direction and distance
 * texts of the nearest-station list, check station codes, build the launcher's argument list,
 * decide when starting is allowed, keep the single hand-chosen row at the end of the list and
 * convert library positions to milliseconds of arc. No member keeps state, so each can be called
 * in any order.
 */
#include "links/routes/expert_main_rules.h"

#include <array>
#include <cmath>

namespace {

constexpr std::array<const char*, 8> DirectionNames = {"北", "北東", "東", "南東",
                                                       "南", "南西", "西", "北西"};

bool isAsciiLetterOrDigit(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

// Directions are numbered from 1, so Direction 3 reads DirectionNames[2], "東"; 0, HandChosen and
// negatives give an empty text.
QString TExpertMainRules::DirectionText(std::int32_t Direction) {
    if (Direction < 1 || Direction > static_cast<std::int32_t>(DirectionNames.size()))
        return {};
    return QString::fromUtf8(DirectionNames[static_cast<std::size_t>(Direction - 1)]);
}

// The number is left-aligned and padded to eight characters, so 150 becomes "150" followed by five
// spaces.
QString TExpertMainRules::DistanceText(std::int32_t Metres) {
    return QString::asprintf("%-8d", Metres);
}

bool TExpertMainRules::ValidKickCode(const AnsiString& KickCode) {
    if (KickCode.empty() || KickCode.size() > TExpertSettings::KickCodeBytes)
        return false;
    for (std::size_t i = 0; i < KickCode.size(); ++i)
        if (!isAsciiLetterOrDigit(KickCode.byteAt(i)))
            return false;
    return true;
}

// The codes are trimmed before the check, so padded codes pass. For condition values 1,0,2,0,0,1,0
// the second argument is "-c1020010".
std::optional<QStringList> TExpertMainRules::StartArguments(const TExpertConditions& Conditions,
                                                            const AnsiString& HomeCode,
                                                            const AnsiString& DestinationCode,
                                                            const QDate& Today) {
    const AnsiString home = HomeCode.trimmed();
    const AnsiString destination = DestinationCode.trimmed();
    if (!ValidKickCode(home) || !ValidKickCode(destination))
        return std::nullopt;
    const AnsiString rideDate = Conditions.RideDate.trimmed();
    const QString date =
        rideDate.empty()
            ? Today.toString(QStringLiteral("yyyyMMdd"))
            : QString::fromLatin1(rideDate.data(), static_cast<qsizetype>(rideDate.size()));
    QString digits;
    for (const std::int32_t value : Conditions.Values)
        digits += QString::number(value);
    return QStringList{
        QStringLiteral("-d") + date, QStringLiteral("-c") + digits,
        QString::fromLatin1(home.data(), static_cast<qsizetype>(home.size())),
        QString::fromLatin1(destination.data(), static_cast<qsizetype>(destination.size()))};
}

bool TExpertMainRules::StartEnabled(int NearRows, int RailwayRows, const AnsiString& HomeCode) {
    return NearRows > 0 && RailwayRows > 0 && !HomeCode.trimmed().empty();
}

// Only the last row is ever replaced, so choosing by hand twice leaves one marked row after the
// library's rows.
void TExpertMainRules::PutHandChosen(std::vector<TStationInfo>& Rows, const TStationInfo& Chosen) {
    if (!Rows.empty() && Rows.back().Direction == HandChosen)
        Rows.pop_back();
    Rows.push_back(Chosen);
    Rows.back().Direction = HandChosen;
}

// 256 units make one second, which is 1000 milliseconds, so 3 units give 11.71875, rounded to 12.
std::int32_t TExpertMainRules::Milliseconds(std::int32_t StationUnits) {
    return static_cast<std::int32_t>(
        std::lround(static_cast<double>(StationUnits) * 1000.0 / 256.0));
}
