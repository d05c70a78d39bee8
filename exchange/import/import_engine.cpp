#include "exchange/import/import_engine.h"

#include "base/cp932_codec.h"
#include "base/date_time.h"
#include "base/exceptions.h"
#include "common/app/folder_helpers.h"
#include "common/app/program_state.h"
#include "common/data/address_record_mapper.h"
#include "common/data/history_data.h"
#include "exchange/csv/csv_format.h"
#include "exchange/import/import_encoding.h"
#include "exchange/import/import_error_log.h"
#include "exchange/import/import_file.h"
#include "exchange/import/import_source_map.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"
#include "platform/table/table_error.h"

#include <QDir>
#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <memory>
#include <optional>
#include <span>

namespace {

QString historyUnsavedText(const QString& file) {
    return QStringLiteral("入力候補の一覧を保存できませんでした  \r\n%1  \r\n"
                          "取り込んだデータには影響ありません  ")
        .arg(QDir::toNativeSeparators(file));
}

bool isCustomCodeChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
           c == '/' || c == ' ';
}

std::optional<std::int32_t> recordNumberOf(const AnsiString& key) {
    const AnsiString trimmed = key.trimmed();
    const std::string_view text = trimmed.view();
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// Splits the line into its fields (as they stand in it) after padding a short line with commas
// to the file's column count; false when it then has another count.
bool splitToColumns(AnsiString& line, std::size_t columns, std::vector<std::string_view>& fields) {
    SplitCsvFields(line.view(), fields);
    if (fields.size() < columns) {
        line.append(std::string(columns - fields.size(), ','));
        // An unclosed quote keeps the appended commas in its field, so the count can still
        // differ: such a line is logged like one with too many fields, never dropped.
        SplitCsvFields(line.view(), fields);
    }
    return fields.size() == columns;
}

std::size_t columnCountOf(const ImportRunOptions& options) {
    return static_cast<std::size_t>(std::max(options.ColumnCount, 0));
}

// A name as a message shows it: its head, whole characters only, marked when cut.
AnsiString shownGroupName(const AnsiString& name) {
    AnsiString shown = name.truncated(ImportMissingGroupNameBytes);
    if (shown.size() < name.size())
        shown += ansiFromUtf8("…");
    return shown;
}

void noteGroupName(ImportGroupNames& names, const AnsiString& shown, int lines = 1) {
    names.LineCount += lines;
    if (std::find(names.Names.begin(), names.Names.end(), shown) != names.Names.end())
        return;
    if (names.Names.size() < ImportMissingGroupNamesKept)
        names.Names.push_back(shown);
    else
        names.More = true;
}

// The groups of the book that hold a record.
std::array<bool, GroupCount> groupsHoldingRecords(Table& table) {
    std::array<bool, GroupCount> holding{};
    TableCursor cursor(table);
    cursor.setIndexName("Group");
    for (int group = 1; group < GroupCount; ++group)
        holding[static_cast<std::size_t>(group)] = cursor.findKey({TableValue(group)});
    return holding;
}

// Sorts the group names of a file that the book lacks by what the user can do about them. Only
// as many new names as the book has groups can ever take one, so no more are held, whatever
// the file.
class MissingGroupSort {
public:
    MissingGroupSort(std::span<const AnsiString> groupNames,
                     std::array<bool, GroupCount> holdingRecords)
        : groupNames_(groupNames), holdingRecords_(holdingRecords) {}

    void note(const AnsiString& value) {
        const AnsiString name = ImportedGroupName(value);
        if (name.empty())
            return;
        const auto known = std::find(groupNames_.begin(), groupNames_.end(), name);
        if (known != groupNames_.end()) {
            const auto group = static_cast<std::size_t>(known - groupNames_.begin());
            if (group < named_.size())
                named_[group] = true;
            return;
        }
        if (name.size() > static_cast<std::size_t>(GroupNameMaxBytes)) {
            noteGroupName(missing_.TooLong, shownGroupName(name));
            return;
        }
        const auto found = std::find_if(newNames_.begin(), newNames_.end(),
                                        [&name](const NewName& held) { return held.Name == name; });
        if (found != newNames_.end())
            ++found->Lines;
        else if (newNames_.size() < static_cast<std::size_t>(GroupCount - 1))
            newNames_.push_back({name, 1});
        else
            noteGroupName(beyondGroupCount_, shownGroupName(name));
    }

    ImportMissingGroups result() const {
        ImportMissingGroups missing = missing_;
        std::size_t unused = 0;
        for (std::size_t group = 1; group < GroupCount; ++group)
            unused += !named_[group] && !holdingRecords_[group] ? 1 : 0;
        for (std::size_t k = 0; k < newNames_.size(); ++k)
            noteGroupName(k < unused ? missing.Nameable : missing.NoUnusedGroup, newNames_[k].Name,
                          newNames_[k].Lines);
        for (const AnsiString& name : beyondGroupCount_.Names)
            noteGroupName(missing.NoUnusedGroup, name, 0);
        missing.NoUnusedGroup.LineCount += beyondGroupCount_.LineCount;
        missing.NoUnusedGroup.More = missing.NoUnusedGroup.More || beyondGroupCount_.More;
        return missing;
    }

private:
    struct NewName {
        AnsiString Name;
        int Lines = 0;
    };

    std::span<const AnsiString> groupNames_;
    std::array<bool, GroupCount> holdingRecords_;
    std::array<bool, GroupCount> named_{};
    std::vector<NewName> newNames_;
    ImportGroupNames beyondGroupCount_;
    ImportMissingGroups missing_;
};

// The lines of the file that the run would take but whose group the book lacks. Lines the run
// logs for their form (cut at the bound, a field count other than the first line's) are left
// to it.
ImportMissingGroups findMissingGroups(ImportLineReader& lines, const ImportLinePlan& plan,
                                      const ImportRunOptions& options,
                                      std::span<const AnsiString> groupNames, Table& table) {
    MissingGroupSort sort(groupNames, groupsHoldingRecords(table));
    if (options.SkipFirstLine && !lines.atEnd())
        lines.next();
    std::vector<std::string_view> fields;
    while (!lines.atEnd()) {
        ImportLine read = lines.next();
        if (!read.Whole || !splitToColumns(read.Text, columnCountOf(options), fields))
            continue;
        sort.note(plan.valueOf(ImportGroupItem, fields));
    }
    return sort.result();
}

// The numbers as the table keeps them: the reader may have hyphenated them for display.
void withStoredNumbers(TAddressRecord& record) {
    const auto bare = [](auto& field) {
        std::string digits = field.text().bytes();
        std::erase(digits, '-');
        field = AnsiString::fromBytes(std::move(digits));
    };
    bare(record.Tel);
    bare(record.Fax);
    bare(record.Portable1);
    bare(record.Portable2);
}

} // namespace

