/*
 * Checks the reading capture shared by TNMDEdit, TTntNMDEdit and TTntNMDComboBox. While text is
 * composed with an input method, the control reports each reading through OnConvertNeed as a
 * half-width katakana string with a show flag and a surname or first-name kind. On commit it
 * writes the reading into an associate edit. A typed fixture runs the same cases on all three
 * controls. Further tests cover a combo box that is not editable, length limits in bytes and in
 * characters, InsertConversion from the name dictionary, and TNMDEdit's selection in bytes.
 */
#include "base/cp932_codec.h"
#include "common/controls/nmd_edit.h"
#include "common/controls/tnt_nmd_edit.h"
#include "tests/support/input_method.h"

#include "tests/support/sample_text.h"
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <ostream>
#include <type_traits>
#include <vector>

namespace {

// Stands for one OnConvertNeed call; operator<< makes gtest print mismatches readably.
struct Notification {
    TNameDicKind kind;
    bool show;
    QString value;
    friend bool operator==(const Notification&, const Notification&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Notification& n) {
        return out << (n.kind == TNameDicKind::nkLineage ? "lineage" : "first") << "/"
                   << (n.show ? "show" : "hide") << "/" << n.value.toStdString();
    }
};

// The kind defaults to nkLineage, the surname, and a hidden notification defaults to an empty
// reading.
Notification shown(const char* reading, TNameDicKind kind = TNameDicKind::nkLineage) {
    return {kind, true, wide(reading)};
}
Notification hidden(const char* reading = "", TNameDicKind kind = TNameDicKind::nkLineage) {
    return {kind, false, wide(reading)};
}

// A preedit kept with the commit lets one event commit a conversion and start the next
// composition. The posted events are flushed because the controls post some composition steps.
void sendCommit(QWidget* control, const QString& text, const QString& preedit = {}) {
    QInputMethodEvent event(preedit, {});
    event.setCommitString(text);
    QApplication::sendEvent(control, &event);
    QCoreApplication::sendPostedEvents();
}

// Romaji keystrokes as preedit steps. A step that still holds a Latin letter (ｔ, たｎ, たなｋ) reports
// nothing, which leaves three shown notifications.
void typeTanaka(QWidget* control) {
    for (const char* preedit : {"ｔ", "た", "たｎ", "たな", "たなｋ", "たなか"})
        sendPreedit(control, wide(preedit), false);
}

// The kanji is sent as a preedit with the flag set and then committed; the list below shows this
// hides the reading, and the commit hides it once more with an empty reading.
void convertAndCommit(QWidget* control, const char* kanji) {
    sendPreedit(control, wide(kanji), true);
    sendCommit(control, wide(kanji));
}

const std::vector<Notification> TanakaNotifications = {
    shown("ﾀ"), shown("ﾀﾅ"), shown("ﾀﾅｶ"), hidden("ﾀﾅｶ"), hidden(),
};

// One window with the control under test, its associate and one more edit to take the focus.
template <typename Control> class ReadingCaptureControlTest : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        // The controls are created without a parent and get one from the layout; the window then
        // owns them.
        control = new Control;
        associate = new QLineEdit;
        other = new QLineEdit;
        layout->addWidget(control);
        layout->addWidget(associate);
        layout->addWidget(other);
        // A combo box captures readings only while it is editable, as the test after the fixture
        // shows.
        if constexpr (std::is_base_of_v<QComboBox, Control>)
            control->setEditable(true);
        control->SetAssociate(associate);
        control->OnConvertNeed = [this](QObject* sender, TNameDicKind kind, bool show,
                                        const AnsiString& value) {
            EXPECT_EQ(sender, control);
            notifications.push_back({kind, show, toWide(value)});
        };
        window.show();
        window.activateWindow();
        control->setFocus();
        QApplication::processEvents();
        // The control must have the focus, because a step that arrives after the focus is lost has
        // no effect.
        ASSERT_TRUE(control->hasFocus());
    }

    // Gives the line edit that holds the text, so the same test body can set and read text for an
    // edit and for a combo box.
    QLineEdit* field() {
        if constexpr (std::is_base_of_v<QComboBox, Control>)
            return control->lineEdit();
        else
            return control;
    }

    // Members are destroyed in reverse order, so the window and the control go first and their
    // final notification still finds this vector alive.
    std::vector<Notification> notifications; // outlives the window: the control reports its end
    QWidget window;
    Control* control = nullptr;
    QLineEdit* associate = nullptr;
    QLineEdit* other = nullptr;
};

