/*
 * Holds the field and index definitions of Adrs.DB and Sender.DB and builds each table's file from
 * them. Each schema is built once, on its first call, into a function-local static that its
 * accessor returns by reference. The name and size lookups index those definitions by the field
 * enums' values, so each enum and its field list must keep one order. The Ensure functions join a
 * folder with the fixed file name and create an empty table only when no file is there.
 */
#include "common/data/table_definitions.h"

#include "platform/table/table.h"
#include "platform/table/table_error.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Joins the folder and a file name: books/A with Adrs.DB gives books/A/Adrs.DB. The string_view is
// read by its size because its text need not end in a null.
QString tablePath(const QString& folder, std::string_view fileName) {
    return QDir(folder).filePath(QString::fromLatin1(fileName.data(), fileName.size()));
}

// A missing file is created; an existing one is used as it is, whatever its fields.
bool ensureTableFile(const QString& filePath, const TableSchema& schema) {
    // Only existence is tested; nothing here opens or reads an existing file.
    if (QFileInfo::exists(filePath))
        return true;
    try {
        // A failure to create shows as ETableError, which becomes false; an exception of any other
        // type leaves this function to the caller.
        Table::create(filePath, schema);
        return true;
    } catch (const ETableError&) {
        return false;
    }
}

} // namespace