std::optional<AnsiString> ReadFirstImportLine(const QString& file) {
    ImportLineReader lines(file, ImportMaxLineBytes);
    if (lines.atEnd())
        return std::nullopt;
    return lines.next().Text;
}

ImportLinePlan::ImportLinePlan(const ImportSourceMap& sources) {
    for (int item = 1; item <= ImportItemCount; ++item) {
        auto& pieces = pieces_[static_cast<std::size_t>(item)];
        for (int sourceNo = 1; sourceNo <= ImportSourcesPerItem; ++sourceNo) {
            const ImportSource& source = sources.source(item, sourceNo);
            if (source.Kind == ImportSourceKind::None)
                break;
            if (source.Kind == ImportSourceKind::Constant)
                pieces.push_back({-1, toAnsi(source.Text)});
            else if (source.Column >= 0)
                pieces.push_back({source.Column, {}});
        }
        hasSource_[static_cast<std::size_t>(item)] = sources.hasSource(item);
    }
}

ImportItemValues ImportLinePlan::valuesOf(const std::vector<std::string_view>& fields) const {
    ImportItemValues values;
    for (int item = 1; item <= ImportItemCount; ++item) {
        const auto at = static_cast<std::size_t>(item);
        values.Values[at] = valueOf(item, fields);
        values.HasSource[at] = hasSource_[at];
    }
    return values;
}

AnsiString ImportLinePlan::valueOf(int item, const std::vector<std::string_view>& fields) const {
    AnsiString value;
    for (const Piece& piece : pieces_.at(static_cast<std::size_t>(item))) {
        const auto column = static_cast<std::size_t>(piece.Column);
        if (piece.Column < 0) {
            value += piece.Constant;
        } else if (column < fields.size()) {
            AnsiString text = CsvFieldText(fields[column], TCsvLineKind::Data);
            if (value.empty())
                value = std::move(text);
            else
                value += text;
        }
    }
    return value;
}

