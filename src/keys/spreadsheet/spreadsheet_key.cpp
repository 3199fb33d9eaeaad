// SPDX-License-Identifier: MIT
#include "keys/spreadsheet/spreadsheet_key.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>

#include "keys/csv.h"
#include "keys/sheet_dialect.h"
#include "keys/spreadsheet/cell_dates.h"
#include "keys/spreadsheet/shortest_decimal.h"

namespace zenovar::keys::spreadsheet {

namespace {

// The rows go to the key with this delimiter; the key comes back with it.
constexpr char kDelimiter = ';';
// The five results follow the sheet's columns in a key row.
constexpr std::size_t kResults = 5;

// "2024-01-05T12:00:00" as "05.01.2024 12:00:00" (Russian) or "2024-01-05 12:00:00".
std::string DateText(double days, bool russian) {
    std::string iso = DateOfDayNumber(days);
    std::string date = iso.substr(0, iso.find('T'));
    if (russian && date.size() == 10) {
        date = date.substr(8, 2) + "." + date.substr(5, 2) + "." + date.substr(0, 4);
    }
    const std::size_t t = iso.find('T');
    if (t != std::string::npos && iso.compare(t + 1, std::string::npos, "00:00:00") != 0) {
        date += " " + iso.substr(t + 1);
    }
    return date;
}

// "PT12H30M00S" as "12:30:00".
std::string TimeText(double days) {
    const double seconds = std::round(std::fabs(days) * 86400);
    const long long whole = static_cast<long long>(seconds);
    char text[48];
    std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", days < 0 ? "-" : "", whole / 3600,
                  whole / 60 % 60, whole % 60);
    return text;
}

// A percentage's value in per cent, to 15 significant digits: 0.15 as "15".
std::string PerCentText(double value, char decimalMark) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value * 100);
    std::string shown(text);
    std::replace(shown.begin(), shown.end(), '.', decimalMark);
    return shown;
}

bool IsBlank(const std::vector<std::string>& fields) {
    return std::all_of(fields.begin(), fields.end(),
                       [](const std::string& f) { return f.empty(); });
}

// What the sheet's header says about the key: the language, and which columns are quantities.
struct HeaderFacts {
    bool russian = false;
    std::vector<std::size_t> quantityColumns;
};

HeaderFacts FactsOf(const std::string& headerLine) {
    HeaderFacts facts;
    const DialectFound found = FindDialect(headerLine, true, {});
    if (found.state == DialectFound::State::Found) {
        facts.russian = found.dialect.layout.language == KeyLanguage::Russian;
        facts.quantityColumns.assign(found.dialect.layout.quantityColumns.begin(),
                                     found.dialect.layout.quantityColumns.end());
    }
    return facts;
}

// A sheet's rows made CSV rows of the key, one at a time.
class SheetAsCsv {
public:
    explicit SheetAsCsv(SheetReader& reader) : reader_(reader) {}

    // The next row that is not blank as a CSV line (with its line end) in `line`, its cells in
    // `row`: false at the end of the sheet or when it cannot be read further (Error()).
    bool Next(SheetRow& row, std::string& line) {
        while (reader_.Next(row)) {
            if (row.tooLong) {
                // Longer than a row is read: the key gives the row its message.
                line.assign(kMaxRecordBytes + 1, 'x');
                line += '\n';
                return true;
            }
            fields_.clear();
            for (std::size_t column = 0; column < row.cells.size(); ++column) {
                const bool quantity =
                    std::find(facts_.quantityColumns.begin(), facts_.quantityColumns.end(),
                              column) != facts_.quantityColumns.end();
                fields_.push_back(TypedText(row.cells[column], mark_, facts_.russian, quantity));
            }
            if (IsBlank(fields_)) continue;
            if (headerSeen_ && fields_.size() > headerWidth_) fields_.resize(headerWidth_);
            line.clear();
            for (std::size_t i = 0; i < fields_.size(); ++i) {
                if (i > 0) line += kDelimiter;
                AppendCsvField(line, fields_[i], kDelimiter);
            }
            line += '\n';
            if (!headerSeen_) {
                headerSeen_ = true;
                facts_ = FactsOf(line);
                mark_ = facts_.russian ? ',' : '.';
                headerWidth_ = row.cells.size();
            }
            return true;
        }
        return false;
    }

