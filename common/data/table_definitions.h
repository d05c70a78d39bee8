#pragma once

#include "platform/table/table_schema.h"

#include <QString>
#include <array>
#include <cstddef>
#include <string_view>

// The two kinds of table that hold the system's address data: one address-book table per book
// in the book's folder, and one sender table for all books in the data folder's "Other" folder.
// Every reader and writer of records addresses the fields by the names defined here.

inline constexpr std::string_view AdrsTableFileName = "Adrs.DB";
inline constexpr std::string_view SenderTableFileName = "Sender.DB";

// The files that make up each table on disk, for the maintenance functions that copy whole
// tables: this store keeps a closed table in exactly one file.
inline constexpr std::array<std::string_view, 1> AdrsTableFiles{AdrsTableFileName};
inline constexpr std::array<std::string_view, 1> SenderTableFiles{SenderTableFileName};

// 85 fields and 22 indexes (the primary one on RecNo first).
const TableSchema& AdrsTableSchema();
// 42 fields and the primary index on RecNo.
const TableSchema& SenderTableSchema();

// The fields of Adrs.DB in table order. Code addresses a field through this enum (or the
// numbered groups below), never through a bare name; AdrsFieldName gives the table's name.
enum class AdrsField : int {
    RecNo,
    Group,
    CustomCode,
    Tel,
    TelDiv,
    Fax,
    PubDate,
    Portable1,
    Portable2,
    Pos,
    Tdfkn,
    Adrs1,
    Adrs2,
    Adrs3,
    AdrsKana,
    JisCode,
    KajoCode,
    Latitude,
    Longitude,
    PrivCorp,
    MyNumber,
    CorpKanji,
    CorpKana,
    Dptmnt,
    Post,
    EmployeeNo,
    NameKanji,
    NameKana,
    Honor,
    IgnoreName,
    URL,
    EMail1,
    EMail2,
    Joint1,
    Joint2,
    Joint3,
    Joint4,
    Joint5,
    JointHonor1,
    JointHonor2,
    JointHonor3,
    JointHonor4,
    JointHonor5,
    JointMyNumber1,
    JointMyNumber2,
    JointMyNumber3,
    JointMyNumber4,
    JointMyNumber5,
    JointOwner,
    JointPrint,
    JointPrint1,
    JointPrint2,
    JointPrint3,
    JointPrint4,
    JointPrint5,
    PrintTarget,
    Sender,
    Keyword1,
    Keyword2,
    Keyword3,
    Keyword4,
    Keyword5,
    Keyword6,
    Keyword7,
    Keyword8,
    Note,
    ProtectMemo1,
    ProtectMemo2,
    ProtectMemo3,
    ProtectMemo4,
    ProtectMemo5,
    ProtectMemo6,
    ProtectMemo7,
    ProtectMemo8,
    ProtectMemo9,
    ProtectMemo10,
    ProtectNote,
    ExtLink,
    SymbolMark,
    SymbolColor,
    AddDateTime,
    UpdDateTime,
    CodeMain,
    CodeSub,
    CodeGenre,
};
inline constexpr int AdrsFieldCount = 85;

// The numbered fields of Adrs.DB, number n at index n - 1 (at() checks the number).
inline constexpr std::array<AdrsField, 5> AdrsJointFields{
    AdrsField::Joint1, AdrsField::Joint2, AdrsField::Joint3, AdrsField::Joint4, AdrsField::Joint5};
inline constexpr std::array<AdrsField, 5> AdrsJointHonorFields{
    AdrsField::JointHonor1, AdrsField::JointHonor2, AdrsField::JointHonor3, AdrsField::JointHonor4,
    AdrsField::JointHonor5};
inline constexpr std::array<AdrsField, 5> AdrsJointMyNumberFields{
    AdrsField::JointMyNumber1, AdrsField::JointMyNumber2, AdrsField::JointMyNumber3,
    AdrsField::JointMyNumber4, AdrsField::JointMyNumber5};
