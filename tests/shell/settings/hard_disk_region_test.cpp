// A region installed through the environment dialog is searched on the hard disk once the disc
// is gone, also after the program starts again.

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "phonesearch/hdd_install.h"
#include "phonesearch/hdd_install_info.h"
#include "phonesearch/searchwindow/name_adrs_search.h"
#include "quarni17.h"
#include "shell/settings/environment.h"
#include "shell/startup/startup_checks.h"
#include "tests/support/fixed_volumes.h"
#include "tests/support/machine_settings.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

using AreaSearch = std::int32_t (*)(const TAreaSearchCondition*, TAreaSearchItem*, std::int32_t*,
                                    TAreaSearchState*, std::int32_t, SearchProgressCallback);

// The hits of one page of the search library's fax search of 千代田区 in a region folder, or
// the library's error.
struct FaxPage {
    // Stays -1 when the library cannot be loaded; -2 is set when the search function is not found.
    std::int32_t result = -1;
    std::int32_t count = 0;
};

// Loads the library from the program folder on each call and closes it afterwards. Each call
// therefore searches a fresh first page: the state flags start at -1 and the buffer holds
// PageCapacity items.
FaxPage faxSearchOfChiyoda(const QString& regionFolder) {
    void* library =
        dlopen((QString::fromStdString(programFolder()) + "Quarni17.dll").toLocal8Bit().constData(),
               RTLD_NOW);
    if (!library)
        return {};
    const auto search = reinterpret_cast<AreaSearch>(dlsym(library, "quarni_area_fax"));
    TAreaSearchCondition condition{};
    std::strcpy(condition.AddressCode, "13101");
    condition.Category = 2;
    condition.DivisionMask = 15;
    condition.FormatNames = 1;
    condition.PageCapacity = 200;
    const std::string folder = regionFolder.toStdString();
    const std::string dictionary = programFolder() + "Dic/";
    // Copies leave the last byte of the value-initialised condition zero, so both folder strings
    // stay terminated even when long.
    folder.copy(condition.RegionFolder, sizeof condition.RegionFolder - 1);
    dictionary.copy(condition.DictionaryFolder, sizeof condition.DictionaryFolder - 1);
    std::vector<TAreaSearchItem> items(200);
    TAreaSearchState state{};
    state.OnFirstPage = -1;
    state.AtEnd = -1;
    FaxPage page;
    // Calls the library directly, bypassing the window, so its result and hit count can be
    // compared between disc and hard disk.
    page.result =
        search ? search(&condition, items.data(), &page.count, &state, 10000, nullptr) : -2;
    dlclose(library);
    return page;
}

class HardDiskRegion : public testing::Test {
protected:
    void SetUp() override {
        // The test's disc is a copy of the sample disc's Dt03, so renaming it away later leaves
        // the sample untouched.
        installShippedMachineSettings();
        root = QString::fromStdString(testRootFolder()) + "/";
        // The data disc of this test: 東京都 of the sample disc.
        const QString sample = QString::fromStdString(programFolder()) + "../disc/Zelmot215/Dt03/";
        QDir().mkpath(disc() + "Zelmot215/Dt03");
        for (const QString& name : QDir(sample).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(sample + name, disc() + "Zelmot215/Dt03/" + name));
        startProgram();
    }

    QString disc() const { return root + "disc/"; }
    QString settings() const { return root + "settings/"; }

    // What the start-up sets before any window opens.
    void startProgram() {
        // Resets the whole state, so a later call stands for a restart in which only what is on
        // disk survives.
        ProgramState& state = programState();
        state = ProgramState();
        state.ExeFolder = QString::fromStdString(programFolder());
        state.SettingsFolder = settings();
        QDir().mkpath(settings());
        state.setDataFolder(root + "data/");
        QDir().mkpath(state.DataFolder);
        state.RegionUse.fill(true);
        state.HistoryCount = 10;
        // The disc folder is the only drive and also the phone book root.
        state.PhoneBookRoot = root + "disc";
        state.DriveList[0] = root + "disc";
        state.DriveCount = 1;
    }