using Controls = testing::Types<TNMDEdit, TTntNMDEdit, TTntNMDComboBox>;
TYPED_TEST_SUITE(ReadingCaptureControlTest, Controls);

TYPED_TEST(ReadingCaptureControlTest, TypingTanakaFillsTheAssociate) {
    this->associate->setText(wide("ﾌﾙｲ"));
    typeTanaka(this->control);
    convertAndCommit(this->control, "田中");
    EXPECT_EQ(this->notifications, TanakaNotifications);
    EXPECT_EQ(this->field()->text(), wide("田中"));
    // The control was empty: the reading replaces what the associate held.
    EXPECT_EQ(this->associate->text(), wide("ﾀﾅｶ"));

    // Typed again over the whole selected text, the reading replaces the associate's again.
    this->field()->selectAll();
    this->notifications.clear();
    typeTanaka(this->control);
    convertAndCommit(this->control, "田中");
    EXPECT_EQ(this->notifications, TanakaNotifications);
    EXPECT_EQ(this->field()->text(), wide("田中"));
    EXPECT_EQ(this->associate->text(), wide("ﾀﾅｶ"));
}

TYPED_TEST(ReadingCaptureControlTest, GivenNameFollowsTheSpace) {
    typeTanaka(this->control);
    convertAndCommit(this->control, "田中");
    // The space key outside a composition: the input method commits a full-width blank.
    sendCommit(this->control, wide("　"));
    this->notifications.clear();
    sendPreedit(this->control, wide("た"), false);
    sendPreedit(this->control, wide("たろう"), false);
    convertAndCommit(this->control, "太郎");
    // After the blank the kind turns to nkFirst, and the associate gets a half-width blank between
    // the two readings.
    const auto first = TNameDicKind::nkFirst;
    EXPECT_EQ(this->notifications,
              (std::vector<Notification>{shown("ﾀ", first), shown("ﾀﾛｳ", first),
                                         hidden("ﾀﾛｳ", first), hidden("", first)}));
    EXPECT_EQ(this->field()->text(), wide("田中　太郎"));
    EXPECT_EQ(this->associate->text(), wide("ﾀﾅｶ ﾀﾛｳ"));
}

TYPED_TEST(ReadingCaptureControlTest, TypingOnAfterAConversionCommitsItsReading) {
    // Typing on commits the converted text and starts the next composition in one event.
    typeTanaka(this->control);
    // The commit of 田中 carries the preedit ｓ, so the reading ﾀﾅｶ is written at the same time as
    // the next composition begins.
    sendPreedit(this->control, wide("田中"), true);
    sendCommit(this->control, wide("田中"), wide("ｓ"));
    sendPreedit(this->control, wide("さん"), false);
    sendCommit(this->control, wide("さん"));
    EXPECT_EQ(this->field()->text(), wide("田中さん"));
    EXPECT_EQ(this->associate->text(), wide("ﾀﾅｶｻﾝ"));
}

TYPED_TEST(ReadingCaptureControlTest, CancelledCompositionLeavesTheAssociate) {
    typeTanaka(this->control);
    convertAndCommit(this->control, "田中");
    sendPreedit(this->control, wide("ｔ"), false);
    // An empty preedit cancels the composition, and the associate keeps the reading already
    // written.
    sendPreedit(this->control, wide(""), false);
    EXPECT_EQ(this->field()->text(), wide("田中"));
    EXPECT_EQ(this->associate->text(), wide("ﾀﾅｶ"));
}

