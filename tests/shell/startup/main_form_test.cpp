#include "shell/startup/main_form.h"

#include "base/cp932_codec.h"
#include "common/app/folder_helpers.h"
#include "common/app/help_context.h"
#include "common/app/modeless_windows.h"
#include "common/app/program_state.h"
#include "common/app/window_names.h"
#include "common/codecs/text_codecs.h"
#include "common/data/data_module.h"
#include "links/notices/info_dialog.h"
#include "phonesearch/dictionaries/dic_search.h"
#include "phonesearch/searchwindow/name_adrs_search.h"
#include "platform/ini_file.h"
#include "platform/machine_registry.h"
#include "platform/volumes.h"
#include "printdialogs/paperformat/new_design_dialog.h"
#include "printdialogs/paperformat/new_label_dialog.h"
#include "printdialogs/paperformat/new_layout_dialog.h"
#include "shell/addresslist/address_list.h"
#include "shell/addresslist/address_list_rules.h"
#include "shell/books/address_select.h"
#include "shell/help/guide_viewer.h"
#include "shell/help/pdf_help.h"
#include "shell/help/version_info.h"
#include "shell/recordeditor/data_inquiry.h"
#include "shell/settings/settings_loader.h"
#include "shell/startup/help_filter.h"
#include "shell/startup/input_password.h"
#include "shell/startup/startup_checks.h"
#include "tests/support/machine_settings.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/screenshots.h"
#include "tests/support/test_environment.h"
#include <QPdfView>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class StandInVolumes : public VolumeProvider {
public:
    StandInVolumes() : previous_(setVolumeProvider(this)) {}
    ~StandInVolumes() override { setVolumeProvider(previous_); }
    std::vector<Volume> volumes() override { return {{"/media/disc", VolumeKind::Optical, {}}}; }

private:
    VolumeProvider* previous_;
};

// A start of the sanitized program on a loaded machine takes seconds; only a hang takes this.
constexpr int ProgramStartLimitMs = 45000;

bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The address-book window runs modally inside the start-up, so what a test does with it runs
// from a timer inside that modal run.
// The book name the start-up chose, as it stood when the address-book window first showed.
AnsiString adrsNameAtWindow;

// The timer of the current test, so that one whose window never showed goes with the test.
std::unique_ptr<QTimer> addressListWatch;

void switchNoticesOff(TInfoDialog& notices) {
    notices.chkInfo->setChecked(false);
    notices.chkUpdate->setChecked(false);
}

// What a test does with the notices dialog before it is closed with OK; by default the
// switches are turned off, so the start reaches for no server.
std::function<void(TInfoDialog&)> onNotices = switchNoticesOff;

void whenAddressListShows(std::function<void()> action) {
    adrsNameAtWindow = AnsiString();
    addressListWatch = std::make_unique<QTimer>();
    QTimer* timer = addressListWatch.get();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (AddressList.isNull() || !AddressList->isVisible())
            return;
        if (adrsNameAtWindow.empty())
            adrsNameAtWindow = programState().AdrsName;
        // The first start shows the notices' welcome, then asks for the book to open: the
        // one it proposes is taken.
        if (auto* notices = qobject_cast<TInfoDialog*>(QApplication::activeModalWidget())) {
            onNotices(*notices);
            notices->btnOK->click();
            return;
        }
        if (auto* chooser = qobject_cast<TAddressSelect*>(QApplication::activeModalWidget())) {
            chooser->btnOk->click();
            return;
        }
        if (QApplication::activeModalWidget())
            return;
        timer->stop();
        action();
    });
    timer->start();
}

class MainFormTest : public testing::Test {
protected:
    void SetUp() override {
        installShippedMachineSettings();
        ProgramState& state = programState();
        state = ProgramState();
        state.ExeFolder = QString::fromStdString(programFolder());
        state.SettingsFolder = root.path() + "/settings/";
        QDir().mkpath(state.SettingsFolder);
    }
    void TearDown() override {
        addressListWatch.reset();
        onNotices = switchNoticesOff;
        programState() = ProgramState();
    }

