/*
 * Tests how RecordFormMapping connects a record struct to named controls on a form. Each mapping
 * row names a control, a conversion and a Card member. The mapping looks up each row's control
 * when it is constructed, then fills the controls from a record, reads them back, and compares
 * them with a record. CardForm builds one control per row under the names the rows use,
 * cardMapping lists the rows, and sampleCard gives a record with most fields set, including a
 * protected text and wide-encoded names. The tests cover round trips, per-row change detection,
 * normalised comparison, undecodable stored values, clearing, and rows refused for not fitting
 * their control.
 */
#include "common/controls/record_form_mapping.h"

#include "base/cp932_codec.h"
#include "base/fixed_text.h"
#include "common/codecs/machine_keys.h"
#include "common/codecs/text_codecs.h"
#include "tests/support/machine_settings.h"

#include "tests/support/sample_text.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Record under test; ShortText<N> members hold text up to a fixed width, and the two-slot arrays
// are reached by the indexed rows. The defaulted equality lets each test compare whole records.
struct Card {
    ShortText<20> Title;
    ShortText<30> Kind;
    ShortText<13> Tel;
    ShortText<7> Pos;
    ShortText<75> Name;
    ShortText<34> Secret;
    std::array<ShortText<55>, 2> Joint;
    ShortText<100> Memo;
    ShortText<6> Code;
    bool Printed = false;
    // Only the chkMain flag row touches Division: checked writes 3 and unchecked writes 0, so a
    // stored 2 would read back as 0.
    std::int32_t Division = 0; // 3 marks the main number
    std::array<bool, 2> JointPrints{};

    friend bool operator==(const Card&, const Card&) = default;
};

// Display formatter for the postal row: exactly seven stored characters get a hyphen after the
// third ("1230001" shows as "123-0001"); any other length is shown unchanged.
QString postalText(const AnsiString& stored) {
    const QString digits = toWide(stored);
    return digits.size() == 7 ? digits.left(3) + "-" + digits.mid(3) : digits;
}

// Typed in front, so a field cut at its width still sees the change.
void typeAtStart(QLineEdit& edit, const char* text) {
    // home(false) moves the cursor without selecting, so the typed keys are inserted rather than
    // replacing a selection.
    edit.home(false);
    QTest::keyClicks(&edit, text);
}

// The control is parented to the form, which owns it. It gets the object name that mapping rows
// look it up by. The form must already have a layout.
template <class T> T* addControl(QWidget& form, const char* name) {
    auto* control = new T(&form);
    control->setObjectName(name);
    form.layout()->addWidget(control);
    return control;
}

class CardForm : public QWidget {
public:
    CardForm() {
        setLayout(new QVBoxLayout);
        title = addControl<QLineEdit>(*this, "edtTitle");
        kind = addControl<QComboBox>(*this, "cbxKind");
        // An editable combo has a line edit, which the per-row change test types into.
        kind->setEditable(true);
        tel = addControl<QLineEdit>(*this, "edtTel");
        pos = addControl<QLineEdit>(*this, "edtPos");
        name = addControl<QLineEdit>(*this, "edtName");
        secret = addControl<QLineEdit>(*this, "edtSecret");
        joint = {addControl<QLineEdit>(*this, "edtJoint1"),
                 addControl<QLineEdit>(*this, "edtJoint2")};
        memo = addControl<QPlainTextEdit>(*this, "mmoMemo");
        code = addControl<QLabel>(*this, "lblCode");
        printed = addControl<QCheckBox>(*this, "chkPrinted");
        main = addControl<QCheckBox>(*this, "chkMain");
        jointPrints = {addControl<QCheckBox>(*this, "chkJoint1"),
                       addControl<QCheckBox>(*this, "chkJoint2")};
    }

    QLineEdit *title, *tel, *pos, *name, *secret;
    QComboBox* kind;
    std::array<QLineEdit*, 2> joint{};
    QPlainTextEdit* memo;
    QLabel* code;
    QCheckBox *printed, *main;
    std::array<QCheckBox*, 2> jointPrints{};
};

