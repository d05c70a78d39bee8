#include "common/data/list_cell_reader.h"

#include "base/cp932_codec.h"
#include "base/date_time.h"
#include "common/bindings/hyphen_library.h"
#include "common/codecs/text_codecs.h"
#include "common/data/list_columns.h"
#include "platform/table/table_cursor.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// Each cell is converted straight from the field's bytes: a search reads every cell of every row.
QString trimmedText(std::string_view stored) {
    return wideFromAnsiBytes(trimmedAnsiBytes(stored));
}

bool onlyDigitsAndHyphens(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char byte) { return (byte >= '0' && byte <= '9') || byte == '-'; });
}

std::string withoutHyphens(std::string_view text) {
    std::string rest;
    rest.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(rest),
                 [](char c) { return c != '-'; });
    return rest;
}

// Whether the text, its hyphens passed over, holds the word in a row, as withoutHyphens(text)
// finds it, without making that text: a search asks for every telephone number it reads.
bool holdsPassingHyphens(std::string_view text, std::string_view word) {
    if (word.empty())
        return true;
    // A word without hyphens starts at one of its first character's places.
    for (std::size_t start = text.find(word.front()); start != std::string_view::npos;
         start = text.find(word.front(), start + 1)) {
        std::size_t matched = 0;
        for (std::size_t at = start; at < text.size() && matched < word.size(); ++at) {
            if (text[at] == '-')
                continue;
            if (text[at] != word[matched])
                break;
            ++matched;
        }
        if (matched == word.size())
            return true;
    }
    return false;
}

constexpr int ListNumberColumnId = 0;
constexpr int ListGroupColumnId = 1;
constexpr int ListAddressColumnId = 10;

// The columns that show one field's plain text, trimmed.
std::optional<AdrsField> listPlainTextField(int id) {
    switch (id) {
    case 2:
        return AdrsField::CustomCode;
    case 11:
        return AdrsField::AdrsKana;
    case 14:
        return AdrsField::CorpKanji;
    case 15:
        return AdrsField::CorpKana;
    case 16:
        return AdrsField::Dptmnt;
    case 17:
        return AdrsField::Post;
    case 18:
        return AdrsField::EmployeeNo;
    case 20:
        return AdrsField::NameKana;
    case 21:
        return AdrsField::URL;
    case 22:
        return AdrsField::EMail1;
    case 23:
        return AdrsField::EMail2;
    case 42:
        return AdrsField::Note;
    default:
        break;
    }
    if (id >= 34 && id <= 41)
        return AdrsKeywordFields.at(static_cast<std::size_t>(id - 34));
    return std::nullopt;
}

// The columns that show a telephone number, hyphenated.
std::optional<AdrsField> listPhoneField(int id) {
    switch (id) {
    case 3:
        return AdrsField::Tel;
    case 5:
        return AdrsField::Fax;
    case 7:
        return AdrsField::Portable1;
    case 8:
        return AdrsField::Portable2;
    default:
        return std::nullopt;
    }
}

// The columns that show a name kept as wide text.
std::optional<AdrsField> listWideTextField(int id) {
    if (id == 19)
        return AdrsField::NameKanji;
    if (id >= 24 && id <= 28)
        return AdrsJointFields.at(static_cast<std::size_t>(id - 24));
    return std::nullopt;
}

// Wide text is kept as CP932 bytes where CP932 holds it, or else as the hexadecimal UTF-16 units
// that follow an "@".
bool keptAsAnsi(std::string_view stored) {
    return stored.empty() || stored.front() != '@';
}

constexpr std::array AddressParts{AdrsField::Tdfkn, AdrsField::Adrs1, AdrsField::Adrs2,
                                  AdrsField::Adrs3};

QString wideText(std::string_view stored) {
    return DecodeWideText(stored).trimmed();
}

QString dateText(const TableField& field, const char* format) {
    return qDateTimeFromDateTime(field.asDateTime()).toString(format);
}

} // namespace

int TListCellReader::position(TableCursor& cursor, AdrsField field) {
    int& position = positions_[static_cast<std::size_t>(field)];
    if (position < 0)
        position = cursor.fieldPosition(AdrsFieldName(field));
    return position;
}

TableField TListCellReader::field(TableCursor& cursor, AdrsField field) {
    return cursor.fieldAt(position(cursor, field));
}

std::string_view TListCellReader::storedText(TableCursor& cursor, AdrsField field) {
    return cursor.textAt(position(cursor, field));
}

int TListCellReader::storedInteger(TableCursor& cursor, AdrsField field) {
    return cursor.integerAt(position(cursor, field));
}