class ImportEngine::Run {
public:
    Run(const ImportEngine& engine, const ImportContent& checked, const QString& safetyFolder,
        std::function<void()> storing)
        : engine_(engine), options_(engine.options_), checked_(checked), plan_(engine.sources_),
          cursor_(engine.table_), codeCursor_(engine.table_), log_(engine.errorLogPath_),
          storing_(std::move(storing)) {
        cursor_.setIndexName("");
        codeCursor_.setIndexName("CustomCode");
        bookCount_ = engine.table_.recordCount();
        result_.SafetyFolder = safetyFolder;
    }

    ImportRunResult run(const QString& file, const std::function<void()>& step) {
        file_ = file;
        ImportLineReader lines(file, options_.MaxLineBytes, ImportDigests::Keep);
        lines_ = &lines;
        try {
            if (options_.SkipFirstLine && !lines.atEnd())
                lines.next();
            engine_.table_.beginBatch();
            bool goOn = true;
            while (goOn && !lines.atEnd()) {
                goOn = handleLine(lines.next());
                if (step)
                    step();
                if (result_.LineNo % ImportBatchSize == 0) {
                    requireCheckedContent(lines.contentSoFar(), false);
                    commitBatch(true);
                }
            }
            requireCheckedContent(lines.wholeContent(), true);
            commitBatch(false);
            // The line to go on from is told only where the lines stored are still the file's.
            if (result_.LimitReached)
                result_.StoredNow = storedLinesNow(result_.LineNo - 1);
        } catch (const EImportStopped&) {
            throw;
        } catch (const std::exception& error) {
            stopAfter(error);
        }
        saveHistory();
        result_.SideFileFailures = sideFileFailures_;
        return result_;
    }

private:
    // False when the run stops at this line.
    bool handleLine(ImportLine read) {
        ++result_.LineNo;
        AnsiString& line = read.Text;
        // A line cut at the bound would lose the end of its record: it is logged, never taken.
        if (!read.Whole)
            return logLine(ImportCode::LineTooLong, line);
        const int code = splitToColumns(line, columnCountOf(options_), fields_)
                             ? handleRecord()
                             : ImportCode::FieldCountMismatch;
        if (code == ImportCode::Done)
            ++result_.DoneCount;
        // A line that changed nothing is one the update did not take, as the counts at the end
        // tell it, though its notes stand in the log in place of the line.
        if (code == UnchangedWithNotes)
            ++result_.RefusedLineCount;
        if (code == ImportCode::Done || code == UnchangedWithNotes) {
            logCuts();
            return true;
        }
        return logLine(code, line);
    }

    // False when the run stops at this line.
    bool logLine(int code, const AnsiString& line) {
        if (!log_.write(result_.LineNo, code, line))
            stopAtUnloggedLine(false);
        ++result_.RefusedLineCount;
        if (code == ImportCode::RecordLimit) {
            result_.LimitReached = true;
            return false;
        }
        return true;
    }

    // What the record of the line just taken did not get: the values their fields could not
    // hold whole, and the group the book cannot have. A note that cannot be written stops the
    // run at this line.
    void logCuts() {
        result_.countNotes(cuts_);
        for (const ImportValueCut& cut : cuts_)
            logNote(cutReason(cut), cut.CutOff);
        if (!namesMissingGroup())
            return;
        ++result_.UngroupedLineCount;
        logNote(UngroupedLineErrorText(options_.Update), plan_.valueOf(ImportGroupItem, fields_));
    }

    bool namesMissingGroup() const {
        return plan_.hasSource(ImportGroupItem) &&
               NamesMissingGroup(plan_.valueOf(ImportGroupItem, fields_),
                                 engine_.conversion_.GroupNames);
    }

    AnsiString cutReason(const ImportValueCut& cut) const {
        const QString item = ImportItemName(cut.Item, options_.Captions);
        switch (cut.Kind) {
        case ImportCutKind::NotOnlyNumber:
            return NumberWithWordsErrorText(item);
        case ImportCutKind::CallerIdPrefix:
            return CallerIdPrefixErrorText(item);
        case ImportCutKind::ForeignNumber:
            return ForeignNumberErrorText(item);
        case ImportCutKind::NoNumber:
            return NoNumberErrorText(item);
        case ImportCutKind::WrongLength:
            return WrongLengthNumberErrorText(item);
        case ImportCutKind::TooLong:
            break;
        }
        return CutValueErrorText(item);
    }

    void logNote(const AnsiString& reason, const AnsiString& text) {
        if (!log_.writeNote(result_.LineNo, reason, text))
            stopAtUnloggedLine(true);
    }