    QTemporaryDir root;
    StandInVolumes volumes;
    MessageBoxRecorder boxes;
};

TEST_F(MainFormTest, AFirstStartReachesTheAddressBookWindowAndEndsWhenItCloses) {
    bool shown = false;
    whenAddressListShows([&] {
        shown = true;
        AddressList->close();
    });
    TMainForm form;
    QSignalSpy closed(&form, &TMainForm::closed);
    ASSERT_TRUE(waitFor([&] { return closed.count() == 1; }));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(AddressList.isNull());
    const ProgramState& state = programState();
    EXPECT_TRUE(state.FirstRun);
    EXPECT_TRUE(state.ChooseBookAtStart);
    EXPECT_EQ(toWide(state.AdrsName), "アドレス");
    EXPECT_TRUE(QFileInfo::exists(state.HistoryFolder + "Post.mtd"));
    EXPECT_TRUE(QFileInfo::exists(state.HistoryFolder + "Honor.mtd"));
    EXPECT_FALSE(DMZelmot215.isNull());
    const IniFile ini(state.SettingsFolder + SettingsFileName);
    EXPECT_EQ(toWide(ini.ReadString("BASE", "DataPath", AnsiString())), state.DataFolder);
}

TEST_F(MainFormTest, TheFirstStartWelcomesInTheNoticesAndKeepsTheirSwitches) {
    QString welcome;
    onNotices = [&](TInfoDialog& notices) {
        welcome = notices.mmoInfo->toPlainText();
        EXPECT_TRUE(notices.chkInfo->isChecked());
        EXPECT_TRUE(notices.chkUpdate->isChecked());
        notices.chkInfo->setChecked(false);
        notices.chkUpdate->setChecked(false);
    };
    whenAddressListShows([] { AddressList->close(); });
    TMainForm form;
    QSignalSpy closed(&form, &TMainForm::closed);
    ASSERT_TRUE(waitFor([&] { return closed.count() == 1; }));
    EXPECT_TRUE(welcome.startsWith("Moxtiel2017 Ver.21.5 をお買い上げいただきまして"));
    const ProgramState& state = programState();
    const IniFile ini(state.SettingsFolder + SettingsFileName);
    EXPECT_FALSE(ini.ReadBool("BASE", "Info", true));
    EXPECT_FALSE(ini.ReadBool("UPDATE", "UpdateCheck", true));
}

// The books hold other people's data: a first start under the common umask 022 leaves nothing
// below the settings folder that another user could read, write or enter.
TEST_F(MainFormTest, AFirstStartCreatesEverythingForTheOwnerOnly) {
    const mode_t previous = ::umask(022);
    const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", (root.path() + "/config").toUtf8());
    KeepNewFilesPrivate(); // as the program's start does first
    ProgramState& state = programState();
    state.SettingsFolder = ResolveSettingsFolder(state.ExeFolder);
    ASSERT_TRUE(state.SettingsFolder.startsWith(root.path() + "/config/")) << "a fresh folder";
    whenAddressListShows([] { AddressList->close(); });
    {
        TMainForm form;
        QSignalSpy closed(&form, &TMainForm::closed);
        EXPECT_TRUE(waitFor([&] { return closed.count() == 1; }));
    }
    ::umask(previous);
    qputenv("XDG_CONFIG_HOME", previousConfig);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    int checked = 0;
    QDirIterator it(root.path() + "/config", QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        EXPECT_EQ(entry.permissions() & others, QFileDevice::Permissions())
            << entry.filePath().toStdString();
        ++checked;
    }
    EXPECT_TRUE(QFileInfo::exists(state.DataFolder + "Adrs/"));
    EXPECT_GT(checked, 5) << "the settings file, the data folder, the book and its table";
}