std::vector<FieldMapping<Card>> cardMapping() {
    using C = FieldConversion;
    return {
        textField("edtTitle", C::Text, &Card::Title),
        textField("cbxKind", C::Text, &Card::Kind),
        textField("edtTel", C::Digits, &Card::Tel),
        textField("edtPos", C::Digits, &Card::Pos, postalText),
        textField("edtName", C::Wide, &Card::Name),
        textField("edtSecret", C::Protected, &Card::Secret),
        textFieldAt("edtJoint1", C::Wide, &Card::Joint, 0),
        textFieldAt("edtJoint2", C::Wide, &Card::Joint, 1),
        textField("mmoMemo", C::Text, &Card::Memo),
        textField("lblCode", C::Text, &Card::Code),
        flagField("chkPrinted", &Card::Printed),
        flagField<Card>(
            "chkMain", [](const Card& card) { return card.Division == 3; },
            [](Card& card, bool main) { card.Division = main ? 3 : 0; }),
        flagFieldAt("chkJoint1", &Card::JointPrints, 0),
        flagFieldAt("chkJoint2", &Card::JointPrints, 1),
    };
}

// Joint[1] and JointPrints[0] stay empty, so filling covers both empty and set slots. Secret is
// stored encrypted with FieldKeyText, and the form must show it decrypted as "secret memo".
Card sampleCard() {
    Card card;
    card.Title = ansi("Sample");
    card.Kind = ansi("Friend");
    card.Tel = ansi("0312345678");
    card.Pos = ansi("1230001");
    card.Name = EncodeWideText(QStringLiteral("見本 太郎"));
    card.Secret = EncryptText(ansi("secret memo"), FieldKeyText());
    card.Joint[0] = EncodeWideText(QStringLiteral("花子"));
    card.Memo = ansi("line one");
    card.Code = ansi("13101");
    card.Printed = true;
    card.Division = 3;
    card.JointPrints[1] = true;
    return card;
}

class RecordFormMappingTest : public ::testing::Test {
protected:
    // Runs before each test body.
    void SetUp() override { installShippedMachineSettings(); }
    CardForm form;
};

} // namespace

// An untouched filled form must not differ from the card, and reading it back must give an equal
// record, so every conversion (hyphenated postal code, encryption, wide encoding, the Division
// flag) survives a round trip.
TEST_F(RecordFormMappingTest, FillShowsEachFieldInItsControlAndReadsItBack) {
    RecordFormMapping<Card> mapping(form, cardMapping());
    const Card card = sampleCard();
    mapping.fill(card);
    EXPECT_EQ(form.title->text(), "Sample");
    EXPECT_EQ(form.kind->currentText(), "Friend");
    EXPECT_EQ(form.pos->text(), "123-0001");
    EXPECT_EQ(form.name->text(), QStringLiteral("見本 太郎"));
    EXPECT_EQ(form.secret->text(), "secret memo");
    EXPECT_EQ(form.joint[0]->text(), QStringLiteral("花子"));
    EXPECT_EQ(form.code->text(), "13101");
    EXPECT_TRUE(form.main->isChecked());
    EXPECT_FALSE(mapping.differs(card));
    Card read;
    mapping.read(read, true);
    EXPECT_EQ(read, card);
}