inline constexpr std::array<AdrsField, 5> AdrsJointPrintFields{
    AdrsField::JointPrint1, AdrsField::JointPrint2, AdrsField::JointPrint3, AdrsField::JointPrint4,
    AdrsField::JointPrint5};
inline constexpr std::array<AdrsField, 8> AdrsKeywordFields{
    AdrsField::Keyword1, AdrsField::Keyword2, AdrsField::Keyword3, AdrsField::Keyword4,
    AdrsField::Keyword5, AdrsField::Keyword6, AdrsField::Keyword7, AdrsField::Keyword8};
inline constexpr std::array<AdrsField, 10> AdrsProtectMemoFields{
    AdrsField::ProtectMemo1, AdrsField::ProtectMemo2, AdrsField::ProtectMemo3,
    AdrsField::ProtectMemo4, AdrsField::ProtectMemo5, AdrsField::ProtectMemo6,
    AdrsField::ProtectMemo7, AdrsField::ProtectMemo8, AdrsField::ProtectMemo9,
    AdrsField::ProtectMemo10};

// The fields of Sender.DB in table order, addressed as those of Adrs.DB.
enum class SenderField : int {
    RecNo,
    Title,
    Name,
    Tel,
    Fax,
    Pos,
    Tdfkn,
    Adrs1,
    Adrs2,
    Adrs3,
    SelectInfo,
    Joint1,
    Joint2,
    Joint3,
    Joint4,
    Joint5,
    Note1,
    Note2,
    Note3,
    Note4,
    Note5,
    NamePrint,
    JointPrint1,
    JointPrint2,
    JointPrint3,
    JointPrint4,
    JointPrint5,
    Corp,
    Dptmnt,
    Post,
    Head1,
    Head2,
    Head3,
    Head4,
    Addition1,
    Addition2,
    Addition3,
    Addition4,
    AdditionPrint1,
    AdditionPrint2,
    AdditionPrint3,
    AdditionPrint4,
};
inline constexpr int SenderFieldCount = 42;

inline constexpr std::array<SenderField, 5> SenderJointFields{
    SenderField::Joint1, SenderField::Joint2, SenderField::Joint3, SenderField::Joint4,
    SenderField::Joint5};
inline constexpr std::array<SenderField, 5> SenderNoteFields{SenderField::Note1, SenderField::Note2,
                                                             SenderField::Note3, SenderField::Note4,
                                                             SenderField::Note5};
inline constexpr std::array<SenderField, 5> SenderJointPrintFields{
    SenderField::JointPrint1, SenderField::JointPrint2, SenderField::JointPrint3,
    SenderField::JointPrint4, SenderField::JointPrint5};
inline constexpr std::array<SenderField, 4> SenderHeadFields{
    SenderField::Head1, SenderField::Head2, SenderField::Head3, SenderField::Head4};
inline constexpr std::array<SenderField, 4> SenderAdditionFields{
    SenderField::Addition1, SenderField::Addition2, SenderField::Addition3, SenderField::Addition4};
inline constexpr std::array<SenderField, 4> SenderAdditionPrintFields{
    SenderField::AdditionPrint1, SenderField::AdditionPrint2, SenderField::AdditionPrint3,
    SenderField::AdditionPrint4};

// The name of a field as its table's definitions give it.
std::string_view AdrsFieldName(AdrsField field);
std::string_view SenderFieldName(SenderField field);
// The size the definitions give a field: the bytes of an alpha field, 0 for a number.
std::size_t AdrsFieldSize(AdrsField field);
std::size_t SenderFieldSize(SenderField field);

// Make sure the table file exists in the folder, creating an empty table from the definitions
// when it is missing. True when the file existed (it is used as found, whatever its fields) or
// was created; false when creating failed. The sender folder is created with its missing
// parents; an address-book folder never is.
bool EnsureAdrsTableFile(const QString& folder);
bool EnsureSenderTableFile(const QString& folder);