QString TListCellReader::groupText(TableCursor& cursor) {
    const int group = storedInteger(cursor, AdrsField::Group);
    if (group < 1 || group >= GroupCount)
        return {};
    std::optional<QString>& name = groupNames_[static_cast<std::size_t>(group)];
    if (!name)
        name = toWide(state_.GroupNames[static_cast<std::size_t>(group)]).trimmed();
    return *name;
}

// The parts' bytes are kept for the run as well: a field's bytes last only until the next read.
void TListCellReader::gatherAddress(TableCursor& cursor) {
    addressBytes_.clear();
    for (std::size_t part = 0; part < AddressParts.size(); ++part) {
        addressBytes_ += trimmedAnsiBytes(storedText(cursor, AddressParts[part]));
        partEnds_[part] = addressBytes_.size();
    }
}

// Each part is read on its own, as a cut character at its end stays one of its own.
void TListCellReader::joinGatheredAddress() {
    joined_.resize(0);
    std::size_t start = 0;
    for (const std::size_t end : partEnds_) {
        appendWide(joined_, std::string_view(addressBytes_).substr(start, end - start));
        start = end;
    }
}

// The parts are joined in a text kept for the run, which has long grown to an address's length.
void TListCellReader::joinAddress(TableCursor& cursor) {
    gatherAddress(cursor);
    joinGatheredAddress();
}

QString TListCellReader::addressText(TableCursor& cursor) {
    joinAddress(cursor);
    return QString(joined_.constData(), joined_.size());
}

