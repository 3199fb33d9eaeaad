// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include <array>
#include <vector>

#include "cli/json.h"
#include "cli/record.h"
#include "numtext/format_settings.h"
#include "solver/quantity_names.h"
#include "solver/school_form.h"
#include "solver/solve.h"
#include "solver/worked_solution.h"

namespace zenovar::cli {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::array<char, 3> kDelimiters = {';', ',', '\t'};
constexpr std::size_t kShownHeaderBytes = 80;

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool SameLettersIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// `text` with its first letter capital when it is a small Cyrillic letter (а to я).
std::string CapitalFirst(std::string_view text) {
    std::string capital(text);
    if (capital.size() >= 2) {
        auto b0 = static_cast<unsigned char>(capital[0]);
        auto b1 = static_cast<unsigned char>(capital[1]);
        if (b0 == 0xD0 && b1 >= 0xB0 && b1 <= 0xBF) {
            capital[1] = static_cast<char>(b1 - 0x20);  // а..п -> А..П
        } else if (b0 == 0xD1 && b1 >= 0x80 && b1 <= 0x8F) {
            capital[0] = static_cast<char>(0xD0);  // р..я -> Р..Я
            capital[1] = static_cast<char>(b1 + 0x20);
        }
    }
    return capital;
}

std::optional<Quantity> QuantityNamed(std::string_view name) {
    name = TrimBlanks(name);
    for (int position = 0; position < kQuantityCount; ++position) {
        if (SameLettersIgnoringAsciiCase(name, kQuantityKeys[position]) ||
            name == kQuantityListTexts[position] ||
            name == CapitalFirst(kQuantityListTexts[position])) {
            return QuantityAt(position);
        }
    }
    return std::nullopt;
}

struct Header {
    char delimiter = ';';
    std::array<Quantity, 2> quantities{};
    std::array<std::string, 2> names;  // as the sheet writes them
};

std::optional<Header> ParseHeader(std::string_view line) {
    for (const char delimiter : kDelimiters) {
        CsvRecord record = ReadCsvLine(line, delimiter, 2);
        if (record.fieldCount != 2 || record.problem != CsvRecord::Problem::None) continue;
        const std::optional<Quantity> first = QuantityNamed(record.fields[0]);
        const std::optional<Quantity> second = QuantityNamed(record.fields[1]);
        if (!first || !second) continue;
        return Header{delimiter, {*first, *second}, {record.fields[0], record.fields[1]}};
    }
    return std::nullopt;
}

// The header line without its line end, and the line end; empty lines before it skipped.
// False at the end of the input before any non-empty line, or when the line is too long.
struct HeaderLine {
    std::string text;
    std::string_view lineEnd = "\n";
    bool tooLong = false;
};

bool ReadHeaderLine(ByteReader& input, std::size_t maxBytes, HeaderLine& line) {
    for (;;) {
        int c = input.Get();
        if (c == ByteReader::kEnd) return false;
        if (c == '\n') continue;
        if (c == '\r') {
            if (input.Peek() == '\n') input.Get();
            continue;
        }
        for (; c != ByteReader::kEnd && c != '\n' && c != '\r'; c = input.Get()) {
            if (line.text.size() == maxBytes) {
                line.tooLong = true;
                return true;
            }
            line.text.push_back(static_cast<char>(c));
        }
        if (c == '\r') {
            line.lineEnd = "\r\n";
            if (input.Peek() == '\n') input.Get();
        }
        return true;
    }
}

std::string RowProblem(const CsvRecord& record, std::size_t maxRowBytes) {
    switch (record.problem) {
        case CsvRecord::Problem::TooLong:
            return "the row is longer than " + std::to_string(maxRowBytes) + " bytes";
        case CsvRecord::Problem::UnclosedQuote:
            return "a quoted field is not closed before the end of the input";
        case CsvRecord::Problem::None:
            break;
    }
    if (record.fieldCount != 2) {
        return "the row has " + std::to_string(record.fieldCount) +
               (record.fieldCount == 1 ? " field" : " fields") + " where the header has 2";
    }
    return {};
}

}  // namespace

BatchResult RunBatch(ByteSource& source, ByteSink& output, const BatchOptions& options) {
    BatchResult result;
    ByteReader input(source);
    const bool byteOrderMark = input.Skip(kByteOrderMark);

    HeaderLine headerLine;
    const bool gotLine = ReadHeaderLine(input, options.maxRowBytes, headerLine);
    if (!source.error().empty()) return {2, source.error(), 0};
    const std::string known = "two of v0, angle, time, range, height (or the lists' texts)";
    if (!gotLine) {
        return {2, options.inputName + " is empty: the first row must name " + known, 0};
    }
    if (headerLine.tooLong) {
        return {2,
                options.inputName + ": the first row is longer than " +
                    std::to_string(options.maxRowBytes) + " bytes",
                0};
    }
    const std::optional<Header> header = ParseHeader(headerLine.text);
    if (!header) {
        std::string shown = Shown(headerLine.text.substr(0, kShownHeaderBytes));
        if (headerLine.text.size() > kShownHeaderBytes) shown += "...";
        return {2,
                options.inputName + ": the first row must name " + known +
                    ", separated by ';', ',' or a tab; it is '" + shown + "'",
                0};
    }

    TFormatSettings settings;
    settings.DecimalSeparator =
        options.decimalSeparator.value_or(header->delimiter == ';' ? ',' : '.');
    settings.ThousandSeparator =
        options.thousandSeparator.value_or(settings.DecimalSeparator == ',' ? '.' : ',');
    const bool json = options.format == Format::Json;
    const char delimiter = header->delimiter;
    const std::string_view lineEnd = json ? "\n" : headerLine.lineEnd;

    std::string row;
    if (!json) {
        if (byteOrderMark) row += kByteOrderMark;
        AppendCsvHeader(row, &header->names, options.solution, delimiter, lineEnd);
        output.Append(row);
    }

    CsvReader reader(input, delimiter, 2, options.maxRowBytes);
    CsvRecord record;
    while (output.error().empty() && reader.Next(record)) {
        if (record.IsBlank()) continue;
        MachineRecord machine;
        const std::string problem = RowProblem(record, options.maxRowBytes);
        if (!problem.empty()) {
            machine.message = problem;
            machine.error = kRowError;
        } else {
            const SolvedProblem solved =
                SolveAndExplain(header->quantities[0], header->quantities[1], record.fields[0],
                                record.fields[1], settings, options.solution);
            machine = RecordOf(solved.plan, json ? '.' : settings.DecimalSeparator);
            if (solved.solution) {
                machine.solution =
                    SchoolForm(*solved.solution, options.digits.value_or(kSchoolSignificantDigits));
            }
        }
        machine.hasGiven = true;
        for (std::size_t i = 0; i < 2 && i < record.fields.size(); ++i) {
            machine.given[i] = std::move(record.fields[i]);
        }
        machine.hasSolution = options.solution;
        if (!machine.Computed()) result.status = 1;

        row.clear();
        if (json) {
            AppendJsonRecord(row, machine);
            row += lineEnd;
        } else {
            AppendCsvRecord(row, machine, delimiter, lineEnd);
        }
        output.Append(row);
        ++result.rows;
    }
    if (!output.error().empty()) return {2, output.error(), result.rows};
    if (!source.error().empty()) return {2, source.error(), result.rows};
    return result;
}

}  // namespace zenovar::cli