    // The fields of the line are split already.
    int handleRecord() {
        const auto column = static_cast<std::size_t>(options_.MatchColumn);
        const AnsiString matchKey = column < fields_.size()
                                        ? CsvFieldText(fields_[column], TCsvLineKind::Data)
                                        : AnsiString();
        const ImportItemValues values = plan_.valuesOf(fields_);
        cuts_.clear();
        try {
            return options_.Update ? updateRecord(values, matchKey) : addRecord(values);
        } catch (const std::exception&) {
            if (cursor_.state() != TableState::Browse)
                cursor_.cancel();
            if (batchLost())
                throw;
            return ImportCode::Other;
        }
    }

    int addRecord(const ImportItemValues& values) {
        if (bookCount_ >= options_.RecordLimit)
            return ImportCode::RecordLimit;
        const int check = checkCustomCode(values[ImportCustomCodeItem], std::nullopt);
        if (check != 0)
            return check == -1 ? ImportCode::AddBadCustomCode : ImportCode::AddCustomCodeUsed;
        const TAddressRecord record = BuildImportedRecord(values, engine_.conversion_, &cuts_);
        cursor_.append();
        WriteAddressRecord(record, cursor_);
        if (!post())
            return ImportCode::AddFailed;
        ++bookCount_;
        feedHistory(values);
        return ImportCode::Done;
    }

    int updateRecord(const ImportItemValues& values, const AnsiString& matchKey) {
        const std::optional<std::int32_t> recNo = findMatchingRecord(matchKey);
        if (!recNo)
            return ImportCode::NoMatch;
        if (options_.MatchBy == ImportMatch::RecordNumber) {
            const int check = checkCustomCode(values[ImportCustomCodeItem], recNo);
            if (check != 0)
                return check == -1 ? ImportCode::UpdateBadCustomCode
                                   : ImportCode::UpdateCustomCodeUsed;
        }
        if (!cursor_.findKey({TableValue(*recNo)}))
            return ImportCode::Other;
        TAddressRecord record = ReadAddressRecord(cursor_);
        withStoredNumbers(record);
        if (!ApplyImportedChanges(values, engine_.conversion_, record, &cuts_))
            return cuts_.empty() && !namesMissingGroup() ? ImportCode::Unchanged
                                                         : UnchangedWithNotes;
        cursor_.edit();
        WriteAddressRecord(record, cursor_);
        if (!post())
            return ImportCode::UpdateFailed;
        feedHistory(values);
        return ImportCode::Done;
    }

    // False when the record was refused; raises when the store lost the batch with it.
    bool post() {
        try {
            cursor_.post();
            return true;
        } catch (const std::exception&) {
            cursor_.cancel();
            if (batchLost())
                throw;
            return false;
        }
    }

    // A batch is committed only when the lines it holds are the lines checked: a file changed
    // since stops the run, which keeps the batch in hand only where the change lies beyond it
    // (see stop).
    void requireCheckedContent(const ImportContent& read, bool whole) {
        const bool same = whole ? read == checked_
                                : read.size() <= checked_.size() &&
                                      std::equal(read.begin(), read.end(), checked_.begin());
        if (!same)
            stop(ImportFileChangedInRunText(file_), true);
    }

    // The lines of the file before the first one the run handles.
    std::int64_t linesBeforeData() const { return options_.SkipFirstLine ? 1 : 0; }

    // Whether the lines handled since the last commit are the lines checked: the run's reading
    // goes on to the cut after them and compares what it read there.
    ImportReread batchInHand() {
        if (result_.LineNo == stored_.LineNo)
            return ImportReread::AsChecked;
        try {
            return lines_->readsAsChecked(linesBeforeData() + result_.LineNo, checked_)
                       ? ImportReread::AsChecked
                       : ImportReread::Changed;
        } catch (const std::exception&) {
            return ImportReread::Unread;
        }
    }

    // Whether the lines the book keeps are still the file's: read again from its start, so that
    // the line the user is told to go on from follows what the book holds.
    ImportReread storedLinesNow(std::int64_t storedLines) const {
        if (storedLines == 0)
            return ImportReread::AsChecked;
        try {
            ImportLineReader again(file_, options_.MaxLineBytes, ImportDigests::Keep);
            return again.readsAsChecked(linesBeforeData() + storedLines, checked_)
                       ? ImportReread::AsChecked
                       : ImportReread::Changed;
        } catch (const std::exception&) {
            return ImportReread::Unread;
        }
    }