TEST_F(MainFormTest, ClosingTheMainFormEndsTheAddressBookWindowFirst) {
    TMainForm* running = nullptr;
    whenAddressListShows([&] { running->Close(); });
    TMainForm form;
    running = &form;
    QSignalSpy closed(&form, &TMainForm::closed);
    ASSERT_TRUE(waitFor([&] { return closed.count() == 1; }));
    EXPECT_TRUE(AddressList.isNull());
}

TEST_F(MainFormTest, TheCoverContextOpensTheGuidesFirstPageAndOthersAreOffset) {
    whenAddressListShows([] { AddressList->close(); });
    TMainForm form;
    QSignalSpy closed(&form, &TMainForm::closed);
    ASSERT_TRUE(waitFor([&] { return closed.count() == 1; }));
    ASSERT_TRUE(form.ShowHelpTopic(999));
    ASSERT_NE(TPDFHelp::Viewer(), nullptr);
    EXPECT_EQ(TPDFHelp::Viewer()->CurrentPage(), 0);
    ASSERT_TRUE(form.ShowHelpTopic(12));
    EXPECT_EQ(TPDFHelp::Viewer()->CurrentPage(), 15);
}

TEST_F(MainFormTest, F1ShowsTheGuidePageOfTheFocusedForm) {
    whenAddressListShows([] { AddressList->close(); });
    TMainForm form;
    QSignalSpy closed(&form, &TMainForm::closed);
    ASSERT_TRUE(waitFor([&] { return closed.count() == 1; }));
    struct Case {
        int context;
        int shownPage;
    };
    const Case cases[] = {{43, 46}, {0, 0}, {999, 0}, {5, 8}};
    QPointer<TGuideViewer> first;
    for (const Case& c : cases) {
        QDialog window;
        setHelpContext(window, static_cast<HelpTopic>(c.context));
        auto* edit = new QLineEdit(&window);
        window.show();
        window.activateWindow();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_F1);
        TGuideViewer* viewer = TPDFHelp::Viewer();
        ASSERT_NE(viewer, nullptr) << c.context;
        if (!first)
            first = viewer;
        EXPECT_EQ(viewer, first.data()) << "one guide window for every request";
        EXPECT_EQ(viewer->CurrentPage(), c.shownPage) << c.context;
    }
}

// Pages render in the background: a picture of the guide waits for them.
void saveGuideScreenshot(const QString& name) {
    TGuideViewer* viewer = TPDFHelp::Viewer();
    if (!viewer || !qEnvironmentVariableIsSet("ZELMOT_SCREENSHOTS"))
        return;
    QTest::qWait(1000);
    saveScreenshot(*viewer, name);
}

// Presses F1 in a window of the program as a user would: the window active, the key in its
// focused control. Answers the guide page shown then.
int pageShownByF1(QWidget& window) {
    window.show();
    window.raise();
    QApplication::setActiveWindow(&window);
    QWidget* focus = window.focusWidget() ? window.focusWidget() : &window;
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_F1);
    TGuideViewer* viewer = TPDFHelp::Viewer();
    return viewer ? viewer->CurrentPage() : -1;
}

