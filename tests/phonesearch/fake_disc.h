#pragma once

#include "common/app/program_state.h"
#include "platform/volumes.h"
#include "tests/support/fixed_volumes.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFile>
#include <initializer_list>
#include <vector>

// The volume list of the tests of this folder.
using FakeVolumes = FixedVolumes;

// A data disc in the test's folder holding copies of the staged sample disc's regions.
class FakeDisc {
public:
    explicit FakeDisc(std::initializer_list<int> regions) {
        for (const int region : regions) {
            const QString from = QStringLiteral(SAMPLE_DISC_FOLDER) + RegionFolders[region];
            QDir().mkpath(regionFolder(region));
            for (const QString& name : QDir(from).entryList(QDir::Files))
                QFile::copy(from + name, regionFolder(region) + name);
        }
    }

    QString drive() const { return QString::fromStdString(testRootFolder()) + "/disc"; }
    QString regionFolder(int region) const {
        return drive() + "/Zelmot215/" + RegionFolders[region];
    }
};