// Every row of the table takes part in filling, reading back and comparing: a control
// changed by the user is seen as a change and read back into its own field only.
TEST_F(RecordFormMappingTest, EveryRowDrivesFillReadAndCompare) {
    const std::vector<FieldMapping<Card>> rows = cardMapping();
    for (const FieldMapping<Card>& row : rows) {
        // A fresh form and mapping for each row keep changes from earlier rows out of this check.
        CardForm fresh;
        RecordFormMapping<Card> mapping(fresh, cardMapping());
        const Card card = sampleCard();
        mapping.fill(card);
        // Resolves the row's control name within this form, so the test needs no per-row pointer.
        QWidget& control = findMappedControl(fresh, row.control);
        if (auto* box = qobject_cast<QCheckBox*>(&control))
            box->setChecked(!box->isChecked());
        else if (auto* edit = qobject_cast<QLineEdit*>(&control))
            typeAtStart(*edit, "7");
        else if (auto* combo = qobject_cast<QComboBox*>(&control))
            typeAtStart(*combo->lineEdit(), "7");
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(&control))
            memo->setPlainText(memo->toPlainText() + "7");
        else if (auto* label = qobject_cast<QLabel*>(&control))
            label->setText(label->text() + "7");
        EXPECT_TRUE(mapping.differs(card)) << row.control.toStdString();
        Card read;
        mapping.read(read, true);
        EXPECT_NE(read, card) << row.control.toStdString();
        // Starts from what was read and copies only this row's field back from the original, so
        // equality with the card proves that no other field changed.
        Card expected = read;
        if (row.conversion == FieldConversion::Flag)
            row.setFlag(expected, row.flag(card));
        else
            row.setText(expected, row.text(card));
        EXPECT_EQ(expected, card) << row.control.toStdString() << ": other fields unchanged";
    }
}

// Surrounding blanks, a trailing full-width space and hyphens in the digits field do not count as
// a change. The second argument of read decides whether text is stored trimmed: true stores
// "Sample", false keeps "  Sample " as typed.
TEST_F(RecordFormMappingTest, ComparisonIgnoresBlanksAndNumberPunctuation) {
    RecordFormMapping<Card> mapping(form, cardMapping());
    const Card card = sampleCard();
    mapping.fill(card);
    form.title->setText("  Sample ");
    form.tel->setText("03-1234-5678");
    form.name->setText(QStringLiteral("見本 太郎　"));
    EXPECT_FALSE(mapping.differs(card));
    Card read;
    mapping.read(read, true);
    EXPECT_EQ(read.Title.text(), ansi("Sample"));
    EXPECT_EQ(read.Tel.text(), ansi("0312345678"));
    mapping.read(read, false);
    EXPECT_EQ(read.Title.text(), ansi("  Sample "));
}

// A value written under another key, or damaged, is shown as unreadable and kept byte for
// byte: the untouched record is no change and reads back as it was stored.
TEST_F(RecordFormMappingTest, UnreadableStoredValueIsMarkedKeptAndNoChange) {
    // Each stored value cannot be decoded under its conversion. Wide values go into Name and
    // protected values into Secret.
    struct Case {
        const char* what;
        FieldConversion conversion;
        AnsiString stored;
    };
    const Case cases[] = {
        {"another key", FieldConversion::Protected,
         EncryptText(ansi("secret memo"), ansi("Another key text"))},
        {"not hexadecimal", FieldConversion::Protected, ansi("0BZZ0123")},
        {"broken block length", FieldConversion::Protected, ansi("05A1B2C3D4E5")},
        {"bad wide group", FieldConversion::Wide, ansi("@30ZZ")},
    };
    for (const Case& c : cases) {
        CardForm fresh;
        RecordFormMapping<Card> mapping(fresh, cardMapping());
        Card card = sampleCard();
        QLineEdit* edit = c.conversion == FieldConversion::Wide ? fresh.name : fresh.secret;
        if (c.conversion == FieldConversion::Wide)
            card.Name = c.stored;
        else
            card.Secret = c.stored;
        mapping.fill(card);
        // The control stays empty, its placeholder shows the unreadable mark, and the mapping
        // lists exactly that control, while the other fields load normally.
        EXPECT_TRUE(edit->text().isEmpty()) << c.what;
        EXPECT_EQ(edit->placeholderText(), FormFieldBinding::unreadableText()) << c.what;
        EXPECT_EQ(mapping.unreadableControls(), QStringList{edit->objectName()}) << c.what;
        EXPECT_EQ(fresh.title->text(), "Sample") << c.what << ": the rest still loads";
        EXPECT_FALSE(mapping.differs(card)) << c.what;
        Card read;
        mapping.read(read, true);
        EXPECT_EQ(read, card) << c.what;
    }
}

