/*
 * Checks the helpers that colour option captions through the palette: a chosen check box or radio
 * button gets blue (0, 0, 255), and the others get the application's window text colour. It also
 * checks that LoadingGuard sets a LoadingFlag for its scope and that guards can nest.
 */
#include "common/controls/option_captions.h"

#include "common/controls/loading_guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Reads the Active group, the one the helpers change; the disabled group is checked on its own at
// the end.
QColor captionColour(const QAbstractButton& option) {
    return option.palette().color(QPalette::Active, QPalette::WindowText);
}

const QColor Blue(0, 0, 255);

} // namespace

TEST(OptionCaptions, ChosenOptionsAreBlueAndOthersWindowText) {
    const QColor windowText = QApplication::palette().color(QPalette::WindowText);
    QCheckBox box;
    box.setChecked(true);
    paintCheckCaption(box);
    EXPECT_EQ(captionColour(box), Blue);
    box.setChecked(false);
    paintCheckCaption(box);
    EXPECT_EQ(captionColour(box), windowText);

    QRadioButton first, second, third;
    // Only the option passed first turns blue; every other button in the list gets window text.
    paintChosenOption(second, {&first, &second, &third});
    EXPECT_EQ(captionColour(first), windowText);
    EXPECT_EQ(captionColour(second), Blue);
    EXPECT_EQ(captionColour(third), windowText);

    // A disabled option keeps the grey of the palette's disabled group.
    const QColor disabledText = box.palette().color(QPalette::Disabled, QPalette::WindowText);
    // Changing the caption colour must not touch the disabled group, so a disabled option still
    // looks greyed.
    paintOptionCaption(box, true);
    EXPECT_EQ(box.palette().color(QPalette::Disabled, QPalette::WindowText), disabledText);
}

TEST(LoadingGuard, HoldsTheFlagForItsScopeAndNests) {
    LoadingFlag flag;
    EXPECT_FALSE(flag.isLoading());
    {
        LoadingGuard outer(flag);
        {
            LoadingGuard inner(flag);
            EXPECT_TRUE(flag.isLoading());
        }
        // Ending the inner guard does not clear the flag while the outer guard is alive; the flag
        // clears only when the last guard ends.
        EXPECT_TRUE(flag.isLoading());
    }
    EXPECT_FALSE(flag.isLoading());
}