TEST_F(MainFormTest, F1InTheProgramsWindowsOpensThePageAboutEach) {
    std::vector<int> pages;
    int afterPageDown = -1;
    whenAddressListShows([&] {
        AddressList->lvAddress->setFocus();
        pages.push_back(pageShownByF1(*AddressList));
        saveGuideScreenshot("62-guide-address-list");
        {
            // A new entry starts with the number look-up, centred on the editor.
            const WhenModal<TDicSearch> lookUp([](TDicSearch& dialog) {
                saveScreenScreenshot({AddressList.data(), TDataInquiry::Find(), &dialog},
                                     "62-record-editor-and-number-look-up-centred");
                dialog.reject();
            });
            AddressList->actNumerSearch->trigger();
            if (TDataInquiry* editor = TDataInquiry::Find())
                QCoreApplication::sendPostedEvents(editor);
        }
        if (TDataInquiry* editor = TDataInquiry::Find()) {
            saveScreenScreenshot({AddressList.data(), editor}, "62-record-editor-centred");
            pages.push_back(pageShownByF1(*editor));
            saveGuideScreenshot("62-guide-record-editor");
            editor->SetSkipConfirm(true);
            editor->close();
        }
        AddressList->actNameAdrsSearch->trigger();
        if (QWidget* search = findModelessWindow<QWidget>(TNameAdrsSearch::WindowName)) {
            pages.push_back(pageShownByF1(*search));
            saveGuideScreenshot("62-guide-search-window");
            if (TGuideViewer* viewer = TPDFHelp::Viewer()) {
                QTest::keyClick(viewer->pdfView, Qt::Key_PageDown);
                afterPageDown = viewer->CurrentPage();
            }
            saveGuideScreenshot("62-guide-search-window-page-down");
            search->close();
        }
        AddressList->close();
    });
    TMainForm form;
    QSignalSpy closed(&form, &TMainForm::closed);
    ASSERT_TRUE(waitFor([&] { return closed.count() == 1; }));
    // The address-book window has the guide's first page, the record editor its main page
    // (context 43) and the search window its own (context 20), each three pages on.
    EXPECT_EQ(pages, (std::vector<int>{0, 46, 23}));
    EXPECT_EQ(afterPageDown, 24);
}

TEST_F(MainFormTest, TheHelpActionsOfTheAddressBookWindow) {
    int topicPage = -1;
    bool versionShown = false;
    whenAddressListShows([&] {
        AddressList->actTopic->trigger();
        if (TPDFHelp::Viewer())
            topicPage = TPDFHelp::Viewer()->CurrentPage();
        {
            const WhenModal<TVersionInfo> about([&](TVersionInfo& box) {
                versionShown = box.parentWidget() == AddressList.data();
                box.btnOK->click();
            });
            AddressList->actVersion->trigger();
        }
        EXPECT_TRUE(AddressList->findChildren<TVersionInfo*>().isEmpty());
        const std::size_t before = boxes.requests.size();
        AddressList->actInfo->trigger();
        EXPECT_EQ(boxes.requests.size(), before + 1) << "only the notices' own message";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        AddressList->close();
    });
    TMainForm form;
    QSignalSpy closed(&form, &TMainForm::closed);
    ASSERT_TRUE(waitFor([&] { return closed.count() == 1; }));
    EXPECT_EQ(topicPage, 0);
    EXPECT_TRUE(versionShown);
}

TEST_F(MainFormTest, AStoredBookNameDifferingOnlyInLetterCaseIsNotTheBook) {
    ProgramState& state = programState();
    const QString data = root.path() + "/data/";
    QDir().mkpath(data + "Adrs/Work");
    QFile(data + "Adrs/Work/Adrs.DB").open(QIODevice::WriteOnly);
    IniFile ini(state.SettingsFolder + SettingsFileName);
    ini.WriteString("BASE", "DataPath", toAnsi(data));
    ini.WriteString("BASE", "AdrsName", AnsiString::fromAscii("work"));
    // No notices and no update check: this start reaches for no server.
    ini.WriteBool("BASE", "Info", false);
    ini.WriteBool("UPDATE", "UpdateCheck", false);
    whenAddressListShows([] { AddressList->close(); });
    TMainForm form;
    QSignalSpy closed(&form, &TMainForm::closed);
    ASSERT_TRUE(waitFor([&] { return closed.count() == 1; }));
    EXPECT_EQ(toWide(adrsNameAtWindow), "アドレス");
    EXPECT_TRUE(state.ChooseBookAtStart);
}

void storeStartPassword(const char* password) {
    IniFile machine(MachineRegistry::filePath());
    machine.WriteString(MachineRegistry::KeyName, "Type",
                        *EncodeStoredPassword(AnsiString::fromAscii(password)));
}

