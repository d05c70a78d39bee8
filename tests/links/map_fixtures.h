#pragma once

#include "base/cp932_codec.h"
#include "links/maps/views/mapfan_net_view.h"
#include "links/maps/views/mapple_view.h"
#include "links/maps/views/proatlas_w_view.h"
#include "platform/ini_file.h"
#include "platform/machine_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// A request with the fields every link reads.
inline TMapSearchParams mapRequest(std::int32_t kind, std::int32_t latitude, std::int32_t longitude,
                                   const QString& address) {
    TMapSearchParams params;
    params.Kind = kind;
    params.Latitude = latitude;
    params.Longitude = longitude;
    params.Address = address;
    return params;
}

// A position a link gives back, milliseconds of arc.
struct Position {
    std::int32_t latitude = 0, longitude = 0;
    bool operator==(const Position&) const = default;
};

// The final position of a link window with GetLocation.
template <typename View> Position finalPosition(const View& view) {
    Position position;
    view.GetLocation(position.latitude, position.longitude);
    return position;
}

// A registry key with its values, as an installer of the map program would leave it.
inline void writeRegistryKey(RegistryRoot root, std::string_view key,
                             std::initializer_list<std::pair<const char*, QString>> values) {
    const QString path = registryKeyFilePath(root, key);
    ASSERT_FALSE(path.isEmpty());
    QDir().mkpath(QFileInfo(path).path());
    IniFile file(path);
    for (const auto& [name, value] : values)
        file.WriteString(key, name, toAnsi(value));
    ASSERT_TRUE(file.UpdateFile());
}