    const SpreadsheetError& Error() const { return reader_.Error(); }
    std::size_t HeaderWidth() const { return headerWidth_; }
    char Mark() const { return mark_; }
    bool Russian() const { return facts_.russian; }

private:
    SheetReader& reader_;
    HeaderFacts facts_;
    char mark_ = '.';
    bool headerSeen_ = false;
    std::size_t headerWidth_ = 0;
    std::vector<std::string> fields_;
};

// The key of a sheet pulled row by row as the sheet is read: each key row of the AnswerKey
// (which is given the sheet's rows as wide as its header) put together again with the sheet's
// own row, as cells for a spreadsheet writer and as CSV with the cells right of the header after
// the results.
class KeyRows : public RowSource {
public:
    KeyRows(SheetReader& reader, const KeyOptions& options)
        : sheet_(reader), key_(options), keyReader_(kDelimiter, kMaxRecordBytes * 8) {}

    bool Next(std::vector<Cell>& cells) override {
        if (!Ready()) return false;
        cells = std::move(ready_.front().cells);
        ready_.pop_front();
        return true;
    }

    // The next key row as a CSV line: false after the last.
    bool NextLine(std::string& line) {
        if (!Ready()) return false;
        line = std::move(ready_.front().line);
        ready_.pop_front();
        return true;
    }

    bool Whole() const override { return !failed_ && key_.Summary().status != 2; }

    const KeySummary& Summary() const { return key_.Summary(); }

private:
    struct KeyRow {
        std::vector<Cell> cells;
        std::string line;
    };

    bool Ready() {
        while (ready_.empty()) {
            if (done_) return false;
            Pump();
        }
        return true;
    }

    void Pump() {
        if (sheet_.Next(row_, line_)) {
            key_.Push(line_, out_);
            pending_.push_back(std::move(row_.cells));
        } else {
            failed_ = static_cast<bool>(sheet_.Error());
            if (!failed_) key_.Finish(out_);
            done_ = true;
        }
        const auto take = [&](const CsvRecord& record) { Take(record); };
        keyReader_.Push(out_, take);
        out_.clear();
        if (done_) keyReader_.Finish(take);
        if (key_.Summary().status == 2) done_ = true;
    }

    void Take(const CsvRecord& record) {
        const std::size_t width = sheet_.HeaderWidth();
        std::vector<Cell> own;
        if (!pending_.empty()) {
            own = std::move(pending_.front());
            pending_.pop_front();
        }
        KeyRow row;
        const bool header = !headerTaken_;
        if (header) {
            headerTaken_ = true;
            resultsEnd_ = record.fields.size();
        }
        own.resize(std::max(own.size(), width));
        const char mark = key_.Summary().dialect.decimalSeparator;
        for (std::size_t i = 0; i < record.fields.size() && i < resultsEnd_; ++i) {
            const std::string& field = record.fields[i];
            if (i > 0) row.line += kDelimiter;
            AppendCsvField(row.line, field, kDelimiter);
            if (i < width) {
                row.cells.push_back(own[i]);
            } else if (!header && i < width + kResults) {
                row.cells.push_back(ResultCell(field, mark));
            } else {
                row.cells.push_back(field.empty() ? Cell{} : Cell::OfText(field));
            }
        }
        // The cells right of the header, after the results.
        if (own.size() > width) {
            for (std::size_t f = std::min(record.fields.size(), resultsEnd_); f < resultsEnd_;
                 ++f) {
                row.line += kDelimiter;
            }
            row.cells.resize(resultsEnd_);
            for (std::size_t i = width; i < own.size(); ++i) {
                row.line += kDelimiter;
                AppendCsvField(row.line, TypedText(own[i], sheet_.Mark(), sheet_.Russian(), false),
                               kDelimiter);
                row.cells.push_back(own[i]);
            }
        }
        row.line += '\n';
        while (!row.cells.empty() && row.cells.back().kind == CellKind::Empty) row.cells.pop_back();
        ready_.push_back(std::move(row));
    }

