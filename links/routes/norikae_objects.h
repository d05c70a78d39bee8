#pragma once

#include "links/outside_objects.h"

#include <QString>
#include <cstdint>
#include <memory>

// The automation objects of the route program 乗換案内, created by program id through the
// outside object factory. Every member may raise EOleError, as a late-bound call does.

inline constexpr char RailServerProgId[] = "RailServ.Control";
inline constexpr char NodeDetectorProgId[] = "RailServ.MNNodeDetector";
inline constexpr char NorikaeAnnaiProgId[] = "NorikaeDllSDK100.NorikaeAnnai";

// The route program.
class IRailServControl : public OutsideObject {
public:
    // The program's folder; empty when it is not installed.
    virtual QString JrailPath() = 0;
    // Station names of the search, index 0 to 5 (0 departure, 1 destination).
    virtual void SetKensakuEki(std::int32_t Index, const QString& Station) = 0;
    // Lines of the search, index 0 to 5.
    virtual void SetKensakuRosen(std::int32_t Index, const QString& Line) = 0;
    // Searches the route and shows it in the program.
    virtual void DoKensaku() = 0;
};

// The stations near a position.
class IMNNodeDetector : public OutsideObject {
public:
    virtual void DetectNearNodes(std::int32_t Count, std::int32_t& Latitude,
                                 std::int32_t& Longitude, std::int32_t RadiusMetres) = 0;
    virtual std::int32_t NodeCount() = 0;
    virtual void GetNodeInfo(std::int32_t Index, QString& Name, QString& Second,
                             std::int32_t& Latitude, std::int32_t& Longitude) = 0;
};

// The station candidates of a search text.
class IEkiKouhoList {
public:
    virtual ~IEkiKouhoList() = default;
    virtual void GetEkiKouho(const QString& Text) = 0;
    virtual std::int32_t EkiKouhoCount() = 0;
    virtual QString EkiKouhoList(std::int32_t Row) = 0;
};

class IEkiKouho {
public:
    virtual ~IEkiKouho() = default;
    virtual std::unique_ptr<IEkiKouhoList> EkiHenkan() = 0;
};

// The station-candidate service.
class INorikaeAnnai : public OutsideObject {
public:
    // A negative answer is a failure.
    virtual std::int32_t Init(const QString& First, const QString& Version,
                              const QString& Third) = 0;
    virtual std::unique_ptr<IEkiKouho> EkiKouho() = 0;
};