TYPED_TEST(ReadingCaptureControlTest, ClearingAKanjiControlClearsTheAssociate) {
    this->field()->setText(wide("田中"));
    this->associate->setText(wide("ﾀﾅｶ"));
    // Clearing a kanji control clears its associate; a kana control, set up next, leaves its
    // associate alone when cleared.
    this->field()->clear();
    EXPECT_EQ(this->associate->text(), QString());

    this->control->SetInputType(TInputKind::itKana);
    this->field()->setText(wide("ﾀﾅｶ"));
    this->associate->setText(wide("田中"));
    this->field()->clear();
    EXPECT_EQ(this->associate->text(), wide("田中"));
}

TYPED_TEST(ReadingCaptureControlTest, KanaControlWritesNoReading) {
    this->control->SetInputType(TInputKind::itKana);
    this->associate->setText(wide("田中"));
    typeTanaka(this->control);
    // A kana control still reports every step of the composition, but writes nothing into the
    // associate.
    convertAndCommit(this->control, "ﾀﾅｶ");
    EXPECT_EQ(this->notifications.size(), TanakaNotifications.size());
    EXPECT_EQ(this->associate->text(), wide("田中"));
}

TYPED_TEST(ReadingCaptureControlTest, StepAfterLosingTheFocusHasNoEffect) {
    QTextCharFormat format;
    QInputMethodEvent event(wide("た"), {{QInputMethodEvent::TextFormat, 0, 1, format}});
    QApplication::sendEvent(this->control, &event);
    // Moving the focus ends the composition, and the step the control posted earlier is ignored
    // when the queue is flushed.
    this->other->setFocus();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    // Only the end of the composition on leaving: the posted step is ignored.
    for (const Notification& n : this->notifications)
        EXPECT_FALSE(n.show) << n;
    EXPECT_FALSE(this->notifications.empty());
}

TYPED_TEST(ReadingCaptureControlTest, DictionaryKeysReachTheOwnerOutsideAComposition) {
    std::vector<std::uint32_t> keys;
    bool swallow = true;
    // The handler sets result to true to swallow a key; Left reaches it as 0x25 and Return as
    // 0x0D.
    this->control->OnConvertKeyDown = [&](QObject*, std::uint32_t& key, bool& result) {
        keys.push_back(key);
        result = swallow;
    };
    this->field()->setText(wide("田中"));
    this->field()->setCursorPosition(2);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(this->control, &left);
    EXPECT_EQ(this->field()->cursorPosition(), 2); // swallowed
    swallow = false;
    QApplication::sendEvent(this->control, &left);
    EXPECT_EQ(this->field()->cursorPosition(), 1);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(this->control, &letter);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(this->control, &enter);
    // The letter is not in the list: only dictionary keys reach the owner, and only outside a
    // composition.
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{0x25, 0x25, 0x0D}));
}

TYPED_TEST(ReadingCaptureControlTest, NeverItsOwnAssociate) {
    if constexpr (!std::is_base_of_v<QComboBox, TypeParam>) {
        // An edit refuses itself as associate and keeps the one it had.
        this->control->SetAssociate(this->control);
        EXPECT_EQ(this->control->Associate(), this->associate);
    }
    this->control->SetAssociate(this->other);
    EXPECT_EQ(this->control->Associate(), this->other);
    // The control watches its associate, so deleting it leaves Associate() null instead of a
    // dangling pointer.
    delete this->other;
    EXPECT_EQ(this->control->Associate(), nullptr);
    typeTanaka(this->control); // no associate: nothing to fill, nothing breaks
    convertAndCommit(this->control, "田中");
}

// The longest reading looked up: 29 bytes in the edits, 19 in the combo box.
TYPED_TEST(ReadingCaptureControlTest, LongReadingsAreNotLookedUp) {
    const std::size_t longest = std::is_base_of_v<QComboBox, TypeParam> ? 19 : 29;
    const QString kana = wide("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ");
    // The kana have no voiced marks, so each becomes one half-width katakana of one byte: 29
    // characters make 29 bytes. One character more is past the limit and is not reported.
    sendPreedit(this->control, kana.left(static_cast<qsizetype>(longest)), false);
    sendPreedit(this->control, kana.left(static_cast<qsizetype>(longest) + 1), false);
    ASSERT_EQ(this->notifications.size(), 1u);
    EXPECT_EQ(this->notifications[0].value.size(), static_cast<qsizetype>(longest));
    sendCommit(this->control, kana.left(static_cast<qsizetype>(longest) + 1));
    // The limit applies only to lookups; the commit still writes the whole reading of longest + 1
    // characters.
    EXPECT_EQ(this->associate->text().size(), static_cast<qsizetype>(longest) + 1);
}