    // The batch in hand is committed when it is known to hold the lines checked; otherwise it is
    // rolled back, and a change found is told with the reason of the stop.
    void endBatchInHand(QString& reason, bool changeTold) {
        if (!engine_.table_.inBatch())
            return;
        const ImportReread read = batchInHand();
        if (read != ImportReread::AsChecked) {
            engine_.table_.rollbackBatch();
            if (read == ImportReread::Changed && !changeTold)
                reason += QStringLiteral("\r\n\r\n") + ImportFileChangedInRunText(file_);
            return;
        }
        try {
            commitBatch(false);
        } catch (const std::exception&) {
            // The commit ended the batch; the counts below leave its lines out.
        }
    }

    // A full disc or a failed write rolls back every post since the last commit: the lines
    // before this one went with it, so the run cannot go on as if only this line had failed.
    bool batchLost() const { return !engine_.table_.inBatch(); }

    std::optional<std::int32_t> findMatchingRecord(const AnsiString& matchKey) {
        if (options_.MatchBy == ImportMatch::RecordNumber) {
            const std::optional<std::int32_t> recNo = recordNumberOf(matchKey);
            if (recNo && cursor_.findKey({TableValue(*recNo)}))
                return recNo;
            return std::nullopt;
        }
        if (matchKey.empty() || !codeCursor_.findKey({TableValue(matchKey)}))
            return std::nullopt;
        return codeCursor_.field("RecNo").asInteger();
    }

    // 0 acceptable, -1 a character outside the allowed set, -2 used by another record.
    int checkCustomCode(const AnsiString& value, std::optional<std::int32_t> recNo) {
        const AnsiString code = value.trimmed();
        if (code.empty())
            return 0;
        for (const char c : code.bytes()) {
            if (!isCustomCodeChar(c))
                return -1;
        }
        if (!codeCursor_.findKey({TableValue(code)}))
            return 0;
        return recNo && codeCursor_.field("RecNo").asInteger() == *recNo ? 0 : -2;
    }

    void feedHistory(const ImportItemValues& values) {
        const ImportHistoryLists& lists = engine_.history_;
        feed(lists.Departments, values[21]);
        feed(lists.Posts, values[22]);
        feed(lists.Honors, values[26]);
        for (int item = 36; item <= 40; ++item)
            feed(lists.Honors, values[item]);
        for (std::size_t k = 0; k < lists.Keywords.size(); ++k)
            feed(lists.Keywords[k], values[60 + static_cast<int>(k)]);
    }

    // The value moves to the top of the list, as a save after every line would leave it; the
    // lists are written once when the run ends.
    void feed(THistoryData* list, const AnsiString& value) {
        if (!list || value.trimmed().empty())
            return;
        if (!list->IsLoaded())
            list->Load();
        const std::int32_t index = list->IndexOf(value);
        if (index == 0)
            return;
        if (index > 0)
            list->Delete(index);
        list->Insert(0, value, currentDateTime());
        historyChanged_ = true;
    }

    void commitBatch(bool reopen) {
        beforeFirstStore();
        engine_.table_.commitBatch();
        log_.keepWritten();
        stored_ = result_;
        if (reopen)
            engine_.table_.beginBatch();
    }

    // The caller's step before the book first changes; when it fails, the batch goes back out.
    void beforeFirstStore() {
        if (!storing_ || result_.DoneCount == stored_.DoneCount)
            return;
        try {
            storing_();
        } catch (...) {
            engine_.table_.rollbackBatch();
            throw;
        }
        storing_ = nullptr;
    }

    // A log entry that could not be written stops the run before the line in hand, so that the
    // user goes on from it: a line the log refused goes back unread, and a line taken already
    // goes back out with its batch, as the notes of its cut values are missing.
    [[noreturn]] void stopAtUnloggedLine(bool taken) {
        --result_.LineNo;
        if (taken)
            engine_.table_.rollbackBatch();
        stop(log_.failureText());
    }

    [[noreturn]] void stopAfter(const std::exception& error) {
        const auto* tableError = dynamic_cast<const ETableError*>(&error);
        stop(tableError ? tableError->cause() : QString::fromUtf8(error.what()));
    }

