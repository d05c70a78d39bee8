/*
 * Fixtures for the route tests. Folder guards give a test its own settings or station data, and a
 * helper writes the home station. The route program's objects are faked, all sharing one
 * NorikaeScript. InstalledNorikae registers factories that bind each fake to the script by
 * reference, so the script must outlive the registration and every object made from it. The fakes
 * append to script.calls, and fail when the script asks: they throw EOleError or return
 * initResult.
 */
#pragma once

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "links/routes/norikae_objects.h"
#include "platform/ini_file.h"
#include "tests/links/outside_test_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

// A settings folder of the test's own, in place for its lifetime.
class OwnSettingsFolder {
public:
    // Saves the current settings folder before replacing it and restores it on destruction.
    // Copying is deleted so the restore happens exactly once.
    OwnSettingsFolder() : previous_(programState().SettingsFolder) {
        EXPECT_TRUE(folder_.isValid());
        programState().SettingsFolder = folder_.path() + QLatin1Char('/');
    }
    ~OwnSettingsFolder() { programState().SettingsFolder = previous_; }
    OwnSettingsFolder(const OwnSettingsFolder&) = delete;
    OwnSettingsFolder& operator=(const OwnSettingsFolder&) = delete;

private:
    QTemporaryDir folder_;
    QString previous_;
};

// The station data in a folder of the test's own, so that answers injected there reach no
// other test.
class OwnStationData {
public:
    OwnStationData() {
        // A failed copy is reported, but the object is still constructed.
        EXPECT_TRUE(QFile::copy(outsideTestFolder() + "Dic/Calvost.dic", path() + "Calvost.dic"));
    }
    QString path() const { return folder_.path() + QLatin1Char('/'); }
    // Each call appends one line to inject.tsv, with the entry, a tab and the code; the lines
    // accumulate across calls.
    void inject(const char* entry, int code) {
        QFile file(path() + "inject.tsv");
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(QByteArray(entry) + '\t' + QByteArray::number(code) + '\n');
    }

private:
    QTemporaryDir folder_;
};

// Writes the home station of the station library's route search into the settings.
inline void writeStartStation(const char* kickCode, const char* name, const char* reading) {
    // KickCode is written as plain ASCII and the names as ANSI converted from UTF-8. ASSERT_TRUE
    // returns from this helper only, when the file cannot be updated.
    IniFile settings(programSettingsFile());
    settings.WriteString("EXPERT START STATION", "KickCode", AnsiString::fromAscii(kickCode));
    settings.WriteString("EXPERT START STATION", "StNameKj", ansiFromUtf8(name));
    settings.WriteString("EXPERT START STATION", "StNameKn", ansiFromUtf8(reading));
    ASSERT_TRUE(settings.UpdateFile());
}

// The route program 乗換案内 as a script: its detected stations, its candidates, and every
// call made, with failures on demand.
struct NorikaeScript {
    struct Node {
        QString name;
        std::int32_t latitude;
        std::int32_t longitude;
    };
    QString jrailPath = QStringLiteral("C:\\Jrail");
    std::vector<Node> nodes;
    // Used by NodeCount when it is zero or more, so a test can report more nodes than exist.
    std::int32_t reportedCount = -1; // -1: the number of nodes
    QStringList candidates;
    // Returned from Init as it stands; the tests use -1 for a program that fails to start.
    std::int32_t initResult = 0;
    bool failSearch = false;
    bool failDetection = false;
    std::vector<QString> calls;
};

class FakeRailServer : public IRailServControl {
public:
    explicit FakeRailServer(NorikaeScript& script) : script_(script) {}
    QString JrailPath() override { return script_.jrailPath; }
    // Empty stations are not recorded, so calls shows only the stations actually set.
    void SetKensakuEki(std::int32_t index, const QString& station) override {
        if (!station.isEmpty())
            script_.calls.push_back(QStringLiteral("eki %1 %2").arg(index).arg(station));
    }
    void SetKensakuRosen(std::int32_t, const QString&) override {}
    // When failSearch is set it throws before recording, so calls never gets a search entry.
    void DoKensaku() override {
        if (script_.failSearch)
            throw EOleError("the route program did not answer");
        script_.calls.push_back(QStringLiteral("search"));
    }

private:
    NorikaeScript& script_;
};

