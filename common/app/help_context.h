/*
 * Lists every help page once in an X-macro table of name and context number. From that table it
 * builds both the HelpTopic enumeration and the AllHelpTopics array, so the two cannot drift
 * apart, and a new page takes one TOPIC line. The numbers are given outright, so a row's place
 * fixes only its index in AllHelpTopics and not its value; they need not be consecutive. The
 * functions declared at the end store a topic on a window and read it back as a plain int.
 */
#pragma once

// Only references and pointers to QWidget appear, so a forward declaration is enough and includers
// need no Qt widget header.
class QWidget;

// The pages of the operating guide that the windows open, one per help context, each named once.
// A window sets its help context only from here, so every page a help request can open is in
// this table, and the guide's test walks it. Two windows may share a page.
#define ZELMOT_HELP_TOPICS(TOPIC)                                                                  \
    TOPIC(AddressList, 0)                                                                          \
    TOPIC(InputPassword, 1)                                                                        \
    TOPIC(EnvironmentBasic, 2)                                                                     \
    TOPIC(InstallDisc, 3)                                                                          \
    TOPIC(UninstallDisc, 4)                                                                        \
    TOPIC(EnvironmentAction, 5)                                                                    \
    TOPIC(EnvironmentAddressBook, 6)                                                               \
    TOPIC(EnvironmentDisplay, 7)                                                                   \
    TOPIC(EnvironmentLinks, 8)                                                                     \
    TOPIC(EnvironmentUpdate, 9)                                                                    \
    TOPIC(EnvironmentMyNumber, 10)                                                                 \
    TOPIC(SwitchAdminMode, 12)                                                                     \
    TOPIC(NameAddressSearch, 20)                                                                   \
    TOPIC(NumberSearch, 25)                                                                        \
    TOPIC(PostalCodeSearch, 27)                                                                    \
    TOPIC(AddressSearch, 28)                                                                       \
    TOPIC(AddressSelect, 31)                                                                       \
    TOPIC(HeaderSelect, 33)                                                                        \
    TOPIC(KeywordAndGroupNames, 34)                                                                \
    TOPIC(ProtectMemoCaptions, 35)                                                                 \
    TOPIC(WordSearch, 36)                                                                          \
    TOPIC(Narrowing, 37)                                                                           \
    TOPIC(NarrowingAdvanced, 38)                                                                   \
    TOPIC(DuplicateSearch, 40)                                                                     \
    TOPIC(RecordMain, 43)                                                                          \
    TOPIC(RecordSub, 45)                                                                           \
    TOPIC(RecordMemo, 46)                                                                          \
    TOPIC(RecordProtectMemo, 47)                                                                   \
    TOPIC(RecordOther, 48)                                                                         \
    TOPIC(InputList, 49)                                                                           \
    TOPIC(CopyItemsAndMaps, 51)                                                                    \
    TOPIC(Route, 52)                                                                               \
    TOPIC(AddressCopy, 54)                                                                         \
    TOPIC(BatchChange, 56)                                                                         \
    TOPIC(LayoutEditor, 65)                                                                        \
    TOPIC(PrintMenu, 66)                                                                           \
    TOPIC(PostcardPaper, 67)                                                                       \
    TOPIC(CustomPostcard, 68)                                                                      \
    TOPIC(PostcardFiles, 69)                                                                       \
    TOPIC(PostcardPrint, 70)                                                                       \
    TOPIC(LayoutPreview, 72)                                                                       \
    TOPIC(EnvelopePaper, 73)                                                                       \
    TOPIC(CustomEnvelope, 74)                                                                      \
    TOPIC(EnvelopeFiles, 75)                                                                       \
    TOPIC(EnvelopePrint, 76)                                                                       \
    TOPIC(LabelEditor, 78)                                                                         \
    TOPIC(LabelPaper, 80)                                                                          \
    TOPIC(CustomLabel, 81)                                                                         \
    TOPIC(LabelFiles, 82)                                                                          \
    TOPIC(LabelPrint, 83)                                                                          \
    TOPIC(LabelPreview, 85)                                                                        \
    TOPIC(CardEditor, 86)                                                                          \
    TOPIC(CardPaper, 88)                                                                           \
    TOPIC(CustomCard, 89)                                                                          \
    TOPIC(CardFiles, 90)                                                                           \
    TOPIC(CardPrint, 91)                                                                           \
    TOPIC(CardPreview, 93)                                                                         \
    TOPIC(Designer, 94)                                                                            \
    TOPIC(DesignPaper, 96)                                                                         \
    TOPIC(DesignFiles, 97)                                                                         \
    TOPIC(DesignPrint, 98)                                                                         \
    TOPIC(LayoutFont, 102)                                                                         \
    TOPIC(DetailFont, 103)                                                                         \
    TOPIC(DetailPlacement, 104)                                                                    \
    TOPIC(DataForm, 105)                                                                           \
    TOPIC(AdditionInfo, 107)                                                                       \
    TOPIC(SenderForm, 108)                                                                         \
    TOPIC(SenderSetting, 111)                                                                      \
    TOPIC(BackImage, 112)                                                                          \
    TOPIC(IllustSetting, 114)                                                                      \
    TOPIC(IllustFrame, 115)                                                                        \
    TOPIC(WordEdit, 116)                                                                           \
    TOPIC(WordSetting, 117)                                                                        \
    TOPIC(WordFrame, 118)                                                                          \
    TOPIC(FigureSetting, 119)                                                                      \
    TOPIC(QRCodeText, 120)                                                                         \
    TOPIC(QRCodeMail, 121)                                                                         \
    TOPIC(ListPrintContents, 125)                                                                  \
    TOPIC(ListPrintFormat, 127)                                                                    \
    TOPIC(ListPrintLines, 128)                                                                     \
    TOPIC(ListPrintRange, 129)                                                                     \
    TOPIC(ListPrintPreview, 130)                                                                   \
    TOPIC(Backup, 131)                                                                             \
    TOPIC(Restore, 132)                                                                            \
    TOPIC(OptimizeAndConvert, 133)                                                                 \
    TOPIC(RepairAndConvert, 134)                                                                   \
    TOPIC(Cover, 999)