    // The lines handled before the failure stay in the book as far as their batch is known to
    // hold the lines checked and can still be committed; a batch the store lost, a batch that
    // cannot be read to its cut or that changed, or whose commit fails now, is not counted, and
    // its entries leave the log. The user is told what the book keeps, where the file would go
    // on (where the lines kept are still the file's), and why.
    [[noreturn]] void stop(QString reason, bool changeTold = false) {
        endBatchInHand(reason, changeTold);
        log_.dropUnkept();
        saveHistory();
        ImportStop stop;
        stop.Update = options_.Update;
        stop.StoredCount = stored_.DoneCount;
        // The line the book refused for its size is not stored: it is where the user goes on.
        stop.LimitReached = result_.LimitReached;
        stop.StoredLines = stored_.LineNo - (stored_.LimitReached ? 1 : 0);
        stop.FirstDataLine = static_cast<int>(linesBeforeData()) + 1;
        stop.StoredNow = storedLinesNow(stop.StoredLines);
        stop.SafetyFolder = result_.SafetyFolder;
        stop.Reason = reason;
        stop.Logged = stored_;
        stop.LogName = log_.keepAside();
        stop.SideFileFailures = sideFileFailures_;
        throw EImportStopped(stop);
    }

    // A list that cannot be written is told beside what the run stored, and the others are
    // written all the same.
    void saveHistory() {
        if (!historyChanged_)
            return;
        const ImportHistoryLists& lists = engine_.history_;
        for (THistoryData* list : {lists.Departments, lists.Posts, lists.Honors, lists.Keywords[0],
                                   lists.Keywords[1], lists.Keywords[2]}) {
            if (!list || !list->IsLoaded())
                continue;
            try {
                if (!list->Save())
                    sideFileFailures_ << historyUnsavedText(list->FileName());
            } catch (const std::exception&) {
                sideFileFailures_ << historyUnsavedText(list->FileName());
            }
        }
        historyChanged_ = false;
    }

    // An update line that changes nothing, but whose record does not get all it gives (a value
    // dropped or cut, a group the book cannot have): its notes are logged in place of the line,
    // so that the line is not told as one the book already holds.
    static constexpr int UnchangedWithNotes = -ImportCode::Unchanged;

    const ImportEngine& engine_;
    const ImportRunOptions& options_;
    const ImportContent& checked_;
    QString file_;
    // The run's reading of the file, while it runs.
    ImportLineReader* lines_ = nullptr;
    const ImportLinePlan plan_;
    // The fields of the line in hand, as they stand in it (views of it, valid while it is
    // handled); kept to be filled again line by line.
    std::vector<std::string_view> fields_;
    TableCursor cursor_;
    TableCursor codeCursor_;
    ImportErrorLog log_;
    std::int64_t bookCount_ = 0;
    bool historyChanged_ = false;
    // What the fields of the line in hand could not hold of its values.
    ImportValueCuts cuts_;
    ImportRunResult result_;
    // What the committed batches hold: records added or changed, lines read, and what of them
    // the log holds.
    ImportRunResult stored_;
    // Called before the first batch that changes the book is committed, then dropped.
    std::function<void()> storing_;
    QStringList sideFileFailures_;
};

namespace {

// What the log holds of the stored lines, and where; the next run's log would empty a log that
// could not be kept aside, so the user is asked to keep it.
QString loggedByStoppedRun(const ImportStop& stop) {
    const QString summary = ImportLogSummary(stop.Logged, stop.Update, stop.LogName);
    if (summary.isEmpty())
        return {};
    const bool keptAside = stop.LogName != QString::fromLatin1(ImportErrorLogName);
    return QStringLiteral("\r\n") + summary +
           (keptAside ? QString()
                      : QStringLiteral("\r\n続きを取り込む前にこのファイルを"
                                       "別の名前で保存してください  "));
}

} // namespace

bool ImportAdvisesRestore(const ImportStop& stop) {
    return stop.StoredCount > 0 && stop.StoredNow != ImportReread::AsChecked;
}

bool ImportAdvisesRestore(const ImportRunResult& result) {
    return result.LimitReached && result.DoneCount > 0 &&
           result.StoredNow != ImportReread::AsChecked;
}

