#pragma once

#include "base/ansi_string.h"
#include "base/colorref.h"
#include "common/controls/record_form_mapping.h"
#include "common/data/address_record.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct TListingDetail;

// One clipboard copy item in the user's order: the item's identifier, its row in CopyItems
// and whether it is copied.
struct TCopyItemEntry {
    std::int32_t Id = 0;
    std::int32_t TableIndex = 0;
    bool Copy = true;
    friend bool operator==(const TCopyItemEntry&, const TCopyItemEntry&) = default;
};

constexpr int CopyItemCount = 73;
using TCopyItemOrder = std::array<TCopyItemEntry, CopyItemCount>;

// What a phone-book listing puts into the record editor's controls.
struct ListingValues {
    QString Tel;
    QString Fax;
    bool MainNumber = false;
    QString PubDate;
    QString Pos;
    QString Tdfkn;
    QString Adrs1;
    QString Adrs2;
    QString AdrsKana;
    QString JisCode;
    QString KajoCode;
    std::int32_t Latitude = 0;
    std::int32_t Longitude = 0;
    bool Individual = false;
    QString NameKanji;
    QString NameKana;
    QString CorpKanji;
    QString CorpKana;
};

// The state a My Number edit shows for its text.
struct MyNumberStatus {
    bool Faulty = false; // light red, count shown
    QString Image;       // "MYNUMBERPRIV", "MYNUMBERCORP" or empty
    QString CountText;   // "12桁", empty for an empty edit
};

// How a stored external link may be opened.
enum class LinkKind {
    WebAddress, // an http or https URL
    Document,   // an existing file that is not a program or a script
    Refused,
};

// The record editor's rules that need no window: the shown forms of stored values, the
// listing's values, the copy-item settings, the My Number status and which links may open.
class TDataInquiryRules {
public:
    static constexpr const char* Section = "DATA INQUIRY";
    static constexpr const char* InquiryCaption = "アドレス帳情報照会";
    static constexpr const char* RegistrationCaption = "アドレス帳情報登録";
    static constexpr COLORREF DefaultSymbolColor = 8380223;
    static constexpr COLORREF FaultyNumberColor = 14671871;
    static constexpr std::size_t ProtectNoteBytes = 1000;
    static constexpr int MaxLinks = 10;
    static constexpr int FormWidth = 565;
    static constexpr int FormHeight = 673;

    // " 2015年04月" for "201504"; empty when the text is blank.
    static QString PubDateText(const AnsiString& yearMonth);
    // "123-4567" and "123-45" for seven and five characters; anything else as it is.
    static QString PostalCodeText(const AnsiString& code);
    // " yyyy/mm/dd hh:nn:ss" with the leading blank; empty for a time never set.
    static QString StampText(double dateTime);

    // A memo list as the memo shows it, each entry a line ended by a line break, and back (the
    // final line break adds no empty line), so a note shown and read back is the same list,
    // empty lines at its end included.
    static QString MemoText(const AnsiStringList& lines);
    static AnsiStringList MemoLines(const QString& text);
    // The note as it is left: a text that is not blank ends with a line break.
    static QString NoteWithFinalLineBreak(const QString& text);
    // The protected free memo as the memo shows it (one LF per line break), and as it is stored:
    // line breaks as CR LF, at most ProtectNoteBytes bytes, never ending inside a character or a
    // break.
    static QString ProtectNoteText(const AnsiString& stored);
    static AnsiString StoredProtectNote(const QString& text);

    static ListingValues ValuesFromListing(const TListingDetail& detail);

    // Which control shows which field of the entry, and how: filling the form, reading it back
    // and the change check all follow this one table. Beside it the form handles what is not
    // a control's text or check: group, position, private or company, joint owner, sender,
    // print target, the two memos, links, symbol and the time stamps.
    static std::vector<FieldMapping<TAddressRecord>> FormMapping();