    // A result of the key as a number cell; a text that is not a double's (beyond its range,
    // the program's words) as text.
    static Cell ResultCell(const std::string& field, char mark) {
        std::string stored = field;
        std::replace(stored.begin(), stored.end(), mark, '.');
        if (const std::optional<double> number = StoredDouble(stored)) {
            return Cell::OfNumber(*number);
        }
        return field.empty() ? Cell{} : Cell::OfText(field);
    }

    SheetAsCsv sheet_;
    AnswerKey key_;
    CsvReader keyReader_;
    SheetRow row_;
    std::string line_, out_;
    std::deque<std::vector<Cell>> pending_;  // the sheet's rows given to the key, not yet back
    std::deque<KeyRow> ready_;               // key rows made
    std::size_t resultsEnd_ = 0;             // the key's header's width
    bool headerTaken_ = false;
    bool done_ = false;
    bool failed_ = false;
};

}  // namespace

std::string TypedText(const Cell& cell, char decimalMark, bool russian, bool quantity) {
    std::string text;
    switch (cell.kind) {
        case CellKind::Empty:
            return {};
        case CellKind::Text:
            return cell.text;
        case CellKind::Number:
            return ShortestDecimal(cell.number, decimalMark);
        case CellKind::Date:
            text = DateText(cell.number, russian);
            break;
        case CellKind::Time:
            text = TimeText(cell.number);
            break;
        case CellKind::Percentage:
            text = PerCentText(cell.number, decimalMark) + " %";
            break;
        case CellKind::Currency:
            text = ShortestDecimal(cell.number, decimalMark);
            break;
        case CellKind::Boolean:
            text = cell.number != 0 ? (russian ? "ИСТИНА" : "TRUE") : (russian ? "ЛОЖЬ" : "FALSE");
            break;
        case CellKind::Error:
            text = cell.text;
            break;
    }
    if (quantity) text += " (" + std::string(CellKindWords(cell.kind, russian)) + ")";
    return text;
}

KeySummary KeyOfSheetAsCsv(SheetReader& reader, KeyOptions options, KeyWriter& writer,
                           SpreadsheetError& error) {
    KeySummary summary;
    if (options.json) {
        // JSON Lines: the key as the AnswerKey writes it (cells right of the header dropped).
        SheetAsCsv sheet(reader);
        AnswerKey key(options);
        SheetRow row;
        std::string line;
        while (key.Summary().status != 2 && sheet.Next(row, line)) key.Push(line, writer);
        error = sheet.Error();
        if (!error) key.Finish(writer);
        summary = key.Summary();
    } else {
        const bool mark = options.toFile;
        options.toFile = false;
        KeyRows rows(reader, options);
        std::string line, block = mark ? "\xEF\xBB\xBF" : "";
        while (rows.NextLine(line)) {
            block += line;
            if (block.size() >= AnswerKey::kBlock) {
                writer.Write(block);
                block.clear();
            }
        }
        error = reader.Error();
        summary = rows.Summary();
        if (!error && summary.status != 2 && !block.empty()) writer.Write(block);
    }
    if (error) summary.status = 2;
    return summary;
}

WriteResult KeyOfSheetAsFile(SheetReader& reader, KeyOptions options, const std::string& path,
                             SheetKind kind, KeySummary& summary, SpreadsheetError& error) {
    options.json = false;
    options.toFile = false;
    KeyRows rows(reader, options);
    WriteOptions writeOptions;
    writeOptions.sheetName = reader.SheetName().empty() ? "Sheet1" : reader.SheetName();
    WriteResult result = WriteSpreadsheet(path, kind, rows, writeOptions);
    summary = rows.Summary();
    error = reader.Error();
    if (error) summary.status = 2;
    return result;
}

}  // namespace zenovar::keys::spreadsheet