QString TListCellReader::symbolText(TableCursor& cursor) {
    const QString mark = wideFromAnsiBytes(storedText(cursor, AdrsField::SymbolMark)).trimmed();
    if (mark.isEmpty())
        return {};
    const auto color = static_cast<std::uint32_t>(storedInteger(cursor, AdrsField::SymbolColor));
    return mark + ",$" + QString("%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

void TListCellReader::SearchFor(const QString& Word) {
    searchedWithoutHyphens_ = withoutHyphens(Word.toStdString());
    searched_ = Word;
    searchedIsAscii_ =
        std::all_of(Word.begin(), Word.end(), [](QChar c) { return c.unicode() < 0x80; });
    searchedIsDigits_ =
        std::all_of(Word.begin(), Word.end(), [](QChar c) { return c >= '0' && c <= '9'; });
    sieve_ = AnsiWordSieve(Word);
    groupHolds_.fill(std::nullopt);
}

bool TListCellReader::textHolds(std::string_view trimmed) {
    // ASCII bytes read as the same ASCII characters only.
    if (!searchedIsAscii_ && std::all_of(trimmed.begin(), trimmed.end(), [](char byte) {
            return static_cast<unsigned char>(byte) < 0x80;
        }))
        return false;
    if (!sieve_.mayHold(trimmed))
        return false;
    joined_.resize(0);
    appendWide(joined_, trimmed);
    return QStringView(joined_).contains(searched_, Qt::CaseSensitive);
}

const TListCellReader::ColumnSearch& TListCellReader::columnSearch(int id) {
    // No column of the list: its text is empty.
    static const ColumnSearch unlisted;
    if (id < 0 || id >= ColumnCount)
        return unlisted;
    std::optional<ColumnSearch>& search = columnSearches_[static_cast<std::size_t>(id)];
    if (search)
        return *search;
    search = ColumnSearch{};
    if (const std::optional<AdrsField> plain = listPlainTextField(id))
        search = ColumnSearch{CellSearch::PlainText, *plain};
    else if (id == ListAddressColumnId)
        search->how = CellSearch::Address;
    else if (id == ListNumberColumnId)
        search->how = CellSearch::RowNumber;
    else if (id == ListGroupColumnId)
        search->how = CellSearch::Group;
    else if (const std::optional<AdrsField> wide = listWideTextField(id))
        search = ColumnSearch{CellSearch::WideText, *wide};
    else if (const std::optional<AdrsField> phone = listPhoneField(id))
        search = ColumnSearch{CellSearch::Phone, *phone};
    return *search;
}

bool TListCellReader::Holds(TableCursor& cursor, int id, int row, TFieldKeyReader& key) {
    const ColumnSearch& search = columnSearch(id);
    switch (search.how) {
    case CellSearch::PlainText:
        return textHolds(trimmedAnsiBytes(storedText(cursor, search.field)));
    case CellSearch::Address:
        return addressHolds(cursor);
    case CellSearch::RowNumber:
        // A row's number is made of digits only.
        if (!searchedIsDigits_)
            return false;
        break;
    case CellSearch::Group:
        return groupHolds(cursor);
    case CellSearch::WideText: {
        const std::string_view stored = storedText(cursor, search.field);
        if (keptAsAnsi(stored) && !sieve_.mayHold(stored))
            return false;
        break;
    }
    case CellSearch::Phone: {
        const std::string_view stored = trimmedAnsiBytes(storedText(cursor, search.field));
        // A stored number that holds the word would hold its digits in a row as well.
        if (onlyDigitsAndHyphens(stored) && !mayHoldWord(stored))
            return false;
        break;
    }
    case CellSearch::Shown:
        break;
    }
    return Text(cursor, id, row, key).contains(searched_, Qt::CaseSensitive);
}

bool TListCellReader::addressHolds(TableCursor& cursor) {
    gatherAddress(cursor);
    // A character of the word stands within one part: the parts' bytes together hold its bytes.
    if (!sieve_.mayHold(addressBytes_))
        return false;
    joinGatheredAddress();
    return QStringView(joined_).contains(searched_, Qt::CaseSensitive);
}

// Every row of a group shows the same name: whether it holds the word is settled once.
bool TListCellReader::groupHolds(TableCursor& cursor) {
    const int group = storedInteger(cursor, AdrsField::Group);
    if (group < 1 || group >= GroupCount)
        return groupText(cursor).contains(searched_, Qt::CaseSensitive);
    std::optional<bool>& holds = groupHolds_[static_cast<std::size_t>(group)];
    if (!holds)
        holds = groupText(cursor).contains(searched_, Qt::CaseSensitive);
    return *holds;
}

bool TListCellReader::mayHoldWord(std::string_view stored) const {
    return !searchedWithoutHyphens_ || holdsPassingHyphens(stored, *searchedWithoutHyphens_);
}

QString TListCellReader::phoneText(TableCursor& cursor, AdrsField which) {
    const std::string_view number = storedText(cursor, which);
    const std::string_view stored = trimmedAnsiBytes(number);
    if (onlyDigitsAndHyphens(stored) && !mayHoldWord(stored))
        return QString::fromLatin1(stored.data(), static_cast<qsizetype>(stored.size()));
    return toWide(HyphenatePhoneText(AnsiString::fromBytes(std::string(number)))).trimmed();
}

QString TListCellReader::Text(TableCursor& cursor, int id, int row, TFieldKeyReader& key) {
    const auto text = [&](AdrsField which) { return trimmedText(storedText(cursor, which)); };
    const auto date = [&](AdrsField which, const char* format) {
        return dateText(field(cursor, which), format);
    };
    // Most records hold no number: an empty one is not copied.
    const auto masked = [&](AdrsField which) -> QString {
        const std::string_view stored = storedText(cursor, which);
        if (stored.empty())
            return {};
        return TListColumns::MaskedProtectedText(AnsiString::fromBytes(std::string(stored)), state_,
                                                 key);
    };
    if (const std::optional<AdrsField> plain = listPlainTextField(id))
        return text(*plain);
    if (const std::optional<AdrsField> number = listPhoneField(id))
        return phoneText(cursor, *number);
    if (const std::optional<AdrsField> wide = listWideTextField(id))
        return wideText(storedText(cursor, *wide));
    switch (id) {
    case ListNumberColumnId:
        return QString::number(row + 1);
    case ListGroupColumnId:
        return groupText(cursor);
    case 4:
        return storedInteger(cursor, AdrsField::TelDiv) == 3 ? QStringLiteral("代表") : QString();
    case 6:
        return TListColumns::FormatPubDate(text(AdrsField::PubDate));
    case 9:
        return TListColumns::FormatPostalCode(text(AdrsField::Pos));
    case ListAddressColumnId:
        return addressText(cursor);
    case 12:
        return field(cursor, AdrsField::PrivCorp).asBoolean() ? QStringLiteral("個人")
                                                              : QStringLiteral("会社");
    case 13:
        return masked(AdrsField::MyNumber);
    case 43:
        return symbolText(cursor);
    case 44:
        return date(AdrsField::AddDateTime, "yyyy/MM/dd HH:mm:ss");
    case 45:
        return date(AdrsField::AddDateTime, "yyyy/MM/dd");
    case 46:
        return date(AdrsField::AddDateTime, "HH:mm:ss");
    case 47:
        return date(AdrsField::UpdDateTime, "yyyy/MM/dd HH:mm:ss");
    case 48:
        return date(AdrsField::UpdDateTime, "yyyy/MM/dd");
    case 49:
        return date(AdrsField::UpdDateTime, "HH:mm:ss");
    default:
        break;
    }
    if (id >= 29 && id <= 33)
        return masked(AdrsJointMyNumberFields.at(static_cast<std::size_t>(id - 29)));
    return {};
}