TEST(ReadingCaptureCombo, CapturesOnlyWhileEditable) {
    QWidget window;
    auto* combo = new TTntNMDComboBox(&window);
    auto* associate = new QLineEdit(&window);
    combo->SetAssociate(associate);
    window.show();
    window.activateWindow();
    combo->setFocus();
    QApplication::processEvents();
    typeTanaka(combo);
    convertAndCommit(combo, "田中");
    // The combo box was never made editable, so nothing is captured and the associate stays empty.
    EXPECT_EQ(associate->text(), QString());
}

// An ANSI associate counts its maximum in bytes, a wide one in characters.
TEST(ReadingCaptureAssociate, MaximumLengthInBytesOrCharacters) {
    QWidget window;
    auto* ansiEdit = new TNMDEdit(&window);
    auto* wideEdit = new TTntNMDEdit(&window);
    auto* ansiAssociate = new QLineEdit(&window);
    auto* wideAssociate = new QLineEdit(&window);
    ansiEdit->SetAssociate(ansiAssociate);
    wideEdit->SetAssociate(wideAssociate);
    window.show();
    window.activateWindow();
    for (auto [edit, associate] :
         {std::pair<QLineEdit*, QLineEdit*>{ansiEdit, ansiAssociate}, {wideEdit, wideAssociate}}) {
        edit->setText(wide("山田"));
        associate->setText(wide("山田"));
        // "山田" takes 4 bytes in CP932, which leaves the ANSI associate 2 bytes, room for ﾀﾅ only.
        // The wide associate counts 2 + 3 = 5 characters and keeps all of ﾀﾅｶ.
        associate->setMaxLength(6);
        edit->setFocus();
        QApplication::processEvents();
        typeTanaka(edit);
        convertAndCommit(edit, "田中");
    }
    EXPECT_EQ(ansiAssociate->text(), wide("山田ﾀﾅ"));
    EXPECT_EQ(wideAssociate->text(), wide("山田ﾀﾅｶ"));
}

// The name dictionary's choice replaces the selection; a surname at the start gets its blank.
template <typename Control> void checkInsertConversion() {
    struct Case {
        TInputKind type;
        TNameDicKind kind;
        const char* textBefore;
        int caret;
        const char* associateBefore;
        const char* text;
        const char* associateText;
    };
    const Case cases[] = {
        {TInputKind::itKanji, TNameDicKind::nkLineage, "", 0, "ｱ", "田中　", "ﾀﾅｶ "},
        {TInputKind::itKanji, TNameDicKind::nkFirst, "", 0, "ｱ", "田中", "ﾀﾅｶ"},
        {TInputKind::itKanji, TNameDicKind::nkLineage, "山田", 2, "ﾔﾏﾀﾞ", "山田田中", "ﾔﾏﾀﾞﾀﾅｶ"},
        {TInputKind::itKana, TNameDicKind::nkLineage, "", 0, "", "ﾀﾅｶ ", "田中　"},
        {TInputKind::itKana, TNameDicKind::nkFirst, "ﾀﾅｶ ", 4, "田中　", "ﾀﾅｶ ﾀﾅｶ", "田中　田中"},
    };
    for (const Case& c : cases) {
        QWidget window;
        auto* control = new Control(&window);
        if constexpr (std::is_base_of_v<QComboBox, Control>)
            control->setEditable(true);
        auto* associate = new QLineEdit(&window);
        control->SetInputType(c.type);
        control->SetAssociate(associate);
        QLineEdit* field;
        if constexpr (std::is_base_of_v<QComboBox, Control>)
            field = control->lineEdit();
        else
            field = control;
        field->setText(wide(c.textBefore));
        field->setCursorPosition(c.caret);
        associate->setText(wide(c.associateBefore));
        // The kanji, its reading and the kind are passed as ANSI strings, as the dictionary
        // supplies them.
        control->InsertConversion(ansi("田中"), ansi("ﾀﾅｶ"), c.kind);
        EXPECT_EQ(field->text(), wide(c.text)) << c.text;
        EXPECT_EQ(associate->text(), wide(c.associateText)) << c.text;
        // After each insertion the caret stands at the end of the text.
        EXPECT_EQ(field->cursorPosition(), field->text().size()) << c.text;
    }
}