QString ImportContinuationAdvice(ImportReread storedNow, qint64 lastLine, bool limitReached,
                                 const QString& safetyFolder, bool bookChanged) {
    const QString makeRoom =
        limitReached ? QStringLiteral("アドレス帳のデータを減らしてから  \r\n") : QString();
    if (storedNow == ImportReread::AsChecked)
        return QStringLiteral("続きを取り込むときは  \r\n") + makeRoom +
               QStringLiteral("ファイルの %1 行目以降だけを取り込んでください  ").arg(lastLine + 1);
    const QString why =
        storedNow == ImportReread::Changed
            ? QStringLiteral("取り込んだ後にファイルの %1 行目までの内容が変更されたため  \r\n"
                             "アドレス帳には変更される前の内容が登録されています  \r\n")
            : QStringLiteral("取り込んだファイルの %1 行目までの内容が  \r\n"
                             "変更されていないことを確かめられなかったため  \r\n");
    if (!bookChanged)
        return why.arg(lastLine) +
               QStringLiteral("続きを行番号で指定して取り込むことはできません  \r\n\r\n"
                              "この取り込みではアドレス帳のデータは変わっていないため  \r\n") +
               makeRoom + QStringLiteral("ファイル全体を取り込み直してください  ");
    return why.arg(lastLine) +
           QStringLiteral("続きを行番号で指定して取り込むことはできません  \r\n\r\n"
                          "取り込み前のアドレス帳がデータフォルダーの ") +
           withoutTrailingSlash(safetyFolder) +
           QStringLiteral(" フォルダーにあります  \r\n"
                          "オプションの「復元」で復元元にこのフォルダーを指定して  \r\n"
                          "アドレス帳を取り込み前に戻してから  \r\n") +
           makeRoom + QStringLiteral("ファイル全体を取り込み直してください  ");
}

QString ImportStoppedMessage(const ImportStop& stop) {
    QString text = QStringLiteral("テキストファイルの取り込み中にエラーが発生したため  \r\n"
                                  "取り込みを中止しました  \r\n\r\n");
    const qint64 lastLine = stop.FirstDataLine + stop.StoredLines - 1;
    if (stop.StoredLines == 0) {
        text += stop.Update ? QStringLiteral("アドレス帳は何も更新されていません  ")
                            : QStringLiteral("アドレス帳には何も登録されていません  ");
    } else {
        text += QStringLiteral("ファイルの %1 行目までを取り込みました  \r\n%2 : %3 件  ")
                    .arg(lastLine)
                    .arg(stop.Update ? QStringLiteral("更新件数") : QStringLiteral("登録件数"))
                    .arg(stop.StoredCount);
        text += loggedByStoppedRun(stop);
    }
    if (stop.LimitReached)
        text += QStringLiteral("\r\n\r\n最大登録件数10万件に達したため  \r\n"
                               "ファイルの %1 行目から後は登録していません  ")
                    .arg(lastLine + 1);
    if (stop.StoredLines > 0)
        text += QStringLiteral("\r\n\r\n") +
                ImportContinuationAdvice(stop.StoredNow, lastLine, stop.LimitReached,
                                         stop.SafetyFolder, stop.StoredCount > 0);
    return text + QStringLiteral("\r\n\r\n") + stop.Reason +
           ImportSideFileFailuresText(stop.SideFileFailures);
}

QString ImportSideFileFailuresText(const QStringList& failures) {
    QString text;
    for (const QString& failure : failures)
        text += QStringLiteral("\r\n\r\n") + failure;
    return text;
}

QString ImportFileChangedText(const QString& file) {
    return QStringLiteral(
               "取り込むテキストファイルが読み込んだ後に変更されています  \r\n%1  \r\n\r\n"
               "ファイルを読み込み直してから取り込んでください  ")
        .arg(file);
}

QString ImportFileChangedInRunText(const QString& file) {
    return QStringLiteral("取り込むテキストファイルが取り込み中に変更されました  \r\n%1  ")
        .arg(file);
}

EImportStopped::EImportStopped(ImportStop stop)
    : Exception(ImportStoppedMessage(stop)), stop_(std::move(stop)) {}

ImportEngine::ImportEngine(Table& table, const ImportSourceMap& sources, ImportRunOptions options,
                           ImportConversionContext conversion, QString errorLogPath,
                           ImportHistoryLists history)
    : table_(table), sources_(sources), options_(options), conversion_(std::move(conversion)),
      errorLogPath_(std::move(errorLogPath)), history_(history) {}

void ImportEngine::checkBook() const {
    try {
        table_.probeWrite();
    } catch (const ETableError& error) {
        const QString book = options_.BookName.isEmpty() ? table_.filePath() : options_.BookName;
        throw EInOutError(QStringLiteral("アドレス帳「%1」に書き込めないため  \r\n"
                                         "取り込みを開始できませんでした  \r\n"
                                         "何も取り込んでいません  \r\n\r\n%2\r\n%3  \r\n\r\n"
                                         "書き込めるようにしてから  \r\n"
                                         "アドレス帳を開き直して取り込んでください  ")
                              .arg(book, error.cause(), table_.filePath()));
    }
}