    // The order and flags of the settings' two comma texts (see the window's description).
    static TCopyItemOrder ReadCopyItems(const AnsiString& index, const AnsiString& copy);
    static AnsiString CopyItemIndexText(const TCopyItemOrder& order);
    static AnsiString CopyItemCopyText(const TCopyItemOrder& order);
    static TCopyItemOrder DefaultCopyItems();

    static MyNumberStatus MyNumberStatusOf(const QString& text);

    static LinkKind ClassifyLink(const QString& link);
    static QString RefusedLinkMessage();

    // The browser and mail buttons: the address typed in the entry as the URL handed to the
    // desktop, or nothing when it must not be opened. A web address gets "http://" in front
    // unless it starts with "http://" or "https://"; a mail address gets "mailto:" and may carry
    // no "?" or "&" parts (they could tell a mail program to attach a file).
    static std::optional<QUrl> WebPageUrl(const QString& typed);
    static std::optional<QUrl> MailUrl(const QString& typed);
    // The URL capture takes the clipboard's text when it is a web address.
    static QString CapturedUrl(const QString& clipboardText);
    static QString EmptyUrlMessage() { return "ホームページURLを入力してください  "; }
    static QString EmptyMailMessage() { return "メールアドレスを入力してください  "; }
    static QString RefusedAddressMessage();
    static QString MailFailedMessage(int result);

    // A dictionary answer's address: prefecture and city cut to 40 characters, with the town
    // the whole cut to 140, then the rest.
    static QString FoundAddress(const QString& prefecture, const QString& city, const QString& town,
                                const QString& rest);
    // Whether the text typed in the entry stays against a dictionary answer: it is not blank and
    // begins with the answer exactly, so house numbers typed after the same address stay.
    static bool KeepsTyped(const QString& typed, const QString& found) {
        return !typed.trimmed().isEmpty() && typed.startsWith(found, Qt::CaseSensitive);
    }

    // Input checks of a save (the texts as typed).
    static bool CustomCodeCharactersValid(const QString& code);
    // Why the number typed for the telephone, fax or a mobile (0..3, the order the save checks
    // them) cannot be stored whole, as a number of Japan; empty when it can, and when it is
    // shown as the stored record being updated holds it.
    static QString PhoneRefusal(int field, const QString& typed,
                                const TAddressRecord* stored = nullptr);
    // A new entry is refused once the book holds this many records.
    static constexpr std::int64_t RecordLimit = 100000;
    static bool RecordLimitReached(std::int64_t tableRecords) {
        return tableRecords >= RecordLimit;
    }

    // Told after a clipboard copy that put "?" in place of characters CP932 cannot hold; `lines`
    // name the items and their characters.
    static QString CopiedUnkeptMessage(const QString& lines);
    // A paste into the protected free memo that did not fit its bytes.
    static QString ProtectNoteFullMessage();

    // Messages of the save, lines joined with CR LF.
    static QString SaveQuestion(bool shownRecord);
    static QString CustomCodeCharactersMessage();
    static QString CustomCodeInUseMessage();
    static QString LimitMessage();
    static QString SameNumberQuestion(int field);
    static QString RecordGoneMessage();
    // No book is open (its table could not be opened): nothing can be saved.
    static QString NoBookMessage();
    static QString NoBookDiscardQuestion();
    static QString DeleteQuestion();
    static QString DeleteFailedMessage();
    static constexpr const char* AddError = "add error";
    static constexpr const char* UpdateError = "update error";

    // The clipboard line: the ticked values in the user's order, separated by commas, with a
    // line break at the end when asked. A value holding a comma, a quote or a line break is
    // quoted with its quotes doubled, so the line keeps its shape; the others stay as they are.
    static AnsiString CopyText(const std::array<AnsiString, CopyItemCount>& values,
                               const TCopyItemOrder& order, bool lastReturn);
    // The identifiers of the items whose values are protected data.
    static bool IsProtectedCopyItem(int id);
    // A protected value as the clipboard gets it without the administrator: one "*" per byte.
    static AnsiString MaskedValue(const AnsiString& value);
};