// Each enumerator takes its table number as its value, so setHelpContext stores exactly that
// number. A repeated name fails to compile, while two rows with the same number would still
// compile, as aliases.
enum class HelpTopic : int {
// Expands one TOPIC(name, context) row into "name = context,". The comma after the last row is
// allowed in an enumerator list.
#define ZELMOT_HELP_TOPIC_ENUMERATOR(name, context) name = context,
    // Rows arrive in table order, but values come from their numbers. Example: NameAddressSearch
    // is the thirteenth row, so it is AllHelpTopics[12], yet its value is 20.
    ZELMOT_HELP_TOPICS(ZELMOT_HELP_TOPIC_ENUMERATOR)
#undef ZELMOT_HELP_TOPIC_ENUMERATOR
};

// Every topic of the table, in its order.
inline constexpr HelpTopic AllHelpTopics[] = {
#define ZELMOT_HELP_TOPIC_ELEMENT(name, context) HelpTopic::name,
    ZELMOT_HELP_TOPICS(ZELMOT_HELP_TOPIC_ELEMENT)
#undef ZELMOT_HELP_TOPIC_ELEMENT
};

// The help context of a window: the page of the operating guide that a help request from it
// opens. 0 until set.
void setHelpContext(QWidget& window, HelpTopic topic);
// Reads the window's own property only, without looking at its parents. An unset or non-numeric
// property reads as 0, the same number as AddressList, so the result alone does not tell an unset
// window from that page.
int helpContext(const QWidget& window);
// The help context a help request from the widget asks for: that of the nearest widget up from
// it (itself included) whose help context is set; 0 when none is.
int helpContextFor(const QWidget* widget);