// Typing into a field whose value was unreadable replaces it: the read-back Secret decrypts to
// "new" under FieldKeyText.
TEST_F(RecordFormMappingTest, EditedUnreadableValueIsReplacedAndTheMarkGoesOnTheNextRecord) {
    RecordFormMapping<Card> mapping(form, cardMapping());
    Card card = sampleCard();
    card.Secret = ansi("0BZZ0123");
    mapping.fill(card);
    QTest::keyClicks(form.secret, "new");
    EXPECT_TRUE(mapping.differs(card));
    Card read;
    mapping.read(read, true);
    EXPECT_EQ(DecryptText(read.Secret.text(), FieldKeyText()), ansi("new"));

    // Typing a value and removing it again is an edit too: the user emptied the field.
    mapping.fill(card);
    // After "x" and Backspace the text is empty again, as it was after fill, yet the read Secret
    // is empty instead of the stored bytes. So the mapping counts the keystrokes as an edit even
    // though the final text is unchanged.
    QTest::keyClicks(form.secret, "x");
    QTest::keyClick(form.secret, Qt::Key_Backspace);
    mapping.read(read, true);
    EXPECT_TRUE(read.Secret.empty());

    // Filling with a readable record clears the placeholder and the unreadable list.
    mapping.fill(sampleCard());
    EXPECT_TRUE(form.secret->placeholderText().isEmpty());
    EXPECT_TRUE(mapping.unreadableControls().isEmpty());
}

// A QLabel has no placeholder, so the mark is put into its text, and that text still does not
// count as a change.
TEST_F(RecordFormMappingTest, UnreadableValueInAControlWithoutPlaceholderShowsTheMark) {
    QWidget form2;
    form2.setLayout(new QVBoxLayout);
    auto* label = addControl<QLabel>(form2, "lblName");
    RecordFormMapping<Card> mapping(form2,
                                    {textField("lblName", FieldConversion::Wide, &Card::Name)});
    Card card;
    card.Name = ansi("@00ZZ");
    mapping.fill(card);
    EXPECT_EQ(label->text(), FormFieldBinding::unreadableText());
    EXPECT_FALSE(mapping.differs(card));
}

// After clear, the texts are empty, the flags are unchecked, and the form matches a default Card.
TEST_F(RecordFormMappingTest, ClearEmptiesTextsAndFlags) {
    RecordFormMapping<Card> mapping(form, cardMapping());
    mapping.fill(sampleCard());
    mapping.clear();
    EXPECT_TRUE(form.title->text().isEmpty());
    EXPECT_TRUE(form.secret->text().isEmpty());
    EXPECT_FALSE(form.printed->isChecked());
    EXPECT_FALSE(mapping.differs(Card{}));
}

// Construction throws logic_error for an unknown name, a text row on a checkbox, a flag row on a
// line edit and a protected row on a label. Index 2 into the two-slot Joint array throws
// out_of_range when the row itself is built.
TEST_F(RecordFormMappingTest, RowNamingAMissingOrUnfitControlIsRefused) {
    EXPECT_THROW(
        RecordFormMapping<Card>(form, {textField("edtNone", FieldConversion::Text, &Card::Title)}),
        std::logic_error);
    EXPECT_THROW(RecordFormMapping<Card>(
                     form, {textField("chkPrinted", FieldConversion::Text, &Card::Title)}),
                 std::logic_error);
    EXPECT_THROW(RecordFormMapping<Card>(form, {flagField("edtTitle", &Card::Printed)}),
                 std::logic_error);
    EXPECT_THROW(RecordFormMapping<Card>(
                     form, {textField("lblCode", FieldConversion::Protected, &Card::Secret)}),
                 std::logic_error);
    EXPECT_THROW(textFieldAt("edtJoint3", FieldConversion::Wide, &Card::Joint, 2),
                 std::out_of_range);
}