ImportRunResult ImportEngine::run(const QString& file, const std::function<void()>& step,
                                  const ImportRunHooks& hooks) {
    checkBook();
    ImportContent checked = options_.CheckedContent;
    if (checked.empty()) {
        // Judged over the whole file before its first line is stored: text in another encoding
        // further down would otherwise reach the book garbled.
        ImportEncoding encoding = JudgeImportEncoding(file);
        if (encoding.Refusal)
            throw EInOutError(*encoding.Refusal);
        if (encoding.DoubtCount > 0 && !options_.TakeDoubtfulEncoding)
            throw EInOutError(ImportEncodingDoubtRefusal(encoding.Doubts, encoding.DoubtCount));
        checked = std::move(encoding.Content);
    }
    // A line whose group the book lacks would arrive without it; taking the others alone would
    // leave the user, once the groups are named, to import the file again and get them twice.
    // Lines whose group the book can never have are taken without it only when asked. The same
    // reading tells a file changed since its check before the first line is stored.
    const ImportLinePlan plan(sources_);
    const bool scanGroups = plan.hasSource(ImportGroupItem);
    ImportRunResult refused;
    if (scanGroups || !options_.CheckedContent.empty()) {
        ImportLineReader lines(file, options_.MaxLineBytes,
                               options_.CheckedContent.empty() ? ImportDigests::Skip
                                                               : ImportDigests::Keep);
        if (scanGroups)
            refused.MissingGroups =
                findMissingGroups(lines, plan, options_, conversion_.GroupNames, table_);
        if (!options_.CheckedContent.empty() && lines.wholeContent() != checked)
            throw EInOutError(ImportFileChangedText(file));
    }
    const ImportMissingGroups& missing = refused.MissingGroups;
    if (missing.Nameable.LineCount > 0 ||
        (missing.unnameableLineCount() > 0 && !options_.TakeUngrouped))
        return refused;
    const QString safetyFolder =
        hooks.Starting ? hooks.Starting() : QString::fromLatin1(ImportSafetyFolder);
    return Run(*this, checked, safetyFolder, hooks.Storing).run(file, step);
}

ImportHeader ReadImportHeader(const QString& file, const QString& dataFolder) {
    ImportHeader header;
    if (IsImportErrorLog(file, dataFolder)) {
        header.Refusal =
            QStringLiteral("指定したテキストファイルは  \r\nエラー時に出力するファイルと同じため  "
                           "\r\n入力ファイルとして指定できません  ");
        return header;
    }
    const QString doubtList = dataFolder + QString::fromLatin1(ImportDoubtListName);
    if (IsDataFolderFile(file, dataFolder, QString::fromLatin1(ImportDoubtListName))) {
        header.Refusal = QStringLiteral("指定したテキストファイルは  \r\n"
                                        "文字コードを判定できない行を出力するファイルと同じため  "
                                        "\r\n入力ファイルとして指定できません  ");
        return header;
    }
    ImportEncoding encoding = JudgeImportEncoding(file, doubtList);
    header.Refusal = std::move(encoding.Refusal);
    if (header.Refusal)
        return header;
    header.EncodingDoubts = std::move(encoding.Doubts);
    header.DoubtCount = encoding.DoubtCount;
    header.Content = std::move(encoding.Content);
    header.LineCount = encoding.LineCount;
    std::optional<AnsiString> line;
    try {
        line = ReadFirstImportLine(file);
    } catch (const EInOutError& error) {
        header.Refusal = error.message();
        return header;
    }
    if (!line) {
        header.Refusal = QStringLiteral("指定したテキストファイルには内容がありませんでした  ");
        return header;
    }
    // Counted before the line is split, so that a damaged file never makes a column list of a
    // million entries.
    if (CountFields(*line) > ImportMaxColumns) {
        header.Refusal = QStringLiteral("指定したテキストファイルは項目数が%1を超えているため  "
                                        "\r\n入力ファイルとして指定できません  ")
                             .arg(ImportMaxColumns);
        return header;
    }
    for (const AnsiString& column : SplitCsvLine(*line, TCsvLineKind::FirstLine))
        header.Columns << toWide(column);
    return header;
}