    void installTokyoThroughTheEnvironmentDialog() {
        // Ticks 東京都 in the installer opened over the dialog, installs it and closes the installer;
        // the two scripted boxes confirm the install and report its completion.
        TEnvironment dialog(nullptr, DataFolderSwitchSteps{});
        dialog.show();
        ScriptedMessageBoxes boxes;
        boxes.expect(THDDInstallRules::ConfirmInstallMessage, MessageBoxResult::Yes)
            .expect("電話帳データのインストールが完了しました  \r\n\r\n");
        const WhenModal<THDDInstall> install([](THDDInstall& installer) {
            for (int row = 0; row < installer.lvInstArea->topLevelItemCount(); ++row) {
                QTreeWidgetItem* item = installer.lvInstArea->topLevelItem(row);
                if (item->text(0) == "東京都")
                    item->setCheckState(0, Qt::Checked);
            }
            installer.bbtnInstall->click();
            installer.btnClose->click();
        });
        dialog.bbtnHDDInstall->click();
    }

    // Searches the businesses of 千代田区 in the window; the addresses of the hits.
    QStringList searchChiyoda() {
        TNameAdrsSearch window;
        window.show();
        // Chooses the area whose item data is 3 and loads its cities.
        window.cbxArea->setCurrentIndex(window.cbxArea->findData(3));
        window.cbxAreaClick();
        const QList<QListWidgetItem*> chiyoda =
            window.lbxCity->findItems("千代田区", Qt::MatchEndsWith);
        if (chiyoda.size() != 1)
            return {"no 千代田区 in the city list"};
        {
            // The selection is changed with signals blocked, so the list's handlers run exactly
            // once, through lbxCityClick.
            const QSignalBlocker quiet(window.lbxCity);
            window.lbxCity->clearSelection();
            chiyoda.front()->setSelected(true);
            window.lbxCity->setCurrentItem(chiyoda.front(), QItemSelectionModel::NoUpdate);
        }
        window.lbxCityClick();
        // Searches businesses, then waits up to five seconds for the stop button to disable, which
        // marks the end of the search.
        window.rbCorp->click();
        window.bbtnSearchClick(0);
        QElapsedTimer timer;
        timer.start();
        while (window.bbtnStop->isEnabled() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (window.Conditions.empty())
            return {"no search ran"};
        // Records the region folder of the first condition, to tell a disc search from a hard-disk
        // one.
        searchedFolder = QString::fromLocal8Bit(window.Conditions.front().RegionFolder);
        QStringList addresses;
        for (const TAreaSearchItem& item : window.Results)
            addresses << toWide(AnsiString::fromBytes(item.Address, strnlen(item.Address, 106)));
        return addresses;
    }

    QString root;
    QString searchedFolder;
    // A fixed root volume, plus the test's disc folder as an optical volume with the sample disc's
    // label.
    FixedVolumes volumes{{{"/", VolumeKind::Fixed, "", 4096, std::int64_t(1) << 40},
                          {QString::fromStdString(testRootFolder()) + "/disc", VolumeKind::Optical,
                           "ZELMOT215", 2048, 0}}};
};

} // namespace

TEST_F(HardDiskRegion, TokyoIsSearchedOnTheHardDiskWithoutTheDiscAlsoAfterARestart) {
    // The disc search and the library's fax search are the reference that the hard-disk runs must
    // match.
    const QStringList fromDisc = searchChiyoda();
    ASSERT_FALSE(fromDisc.isEmpty());
    ASSERT_EQ(searchedFolder, disc() + "Zelmot215/Dt03/");
    const FaxPage faxFromDisc = faxSearchOfChiyoda(disc() + "Zelmot215/Dt03/");
    ASSERT_EQ(faxFromDisc.result, QuarniSuccess);

    installTokyoThroughTheEnvironmentDialog();
    ASSERT_TRUE(programState().AreaOnHdd[2]);
    // Renaming the disc folder away makes the disc absent for the runs that follow.
    ASSERT_TRUE(QDir().rename(root + "disc", root + "disc-away"));

    // The second pass runs after startProgram has reset the state. Start-up detection must then
    // find the install again, report no problem, and point region 2 at the settings folder.
    for (const char* run : {"installed", "after a restart"}) {
        SCOPED_TRACE(run);
        EXPECT_EQ(searchChiyoda(), fromDisc);
        EXPECT_EQ(searchedFolder, settings() + "Dt03/");
        for (const QString& address : fromDisc)
            EXPECT_TRUE(address.startsWith("東京都千代田区")) << address.toStdString();
        const FaxPage fax = faxSearchOfChiyoda(settings() + "Dt03/");
        EXPECT_EQ(fax.result, faxFromDisc.result);
        EXPECT_EQ(fax.count, faxFromDisc.count);

        startProgram();
        EXPECT_EQ(DetectSearchAreas(programState(), ReadHddInstallInfo), "");
        EXPECT_TRUE(programState().AreaOnHdd[2]);
        EXPECT_EQ(programState().AreaHddFolder[2], settings());
    }
}