class FakeNodeDetector : public IMNNodeDetector {
public:
    explicit FakeNodeDetector(NorikaeScript& script) : script_(script) {}
    void DetectNearNodes(std::int32_t count, std::int32_t& latitude, std::int32_t& longitude,
                         std::int32_t radius) override {
        if (script_.failDetection)
            throw EOleError("the detector did not answer");
        // Records the position and radius as passed in, even though latitude and longitude are
        // references.
        script_.calls.push_back(QStringLiteral("detect %1 %2 %3 %4")
                                    .arg(count)
                                    .arg(latitude)
                                    .arg(longitude)
                                    .arg(radius));
    }
    std::int32_t NodeCount() override {
        return script_.reportedCount >= 0 ? script_.reportedCount
                                          : static_cast<std::int32_t>(script_.nodes.size());
    }
    void GetNodeInfo(std::int32_t index, QString& name, QString& second, std::int32_t& latitude,
                     std::int32_t& longitude) override {
        // at() throws for an index past the real nodes, so reading more nodes than exist fails.
        const NorikaeScript::Node& node = script_.nodes.at(static_cast<std::size_t>(index));
        name = node.name;
        second = QStringLiteral("unused");
        latitude = node.latitude;
        longitude = node.longitude;
    }

private:
    NorikaeScript& script_;
};

class FakeCandidates : public IEkiKouhoList {
public:
    explicit FakeCandidates(NorikaeScript& script) : script_(script) {}
    // Each search replaces the previous hits. It keeps, in script order, the candidates whose
    // trimmed text starts with the trimmed query, and stores them untrimmed.
    void GetEkiKouho(const QString& text) override {
        script_.calls.push_back("candidates " + text);
        found_.clear();
        for (const QString& candidate : script_.candidates)
            if (candidate.trimmed().startsWith(text.trimmed()))
                found_.append(candidate);
    }
    std::int32_t EkiKouhoCount() override { return static_cast<std::int32_t>(found_.size()); }
    // at() throws for a row outside the last search's hits.
    QString EkiKouhoList(std::int32_t row) override { return found_.at(row); }

private:
    NorikaeScript& script_;
    QStringList found_;
};

class FakeKouho : public IEkiKouho {
public:
    explicit FakeKouho(NorikaeScript& script) : script_(script) {}
    std::unique_ptr<IEkiKouhoList> EkiHenkan() override {
        return std::make_unique<FakeCandidates>(script_);
    }

private:
    NorikaeScript& script_;
};

class FakeNorikaeAnnai : public INorikaeAnnai {
public:
    explicit FakeNorikaeAnnai(NorikaeScript& script) : script_(script) {}
    // Records the call as init [first] version [third]; the window's call shows as init [] 9.99
    // [].
    std::int32_t Init(const QString& first, const QString& version, const QString& third) override {
        script_.calls.push_back(QStringLiteral("init [%1] %2 [%3]").arg(first, version, third));
        return script_.initResult;
    }
    std::unique_ptr<IEkiKouho> EkiKouho() override { return std::make_unique<FakeKouho>(script_); }

private:
    NorikaeScript& script_;
};

// The route program's three objects, registered for the lifetime of the object.
class InstalledNorikae {
public:
    // Each factory captures the script by reference, so objects made later see changes the test
    // makes to it.
    explicit InstalledNorikae(NorikaeScript& script)
        : server_(RailServerProgId, [&script] { return std::make_unique<FakeRailServer>(script); }),
          detector_(NodeDetectorProgId,
                    [&script] { return std::make_unique<FakeNodeDetector>(script); }),
          annai_(NorikaeAnnaiProgId,
                 [&script] { return std::make_unique<FakeNorikaeAnnai>(script); }) {}

private:
    OutsideObjectRegistration server_, detector_, annai_;
};
