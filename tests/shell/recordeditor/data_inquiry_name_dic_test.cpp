/*
 * Exercises the name dictionary popup from the record editor's name fields on a shown form. The
 * fixture installs the shipped machine settings, points the settings and program folders at the
 * test folders, installs the popup, and shows the editor as the active window. Each test types
 * kana syllables into an edit through the test input method and takes the shared TntNameDic popup
 * if it became visible. It checks the popup's owner, kind and position, double-clicks its first
 * name, then checks the edit texts, the focus and whether the helper still holds the popup. A null
 * result from type means the lookup showed nothing.
 */
#include "shell/recordeditor/data_inquiry.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/controls/name_dic_popup.h"
#include "common/controls/tnt_nmd_edit.h"
#include "phonesearch/dictionaries/name_dic.h"
#include "tests/support/input_method.h"
#include "tests/support/machine_settings.h"
#include "tests/support/test_environment.h"

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class DataInquiryNameDictionary : public testing::Test {
protected:
    DataInquiryNameDictionary() {
        installShippedMachineSettings();
        programState().SettingsFolder = QString::fromStdString(testRootFolder()) + "/";
        programState().ExeFolder = QString::fromStdString(programFolder());
        InstallNameDicPopup();
        form = TDataInquiry::FindOrCreate();
        form->show();
        // Pending events run after show so that the show has been handled before the form is made
        // the active window.
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(form);
    }

    // Types a reading into the edit; the popup that shows, with its activity check stopped
    // (the offscreen platform activates every window it shows, the popup too).
    TTntNameDic* type(TTntNMDEdit* edit, std::initializer_list<const char*> syllables) {
        edit->setFocus();
        typeSyllables(edit, syllables);
        if (TntNameDic && TntNameDic->isVisible()) {
            TntNameDic->tmrActive->stop();
            return TntNameDic;
        }
        return nullptr;
    }
    // Double-clicks the centre of row 0, column 1 of the popup's name list, which is how these
    // tests choose the first name. sendPostedEvents then delivers whatever the choice posted, so
    // the checks that follow see the edits already written.
    static void pickFirstName(TTntNameDic& popup) {
        const QRect cell = popup.sgNameList->visualItemRect(popup.sgNameList->item(0, 1));
        QTest::mouseDClick(popup.sgNameList->viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::sendPostedEvents();
    }

    // Created or reused by FindOrCreate in the constructor; every test reaches the edits and the
    // name dictionary helper through it.
    TDataInquiry* form = nullptr;
};

// A surname reading typed under the kanji name opens the lineage popup, owned by the form and
// placed at the edit's bottom-left corner in global coordinates. The chosen surname is written
// with a trailing full-width space and its reading with a trailing half-width space. Focus stays
// in the name, and the helper no longer holds the popup.
TEST_F(DataInquiryNameDictionary, ASurnameChosenUnderTheNameGoesIntoItAndItsReading) {
    TTntNameDic* popup = type(form->nmedtNameKanji, {"や", "やま", "やまだ"});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Owner(), form);
    EXPECT_EQ(popup->Kind(), TNameDicKind::nkLineage);
    EXPECT_EQ(popup->pos(),
              form->nmedtNameKanji->mapToGlobal(QPoint(0, form->nmedtNameKanji->height())));
    pickFirstName(*popup);
    EXPECT_EQ(form->nmedtNameKanji->text(), QStringLiteral("山田\u3000"));
    EXPECT_EQ(form->nmedtNameKana->text(), QStringLiteral("ﾔﾏﾀﾞ "));
    EXPECT_TRUE(form->nmedtNameKanji->hasFocus());
    EXPECT_EQ(form->NameDic->Popup(), nullptr);
}

// The joint-name edits look up given names only: a surname reading opens nothing, and a given-name
// reading opens the first-name popup with the helper's Tag at 2. The choice is written without the
// trailing space a surname gets.
TEST_F(DataInquiryNameDictionary, JointNamesLookUpGivenNames) {
    EXPECT_EQ(type(form->nmedtJoint[0], {"や", "やま", "やまだ"}), nullptr)
        << "no given name reads ﾔﾏﾀﾞ";
    form->nmedtJoint[0]->clear();
    TTntNameDic* popup = type(form->nmedtJoint[0], {"た", "たろ", "たろう"});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Kind(), TNameDicKind::nkFirst);
    EXPECT_EQ(form->NameDic->Tag(), 2);
    pickFirstName(*popup);
    EXPECT_EQ(form->nmedtJoint[0]->text(), QStringLiteral("太郎"));
    EXPECT_TRUE(form->nmedtJoint[0]->hasFocus());
}

TEST_F(DataInquiryNameDictionary, EnterPicksTheMarkedNameInsteadOfMovingOn) {
    form->nmedtNameKanji->setFocus();
    // The keys reach the edit outside a composition only.
    form->NameDic->ConvertNeed(0, TNameDicKind::nkLineage, true, ansiFromUtf8("ﾔﾏﾀﾞ"));
    // ConvertNeed opens the popup for the given reading at once, without typing; the activity
    // timer is stopped here just as type stops it.
    ASSERT_TRUE(TntNameDic && TntNameDic->isVisible());
    TntNameDic->tmrActive->stop();
    // Down and Return are sent to the name edit, not to the popup. Return picks the marked name,
    // and focus stays in the edit instead of moving to the next field.
    QTest::keyClick(form->nmedtNameKanji, Qt::Key_Down);
    QTest::keyClick(form->nmedtNameKanji, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(form->nmedtNameKanji->text(), QStringLiteral("山田\u3000"));
    EXPECT_TRUE(form->nmedtNameKanji->hasFocus());
}

// Two windows share the one popup: another window with its own NameDicPopup hooked to an edit
// opens it first, then the editor takes it over. The other helper loses the popup, and the choice
// is written only into the editor's edit, leaving the other edit empty.
TEST_F(DataInquiryNameDictionary, AChoiceReachesTheEditorOnlyWhenAnotherFormHadThePopup) {
    QWidget other;
    auto* otherEdit = new TTntNMDEdit(&other);
    (new QVBoxLayout(&other))->addWidget(otherEdit);
    auto* otherHelper = new NameDicPopup(&other);
    otherHelper->Hook(otherEdit, 0);
    other.show();
    QApplication::setActiveWindow(&other);
    TTntNameDic* first = type(otherEdit, {"や", "やま", "やまだ"});
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->Owner(), &other);

    QApplication::setActiveWindow(form);
    TTntNameDic* popup = type(form->nmedtNameKanji, {"や", "やま", "やまだ"});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Owner(), form);
    EXPECT_EQ(otherHelper->Popup(), nullptr);
    pickFirstName(*popup);
    EXPECT_EQ(form->nmedtNameKanji->text(), QStringLiteral("山田\u3000"));
    EXPECT_TRUE(otherEdit->text().isEmpty());
}

} // namespace