TEST(ReadingCaptureInsertConversion, Edit) {
    checkInsertConversion<TTntNMDEdit>();
}

TEST(ReadingCaptureInsertConversion, ComboBox) {
    checkInsertConversion<TTntNMDComboBox>();
}

TEST(ReadingCaptureInsertConversion, ReplacesTheSelectionAndEndsTheComposition) {
    std::vector<Notification> notifications;
    QWidget window;
    auto* edit = new TTntNMDEdit(&window);
    auto* associate = new QLineEdit(&window);
    edit->SetAssociate(associate);
    edit->OnConvertNeed = [&](QObject*, TNameDicKind kind, bool show, const AnsiString& value) {
        notifications.push_back({kind, show, toWide(value)});
    };
    window.show();
    window.activateWindow();
    edit->setFocus();
    QApplication::processEvents();
    edit->setText(wide("山田太郎"));
    associate->setText(wide("ﾔﾏﾀﾞﾀﾛｳ"));
    edit->setSelection(0, 2);
    sendPreedit(edit, wide("たなか"), false);
    edit->InsertConversion(ansi("田中"), ansi("ﾀﾅｶ"), TNameDicKind::nkLineage);
    EXPECT_EQ(edit->text(), wide("田中　太郎"));
    EXPECT_EQ(associate->text(), wide("ﾔﾏﾀﾞﾀﾛｳﾀﾅｶ "));
    // The cancelled composition shows no more preedit and ends with the dictionary hidden.
    EXPECT_EQ(edit->inputMethodQuery(Qt::ImSurroundingText).toString(), wide("田中　太郎"));
    QCoreApplication::sendPostedEvents();
    // The preedit reported ﾀﾅｶ; InsertConversion cancelled it, and the posted step reports the
    // hide with an empty reading.
    EXPECT_EQ(notifications, (std::vector<Notification>{shown("ﾀﾅｶ"), hidden()}));
    // Nothing more comes of a commit the input method may still send.
    sendCommit(edit, wide(""));
    EXPECT_EQ(associate->text(), wide("ﾔﾏﾀﾞﾀﾛｳﾀﾅｶ "));
}

// TNMDEdit counts selection in CP932 bytes. In あいう each character takes 2 bytes, so character 1 is
// byte 2 and byte 4 is character 2. In aｱい, a and ｱ take one byte each and い two, so selecting ｱい
// starts at byte 1 and spans 3 bytes.
TEST(ReadingCaptureNmdEdit, SelectionInBytes) {
    TNMDEdit edit;
    edit.setText(wide("あいう"));
    edit.setCursorPosition(1);
    EXPECT_EQ(edit.XPSelStart(), 2);
    EXPECT_EQ(edit.XPSelLength(), 0);
    edit.SetXPSelStart(4);
    EXPECT_EQ(edit.cursorPosition(), 2);
    edit.SetXPSelLength(2);
    EXPECT_EQ(edit.selectedText(), wide("う"));
    EXPECT_EQ(edit.XPSelLength(), 2);
    edit.setText(wide("aｱい"));
    edit.setSelection(1, 2);
    EXPECT_EQ(edit.XPSelStart(), 1);
    EXPECT_EQ(edit.XPSelLength(), 3);
    // A byte count past the end is limited to the text.
    edit.SetXPSelStart(0);
    // 40 bytes is more than the 4 the text holds, so the selection stops at the end of the text.
    edit.SetXPSelLength(40);
    EXPECT_EQ(edit.selectedText(), wide("aｱい"));
}

} // namespace
