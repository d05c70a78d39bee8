/*
 * Checks the hidden mark export action. Before the list opens on six records, the fixture writes
 * DataSelect 0 into the MARK EXPORT section, so the export counts the rows selected in the list.
 * The test checks that triggering the action twice reuses the same window, that its count label
 * tracks the list's selection as rows are added, and that closing the window destroys it.
 */
#include "common/app/modeless_windows.h"
#include "links/maps/mark_export.h"
#include "platform/ini_file.h"
#include "tests/shell/addresslist/address_list_fixture.h"

#include <QAction>
#include <QLabel>
#include <QPointer>

namespace {

class MarkExportAction : public AddressListFixture {
protected:
    void SetUp() override {
        AddressListFixture::SetUp();
        IniFile ini(programSettingsFile());
        ini.WriteInteger("MARK EXPORT", "DataSelect", 0); // the rows selected in the list
        EXPECT_TRUE(ini.UpdateFile());
        openWindow();
        addNamedRecords(6);
        reload();
    }
};

} // namespace

TEST_F(MarkExportAction, OpensOneExportThatFollowsTheListsSelection) {
    // The action stays hidden from the menus; triggered, it opens the export.
    EXPECT_FALSE(window->actMarkExport->isVisible());
    window->actMarkExport->trigger();
    QPointer<TMarkExport> exportWindow = findModelessWindow<TMarkExport>(MarkExportWindowName);
    ASSERT_FALSE(exportWindow.isNull());
    window->actMarkExport->trigger();
    EXPECT_EQ(findModelessWindow<TMarkExport>(MarkExportWindowName), exportWindow.data());
    // The label is expected to read the list's selected count followed by 件.
    const auto shownCount = [&] { return QString::number(window->Book.GetSelCount()) + " 件"; };
    EXPECT_EQ(exportWindow->lblDataCount->text(), shownCount());
    const int before = window->Book.GetSelCount();
    window->Book.SetRowSelected(2, true);
    window->Book.SetRowSelected(4, true);
    ASSERT_GT(window->Book.GetSelCount(), before);
    EXPECT_EQ(exportWindow->lblDataCount->text(), shownCount());
    exportWindow->close();
    // Posted deferred deletes are delivered here, so the QPointer turns null once the closed
    // window is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(exportWindow.isNull());
}