// The field list below must keep the order of AdrsField, since AdrsFieldName and AdrsFieldSize
// index it by the enum's value: a field inserted here without the same place in the enum shifts
// every later name and size. The second list holds the indexes as an index name (empty for the
// primary one), its fields joined by ';', and its flags.
const TableSchema& AdrsTableSchema() {
    // A function-local static is built once, on the first call, and C++ makes that initialization
    // thread-safe; every later call returns the same object.
    static const TableSchema schema{
        {
            {"RecNo", FieldType::AutoIncrement, 0},   {"Group", FieldType::Integer, 0},
            {"CustomCode", FieldType::Alpha, 20},     {"Tel", FieldType::Alpha, 11},
            {"TelDiv", FieldType::Integer, 0},        {"Fax", FieldType::Alpha, 11},
            {"PubDate", FieldType::Alpha, 6},         {"Portable1", FieldType::Alpha, 11},
            {"Portable2", FieldType::Alpha, 11},      {"Pos", FieldType::Alpha, 7},
            {"Tdfkn", FieldType::Alpha, 8},           {"Adrs1", FieldType::Alpha, 32},
            {"Adrs2", FieldType::Alpha, 100},         {"Adrs3", FieldType::Alpha, 116},
            {"AdrsKana", FieldType::Alpha, 100},      {"JisCode", FieldType::Alpha, 5},
            {"KajoCode", FieldType::Alpha, 6},        {"Latitude", FieldType::Integer, 0},
            {"Longitude", FieldType::Integer, 0},     {"PrivCorp", FieldType::Logical, 0},
            {"MyNumber", FieldType::Alpha, 34},       {"CorpKanji", FieldType::Alpha, 120},
            {"CorpKana", FieldType::Alpha, 80},       {"Dptmnt", FieldType::Alpha, 100},
            {"Post", FieldType::Alpha, 50},           {"EmployeeNo", FieldType::Alpha, 15},
            {"NameKanji", FieldType::Alpha, 75},      {"NameKana", FieldType::Alpha, 25},
            {"Honor", FieldType::Alpha, 10},          {"IgnoreName", FieldType::Logical, 0},
            {"URL", FieldType::Alpha, 128},           {"EMail1", FieldType::Alpha, 64},
            {"EMail2", FieldType::Alpha, 64},         {"Joint1", FieldType::Alpha, 55},
            {"Joint2", FieldType::Alpha, 55},         {"Joint3", FieldType::Alpha, 55},
            {"Joint4", FieldType::Alpha, 55},         {"Joint5", FieldType::Alpha, 55},
            {"JointHonor1", FieldType::Alpha, 10},    {"JointHonor2", FieldType::Alpha, 10},
            {"JointHonor3", FieldType::Alpha, 10},    {"JointHonor4", FieldType::Alpha, 10},
            {"JointHonor5", FieldType::Alpha, 10},    {"JointMyNumber1", FieldType::Alpha, 34},
            {"JointMyNumber2", FieldType::Alpha, 34}, {"JointMyNumber3", FieldType::Alpha, 34},
            {"JointMyNumber4", FieldType::Alpha, 34}, {"JointMyNumber5", FieldType::Alpha, 34},
            {"JointOwner", FieldType::Integer, 0},    {"JointPrint", FieldType::Logical, 0},
            {"JointPrint1", FieldType::Logical, 0},   {"JointPrint2", FieldType::Logical, 0},
            {"JointPrint3", FieldType::Logical, 0},   {"JointPrint4", FieldType::Logical, 0},
            {"JointPrint5", FieldType::Logical, 0},   {"PrintTarget", FieldType::Integer, 0},
            {"Sender", FieldType::Integer, 0},        {"Keyword1", FieldType::Alpha, 100},
            {"Keyword2", FieldType::Alpha, 100},      {"Keyword3", FieldType::Alpha, 100},
            {"Keyword4", FieldType::Alpha, 100},      {"Keyword5", FieldType::Alpha, 100},
            {"Keyword6", FieldType::Alpha, 100},      {"Keyword7", FieldType::Alpha, 100},
            {"Keyword8", FieldType::Alpha, 100},      {"Note", FieldType::Memo, 100},
            {"ProtectMemo1", FieldType::Alpha, 130},  {"ProtectMemo2", FieldType::Alpha, 130},
            {"ProtectMemo3", FieldType::Alpha, 130},  {"ProtectMemo4", FieldType::Alpha, 130},
            {"ProtectMemo5", FieldType::Alpha, 130},  {"ProtectMemo6", FieldType::Alpha, 130},
            {"ProtectMemo7", FieldType::Alpha, 130},  {"ProtectMemo8", FieldType::Alpha, 130},
            {"ProtectMemo9", FieldType::Alpha, 130},  {"ProtectMemo10", FieldType::Alpha, 130},
            {"ProtectNote", FieldType::Memo, 100},    {"ExtLink", FieldType::Memo, 100},
            {"SymbolMark", FieldType::Alpha, 10},     {"SymbolColor", FieldType::Integer, 0},
            {"AddDateTime", FieldType::Timestamp, 0}, {"UpdDateTime", FieldType::Timestamp, 0},
            {"CodeMain", FieldType::Integer, 0},      {"CodeSub", FieldType::Integer, 0},
            {"CodeGenre", FieldType::Integer, 0},
        },
        {
            {"", "RecNo", IndexPrimary | IndexUnique},
            {"Group", "Group", 0},
            {"CustomCode", "CustomCode", 0},
            {"Tel", "Tel", 0},
            {"Fax", "Fax", 0},
            {"Portable1", "Portable1", 0},
            {"Portable2", "Portable2", 0},
            {"Pos", "Pos", 0},
            {"Adrs", "JisCode;Adrs2;Adrs3", IndexCaseInsensitive},
            {"MyNumber", "MyNumber", 0},
            {"CorpKana", "CorpKana", IndexCaseInsensitive},
            {"EmployeeNo", "EmployeeNo", 0},
            {"NameKana", "NameKana", IndexCaseInsensitive},
            {"Keyword1", "Keyword1", IndexCaseInsensitive},
            {"Keyword2", "Keyword2", IndexCaseInsensitive},
            {"Keyword3", "Keyword3", IndexCaseInsensitive},
            {"Keyword4", "Keyword4", IndexCaseInsensitive},
            {"Keyword5", "Keyword5", IndexCaseInsensitive},
            {"Keyword6", "Keyword6", IndexCaseInsensitive},
            {"Keyword7", "Keyword7", IndexCaseInsensitive},
            {"Keyword8", "Keyword8", IndexCaseInsensitive},
            {"Category", "CodeMain;CodeSub;CodeGenre", IndexCaseInsensitive},
        }};
    // The reference stays valid for the rest of the program, so callers may keep it and the names
    // they read from it.
    return schema;
}