// Answers the start-up password dialog when it shows: types `typed` and presses OK, or
// presses Cancel when typed is null.
void answerPasswordDialog(const char* typed, bool* asked) {
    QTimer::singleShot(0, [typed, asked] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = dynamic_cast<TInputPassword*>(window);
            if (!dialog || !dialog->isVisible())
                continue;
            *asked = true;
            EXPECT_TRUE(AddressList.isNull()); // asked before any window of the program
            if (typed) {
                dialog->medtPassword->setText(typed);
                dialog->btnOkClick();
            } else {
                dialog->btnCancelClick();
            }
            return;
        }
        answerPasswordDialog(typed, asked);
    });
}

TEST_F(MainFormTest, AStoredPasswordIsAskedBeforeAnyWindowAndTheRightOneGoesOn) {
    storeStartPassword("Open1");
    bool asked = false;
    answerPasswordDialog("Open1", &asked);
    whenAddressListShows([] { AddressList->close(); });
    TMainForm form;
    QSignalSpy closed(&form, &TMainForm::closed);
    ASSERT_TRUE(waitFor([&] { return closed.count() == 1; }));
    EXPECT_TRUE(asked);
    // Only the address-book window's own first-run box follows the password (after the
    // notices' welcome): the way to the chooser.
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text, QString::fromUtf8(TAddressListRules::FirstRunMessage));
}

TEST_F(MainFormTest, CancellingThePasswordEndsTheStartWithoutAnyOtherBox) {
    storeStartPassword("Open1");
    bool asked = false;
    bool windowShown = false;
    answerPasswordDialog(nullptr, &asked);
    whenAddressListShows([&] {
        windowShown = true;
        AddressList->close();
    });
    TMainForm form;
    QSignalSpy closed(&form, &TMainForm::closed);
    ASSERT_TRUE(waitFor([&] { return closed.count() == 1; }));
    EXPECT_TRUE(asked);
    EXPECT_FALSE(windowShown);
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text,
              "Moxtiel2017 Ver.21.5 の起動を中止します  \r\nよろしいですか？  ");
}

// The program itself: a second copy ends at once and silently while the first runs.
TEST(Program, ASecondStartEndsSilently) {
    const QString program = QString::fromStdString(programFolder()) + "zelmot215";
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    environment.insert("XDG_RUNTIME_DIR", home.path() + "/run");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QDir().mkpath(home.path() + "/.config/KRV/Zelmot215");
    QFile ini(home.path() + "/.config/KRV/Zelmot215/Zelmot215.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[OPERATION]\r\nViewSplash=0\r\n[BASE]\r\nDVD=/media/disc\r\n");
    ini.close();

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted());
    // The lock is what a second copy finds: it is taken before anything else of the start.
    ASSERT_TRUE(
        waitFor([&] { return QFileInfo::exists(home.path() + "/run/Zelmot215.Instance.lock"); },
                ProgramStartLimitMs))
        << "the first copy took no instance lock";

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(program, {});
    ASSERT_TRUE(second.waitForFinished(ProgramStartLimitMs)) << "the second copy did not end";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}

} // namespace