// An empty file that may be run, in a fresh folder below the home folder.
inline QString makeProgramFile(const QString& relativePath) {
    const QString path = QDir::home().filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// A MapFan COM object that records its calls and rejects or raises as told.
struct MapFanScript {
    bool rejectAddress = false;
    bool rejectPosition = false;
    bool raise = false;
    std::vector<QString> calls;
};

class FakeMapFanLink : public IMapFanLink {
public:
    explicit FakeMapFanLink(MapFanScript& script) : script_(script) {}
    std::int32_t ShowPosition(std::int32_t longitude, std::int32_t latitude,
                              std::int32_t scale) override {
        script_.calls.push_back(
            QStringLiteral("position %1 %2 %3").arg(longitude).arg(latitude).arg(scale));
        if (script_.raise)
            throw EOleError("the call failed");
        return script_.rejectPosition ? ObjectResult::Fail : ObjectResult::Ok;
    }
    std::int32_t ShowAddress(const QString& address) override {
        script_.calls.push_back("address " + address);
        if (script_.raise)
            throw EOleError("the call failed");
        return script_.rejectAddress ? ObjectResult::Fail : ObjectResult::Ok;
    }
    std::int32_t IsAvailable(bool& available) override {
        available = true;
        return ObjectResult::Ok;
    }

private:
    MapFanScript& script_;
};

// The automation object of Super Mapple Digital version 1: its map moves to the positions of
// the script, one per poll; it closes after the last one, or never.
struct MappleScript {
    std::vector<std::pair<std::int32_t, std::int32_t>> positions;
    bool closes = true;
    bool addressFound = true;
    bool moves = true;
    std::vector<QString> calls;
    std::size_t polls = 0;
};

class FakeMappleDocument : public IMappleDocument {
public:
    explicit FakeMappleDocument(MappleScript& script) : script_(script) {}
    void SetVisible(bool visible) override {
        script_.calls.push_back(QStringLiteral("visible %1").arg(visible));
    }
    std::int32_t MoveAddress(const QString& address) override {
        script_.calls.push_back("address " + address);
        return script_.addressFound ? 1 : 0;
    }
    bool Move(std::int32_t& longitude, std::int32_t& latitude) override {
        script_.calls.push_back(QStringLiteral("move %1 %2").arg(longitude).arg(latitude));
        return script_.moves;
    }
    void SetMapClass(std::int32_t& mapClass) override {
        script_.calls.push_back(QStringLiteral("class %1").arg(mapClass));
    }
    void SetZoom(std::int32_t& zoom) override {
        script_.calls.push_back(QStringLiteral("zoom %1").arg(zoom));
    }
    std::int32_t GetLat() override { return current().first; }
    std::int32_t GetLon() override {
        const std::int32_t longitude = current().second;
        ++script_.polls;
        return longitude;
    }

private:
    const std::pair<std::int32_t, std::int32_t>& current() {
        if (script_.polls < script_.positions.size())
            return script_.positions[script_.polls];
        if (script_.closes || script_.positions.empty())
            throw EOleError("the program has been closed");
        return script_.positions.back();
    }
    MappleScript& script_;
};

// The automation object of ProAtlas W/SV over a program whose main window is `window`: the
// map's position is polled from `positions`, one per poll, and the program closes (its window
// goes) after the last one unless it stays open. A mark set by the user is posted to the event
// window once it is given.
struct ProAtlasWScript {
    std::vector<QString> layers = {"全国", "広域", "市街"};
    std::vector<QString> acceptedLayers = {"広域"};
    bool addressFound = true;
    int mainWindowFailures = 0; // hwndMain raises this many times before it answers
    bool raiseOnMove = false;
    std::vector<std::pair<std::int32_t, std::int32_t>> positions;
    bool staysOpen = false;
    std::optional<std::pair<QString, QString>> mark;
    std::vector<QString> calls;
    std::size_t polls = 0;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
};

class FakeProAtlasWMap : public IProAtlasWMap {
public:
    explicit FakeProAtlasWMap(ProAtlasWScript& script) : script_(script) {}
    QPointer<QWidget> hwndMain() override {
        if (script_.mainWindowFailures > 0) {
            --script_.mainWindowFailures;
            throw EOleError("not ready");
        }
        return script_.window.get();
    }
    void MoveTo(const QString& latitude, const QString& longitude) override {
        script_.calls.push_back("move " + latitude + " " + longitude);
        if (script_.raiseOnMove)
            throw EOleError("the call failed");
    }
    bool AddressSearch(const QString& address) override {
        script_.calls.push_back("address " + address);
        return script_.addressFound;
    }
    std::int32_t NumLayer() override { return static_cast<std::int32_t>(script_.layers.size()); }
    QString LayerName(std::int32_t index) override {
        return index >= 0 && index < NumLayer() ? script_.layers[static_cast<std::size_t>(index)]
                                                : QStringLiteral("layer %1").arg(index);
    }
    bool ChangeLayer(const QString& name) override {
        script_.calls.push_back("layer " + name);
        return std::find(script_.acceptedLayers.begin(), script_.acceptedLayers.end(), name) !=
               script_.acceptedLayers.end();
    }
    void SetEnableAddedText(bool enable) override {
        script_.calls.push_back(QStringLiteral("added text %1").arg(enable));
    }
    void SetEnableMark(bool enable) override {
        script_.calls.push_back(QStringLiteral("mark %1").arg(enable));
    }
    void SetEventWindow(QObject* window, int message) override {
        script_.calls.push_back(QStringLiteral("events 0x%1").arg(message, 0, 16));
        if (script_.mark)
            QCoreApplication::postEvent(window, new QEvent(static_cast<QEvent::Type>(message)));
    }
    QString MarkLatitude() override { return script_.mark ? script_.mark->first : QString(); }
    QString MarkLongitude() override { return script_.mark ? script_.mark->second : QString(); }
    std::int32_t LatitudeOfMap() override { return current().first; }
    std::int32_t LongitudeOfMap() override {
        const std::int32_t longitude = current().second;
        if (++script_.polls >= script_.positions.size() && !script_.staysOpen)
            script_.window.reset(); // the user closed the program
        return longitude;
    }

private:
    std::pair<std::int32_t, std::int32_t> current() const {
        if (script_.positions.empty())
            return {0, 0};
        return script_.positions[std::min(script_.polls, script_.positions.size() - 1)];
    }
    ProAtlasWScript& script_;
};