// Unlike Adrs.DB, RecNo here is a plain Integer rather than AutoIncrement: sender records carry
// their own numbers, which WriteSenderRecord writes with the other fields. Only the primary index
// on RecNo is defined, and the field order must match SenderField just as Adrs.DB's matches
// AdrsField.
const TableSchema& SenderTableSchema() {
    static const TableSchema schema{{
                                        {"RecNo", FieldType::Integer, 0},
                                        {"Title", FieldType::Alpha, 30},
                                        {"Name", FieldType::Alpha, 75},
                                        {"Tel", FieldType::Alpha, 11},
                                        {"Fax", FieldType::Alpha, 11},
                                        {"Pos", FieldType::Alpha, 7},
                                        {"Tdfkn", FieldType::Alpha, 8},
                                        {"Adrs1", FieldType::Alpha, 32},
                                        {"Adrs2", FieldType::Alpha, 100},
                                        {"Adrs3", FieldType::Alpha, 116},
                                        {"SelectInfo", FieldType::Integer, 0},
                                        {"Joint1", FieldType::Alpha, 55},
                                        {"Joint2", FieldType::Alpha, 55},
                                        {"Joint3", FieldType::Alpha, 55},
                                        {"Joint4", FieldType::Alpha, 55},
                                        {"Joint5", FieldType::Alpha, 55},
                                        {"Note1", FieldType::Alpha, 20},
                                        {"Note2", FieldType::Alpha, 20},
                                        {"Note3", FieldType::Alpha, 20},
                                        {"Note4", FieldType::Alpha, 20},
                                        {"Note5", FieldType::Alpha, 20},
                                        {"NamePrint", FieldType::Logical, 0},
                                        {"JointPrint1", FieldType::Logical, 0},
                                        {"JointPrint2", FieldType::Logical, 0},
                                        {"JointPrint3", FieldType::Logical, 0},
                                        {"JointPrint4", FieldType::Logical, 0},
                                        {"JointPrint5", FieldType::Logical, 0},
                                        {"Corp", FieldType::Alpha, 100},
                                        {"Dptmnt", FieldType::Alpha, 100},
                                        {"Post", FieldType::Alpha, 50},
                                        {"Head1", FieldType::Alpha, 10},
                                        {"Head2", FieldType::Alpha, 10},
                                        {"Head3", FieldType::Alpha, 10},
                                        {"Head4", FieldType::Alpha, 10},
                                        {"Addition1", FieldType::Alpha, 128},
                                        {"Addition2", FieldType::Alpha, 128},
                                        {"Addition3", FieldType::Alpha, 128},
                                        {"Addition4", FieldType::Alpha, 128},
                                        {"AdditionPrint1", FieldType::Logical, 0},
                                        {"AdditionPrint2", FieldType::Logical, 0},
                                        {"AdditionPrint3", FieldType::Logical, 0},
                                        {"AdditionPrint4", FieldType::Logical, 0},
                                    },
                                    {
                                        {"", "RecNo", IndexPrimary | IndexUnique},
                                    }};
    return schema;
}

// The enums follow the definitions' order, so the definitions stay the one place that spells
// each name.
std::string_view AdrsFieldName(AdrsField field) {
    // The enum value is the field's position: AdrsField::Tel is 3, the fourth definition, named
    // Tel. at() throws std::out_of_range for a value past the list, such as one cast from an
    // out-of-range int; a negative value wraps to a huge index and throws the same way.
    return AdrsTableSchema().fields.at(static_cast<std::size_t>(field)).name;
}

// The same lookup over Sender.DB: SenderField::Name is 2 and gives Name.
std::string_view SenderFieldName(SenderField field) {
    return SenderTableSchema().fields.at(static_cast<std::size_t>(field)).name;
}

// Reads the size of the same entry: AdrsField::Adrs3 gives 116, and AdrsField::Latitude, an
// Integer, gives 0. Every size in the definitions is zero or positive, so the cast to size_t keeps
// its value.
std::size_t AdrsFieldSize(AdrsField field) {
    return static_cast<std::size_t>(
        AdrsTableSchema().fields.at(static_cast<std::size_t>(field)).size);
}

// SenderField::Addition1 gives 128; a Logical field such as NamePrint gives 0.
std::size_t SenderFieldSize(SenderField field) {
    return static_cast<std::size_t>(
        SenderTableSchema().fields.at(static_cast<std::size_t>(field)).size);
}

bool EnsureAdrsTableFile(const QString& folder) {
    return ensureTableFile(tablePath(folder, AdrsTableFileName), AdrsTableSchema());
}

bool EnsureSenderTableFile(const QString& folder) {
    // The path is built once and serves both the existence test below and ensureTableFile.
    const QString filePath = tablePath(folder, SenderTableFileName);
    // mkpath runs only when the file is missing, so an existing table never touches the folder. It
    // also returns true when the folder is already there, which lets a missing file in an existing
    // folder go on to creation. A folder that cannot be made returns false before any table is
    // attempted.
    if (!QFileInfo::exists(filePath) && !QDir().mkpath(folder))
        return false;
    // ensureTableFile tests existence again; by now the folder exists, so creating the table is
    // the only step that can fail.
    return ensureTableFile(filePath, SenderTableSchema());
}