namespace {

// A window of the program that keeps its place, and how the address-book window opens it.
struct PlacedWindow {
    const char* name;
    std::function<QWidget*()> open;
};

QWidget* openedBy(QAction* action, const char* name) {
    action->trigger();
    QWidget* window = findModelessWindow<QWidget>(QString::fromUtf8(name));
    QApplication::processEvents();
    return window;
}

// An editor opened without its start menu starts a new layout at once; the test cancels the
// paper dialog that asks for it, which leaves the editor open without a layout.
template <typename PaperDialog> QWidget* editorOpenedBy(QAction* action, const char* name) {
    WhenModal<PaperDialog> paper([](PaperDialog& dialog) { dialog.reject(); });
    return openedBy(action, name);
}

// The print editors open without their start menu, which would ask what to open.
void switchStartMenusOff() {
    IniFile ini(programState().SettingsFolder + SettingsFileName);
    for (const char* section : {"LAYOUT", "LABEL", "CARD"})
        ini.WriteBool(section, "Menu", false);
    EXPECT_TRUE(ini.UpdateFile());
}

std::vector<PlacedWindow> placedWindows() {
    return {
        {"ADRS LIST", [] { return static_cast<QWidget*>(AddressList.data()); }},
        {NameSearchWindowName,
         [] { return openedBy(AddressList->actNameAdrsSearch, NameSearchWindowName); }},
        {LayoutEditorWindowName,
         [] {
             return editorOpenedBy<TNewLayoutDialog>(AddressList->actLayoutPrint,
                                                     LayoutEditorWindowName);
         }},
        {LabelEditorWindowName,
         [] {
             return editorOpenedBy<TNewLabelDialog>(AddressList->actLabelPrint,
                                                    LabelEditorWindowName);
         }},
        {CardEditorWindowName,
         [] {
             return editorOpenedBy<TNewLabelDialog>(AddressList->actCardPrint,
                                                    CardEditorWindowName);
         }},
        {DesignEditorWindowName,
         [] {
             return editorOpenedBy<TNewDesignDialog>(AddressList->actDesignPrint,
                                                     DesignEditorWindowName);
         }},
    };
}

} // namespace

// Starts the program once and opens each window that keeps its place from the address-book
// window, hands it to `look` (null when it did not open) and closes it again.
void openEachPlacedWindow(const std::function<void(const PlacedWindow&, QWidget*)>& look) {
    whenAddressListShows([&] {
        switchStartMenusOff();
        for (const PlacedWindow& placed : placedWindows()) {
            QWidget* window = placed.open();
            look(placed, window);
            if (window && window != AddressList.data())
                closeModelessWindows({QString::fromUtf8(placed.name)});
        }
        AddressList->close();
    });
    TMainForm form;
    QSignalSpy closed(&form, &TMainForm::closed);
    ASSERT_TRUE(waitFor([&] { return closed.count() == 1; }));
}

bool onItsScreen(const QWidget& window) {
    return window.screen()->availableGeometry().contains(window.frameGeometry());
}

TEST_F(MainFormTest, EveryWindowThatKeepsItsPlaceOpensAgainWhereItWasClosed) {
    // The frames of each window, one list per start of the program.
    std::vector<std::vector<QRect>> starts(3);
    for (std::vector<QRect>& frames : starts)
        openEachPlacedWindow([&](const PlacedWindow& placed, QWidget* window) {
            EXPECT_NE(window, nullptr) << placed.name;
            frames.push_back(window ? window->frameGeometry() : QRect());
            EXPECT_TRUE(window && onItsScreen(*window)) << placed.name;
        });
    const std::vector<PlacedWindow> windows = placedWindows();
    for (std::size_t w = 0; w < windows.size(); ++w) {
        EXPECT_EQ(starts[1].at(w), starts[0].at(w)) << windows[w].name;
        EXPECT_EQ(starts[2].at(w), starts[0].at(w)) << windows[w].name;
    }
}

TEST_F(MainFormTest, StoredPlacesOffTheScreenOrLargerThanItOpenInsideIt) {
    // A first start makes the book and the settings; the places are damaged before the second.
    openEachPlacedWindow([](const PlacedWindow&, QWidget*) {});
    {
        IniFile ini(programState().SettingsFolder + SettingsFileName);
        for (const char* section :
             {"ADRS LIST", "NAMEADRS SEARCH", "LAYOUT", "LABEL", "CARD", "DESIGN"}) {
            ini.WriteInteger(section, "Left", -5000);
            ini.WriteInteger(section, "Top", 9000);
            ini.WriteInteger(section, "Width", 30000);
            ini.WriteInteger(section, "Height", 30000);
        }
        EXPECT_TRUE(ini.UpdateFile());
    }
    openEachPlacedWindow([](const PlacedWindow& placed, QWidget* window) {
        EXPECT_TRUE(window && onItsScreen(*window)) << placed.name;
    });
}
