// SPDX-License-Identifier: MIT
// The machine-readable outputs against the reference: the JSON and CSV of one compute and the
// answer keys of whole sheets, in every dialect. Every number must be the reference's text with
// "." (or the key's decimal separator), or that text rounded to the key's digits (0 where the
// exact formulas give 0, as the worked solution shows it), every verdict, message and failure
// the reference's, and every row of a sheet must come back in its place with the sheet's other
// columns.
//
// Sheets mix the decimal comma and point from number to number and group digits with spaces,
// no-break spaces and narrow no-break spaces; how such a number reads is modelled here on its
// own (a regular expression for the groups), then the reference reads it.
//
// JSON is read back with an independent parser (nlohmann/json), which also proves it valid.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "cases.h"
#include "keys/answer_key.h"
#include "keys/csv.h"
#include "keys/json_record.h"
#include "keys/machine_csv.h"
#include "keys/machine_record.h"
#include "numtext/significant_digits.h"
#include "reference_school.h"
#include "reference_solver.h"
#include "solver/quantity_names.h"
#include "solver/solve.h"
#include "support.h"

namespace zenovar::differential {
namespace {

namespace ref = zenovar::reference;
using keys::MachineRecord;

// What the reference says one compute gives, in the terms of the machine formats.
struct Expected {
    bool leftOpen = false;
    std::optional<std::array<std::string, 5>> results;
    std::optional<std::string> fateCode;
    std::optional<std::string> fateText;
    std::optional<std::string> message;
    std::optional<std::string> error;
};

std::string Code(ref::Failure failure) {
    switch (failure) {
        case ref::Failure::Convert:
            return "convert";
        case ref::Failure::DivisionByZero:
            return "division-by-zero";
        case ref::Failure::InvalidOperation:
            return "invalid-operation";
        case ref::Failure::Overflow:
            return "overflow";
        case ref::Failure::None:
            break;
    }
    return "?";
}

// The reference reads with `read` and writes with its decimal separator; the machine formats
// write with `decimal` instead: the only place that separator stands in a result text.
Expected FromReference(int p1, int p2, const std::string& text1, const std::string& text2,
                       ref::Separators read, char decimal) {
    static const std::map<std::string, std::string> kFateCodes = {
        {ref::kFallsBack, "falls"},
        {ref::kEarthSatellite, "earth-satellite"},
        {ref::kSunSatellite, "sun-satellite"},
        {ref::kLeavesSolarSystem, "leaves-solar-system"}};
    const ref::Plan plan = ref::Solve(p1, p2, text1, text2, read);
    Expected expected;
    expected.leftOpen = plan.leftOpen;
    for (const ref::Action& action : plan.actions) {
        switch (action.kind) {
            case ref::Action::Kind::Focus:
                break;
            case ref::Action::Kind::Results:
                expected.results = action.results;
                for (std::string& text : *expected.results) {
                    for (char& c : text) {
                        if (c == read.decimal) c = decimal;
                    }
                }
                break;
            case ref::Action::Kind::Message:
                if (const auto fate = kFateCodes.find(action.text); fate != kFateCodes.end()) {
                    expected.fateCode = fate->second;
                    expected.fateText = action.text;
                } else {
                    expected.message = action.text;
                }
                break;
            case ref::Action::Kind::Fail:
                expected.message = action.text;
                expected.error = Code(action.failure);
                break;
        }
    }
    return expected;
}

// The text a JSON string carries for `bytes`: bytes that are not well-formed UTF-8 replaced by
// U+FFFD, as the independent parser's own writer replaces them.
std::string AsJsonCarriesIt(const std::string& bytes) {
    return nlohmann::json::parse(
               nlohmann::json(bytes).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
        .get<std::string>();
}

std::optional<std::string> StringOrNull(const nlohmann::json& value) {
    if (value.is_null()) return std::nullopt;
    return value.get<std::string>();
}

// The differences between a JSON object and what the reference expects.
std::string CompareJson(const std::string& json, const Expected& want) {
    nlohmann::json object;
    try {
        object = nlohmann::json::parse(json);
    } catch (const std::exception& e) {
        return std::string("not valid JSON: ") + e.what();
    }
    std::string diff;
    for (int i = 0; i < kQuantityCount; ++i) {
        const std::string key(kQuantityKeys[i]);
        const std::optional<std::string> got = StringOrNull(object.at(key));
        const std::optional<std::string> expected =
            want.results ? std::optional<std::string>((*want.results)[i]) : std::nullopt;
        if (got != expected) diff += " " + key + " differs;";
    }
    const nlohmann::json& verdict = object.at("verdict");
    if (verdict.is_null() != !want.fateCode ||
        (!verdict.is_null() &&
         (verdict.at("code") != *want.fateCode || verdict.at("text") != *want.fateText))) {
        diff += " verdict differs;";
    }
    const std::optional<std::string> message =
        want.message ? std::optional<std::string>(AsJsonCarriesIt(*want.message)) : std::nullopt;
    if (StringOrNull(object.at("message")) != message) diff += " message differs;";
    if (StringOrNull(object.at("error")) != want.error) diff += " error differs;";
    return diff.empty() ? "" : diff + " got " + json;
}

// The differences between the seven columns of a CSV row and what the reference expects.
std::string CompareColumns(const std::vector<std::string>& columns, const Expected& want) {
    std::string diff;
    for (int i = 0; i < kQuantityCount; ++i) {
        const std::string expected = want.results ? (*want.results)[i] : "";
        if (columns[i] != expected) {
            diff += " " + std::string(kQuantityKeys[i]) + " " + Show(columns[i]) + " want " +
                    Show(expected) + ";";
        }
    }
    if (columns[5] != want.fateCode.value_or("")) diff += " verdict " + columns[5] + ";";
    // A message the window shows and a failure's both stand in the message column.
    if (columns[6] != want.message.value_or("")) diff += " message " + Show(columns[6]) + ";";
    return diff;
}

std::string Describe(int p1, int p2, const std::string& t1, const std::string& t2,
                     ref::Separators sep) {
    return "(" + std::to_string(p1) + ", " + std::to_string(p2) + ", " + Show(t1) + ", " +
           Show(t2) + ") read with [" + sep.decimal + "|" + sep.thousand + "]:";
}

// One compute through both single-call formats.
std::string CompareOneCompute(const cases::SolveInput& in, ref::Separators sep) {
    const Expected want = FromReference(in.p1, in.p2, in.text1, in.text2, sep, '.');
    if (want.leftOpen) return "";
    const MachineRecord record =
        keys::RecordOf(Solve(QuantityAt(in.p1), QuantityAt(in.p2), in.text1, in.text2,
                             TFormatSettings{sep.decimal, sep.thousand}),
                       '.');
    std::string json;
    keys::AppendJsonRecord(json, record);
    std::string diff = CompareJson(json, want);

    std::string csv;
    keys::AppendCsvHeader(csv, false, ',', "\n");
    keys::AppendCsvRecord(csv, record, ',', "\n");
    std::vector<keys::CsvRecord> rows;
    keys::CsvReader reader(',');
    const auto keep = [&](const keys::CsvRecord& row) { rows.push_back(row); };
    reader.Push(csv, keep);
    reader.Finish(keep);
    if (rows.size() != 2 || rows[1].fieldCount != 7) {
        diff += " CSV is not a header and one row of 7: " + Show(csv);
    } else {
        diff += CompareColumns(rows[1].fields, want);
    }
    return diff.empty() ? "" : Describe(in.p1, in.p2, in.text1, in.text2, sep) + diff;
}

TEST(DifferentialMachineFormats, OneComputeAsJsonAndCsv) {
    const std::uint64_t seed = SeedFor("DifferentialMachineFormats.OneComputeAsJsonAndCsv");
    cases::Rng rng(seed);
    Differences diff(seed);
    for (long i = 0; i < Size().solves; ++i) {
        const cases::SolveInput typed = cases::SolverCase(rng);
        if (std::string d = CompareOneCompute(typed, {',', ' '}); !d.empty()) diff.Add(i, d);
        const cases::SolveInput pasted = cases::PastedSolverCase(rng);
        const ref::Separators sep =
            (i % 5 == 0) ? ref::Separators{'.', ','} : ref::Separators{',', ' '};
        if (std::string d = CompareOneCompute(pasted, sep); !d.empty()) diff.Add(i, d);
    }
    EXPECT_EQ(diff.Count(), 0) << diff.Report();
}

// A sheet's dialect: its delimiter, whether its quantity headers are Russian, and where a column
// of variant numbers stands (-1: none).
struct Dialect {
    char delimiter;
    bool russian;
    int variantColumn;
};

constexpr Dialect kDialects[] = {{';', false, -1}, {',', false, 0}, {'\t', false, 2},
                                 {';', true, 1},   {',', true, -1}, {'\t', true, 0}};

// The separators a number is read with once made ready: the decimal comma.
constexpr ref::Separators kRead{',', '.'};

// A number as the key reads it: the digit groups of its whole part dropped, its decimal mark
// (either) made a comma; nullopt when it has both marks.
std::optional<std::string> ModelNumber(const std::string& text) {
    const std::size_t nul = text.find('\0');
    std::string read = text.substr(0, nul);
    static const std::regex kGroups(
        "^([\\x01-\\x20]*[+-]?)([0-9]{1,3}(?:(?: |\\xC2\\xA0|\\xE2\\x80\\xAF)[0-9]{3})+)"
        "((?![0-9]|(?: |\\xC2\\xA0|\\xE2\\x80\\xAF)(?![\\x01-\\x20]*$))[\\s\\S]*)$");
    std::smatch match;
    if (std::regex_match(read, match, kGroups)) {
        std::string whole = match[2];
        std::string digits;
        for (const char c : whole) {
            if (c >= '0' && c <= '9') digits += c;
        }
        read = std::string(match[1]) + digits + std::string(match[3]);
    }
    const bool comma = read.find(',') != std::string::npos;
    const bool point = read.find('.') != std::string::npos;
    if (comma && point) return std::nullopt;
    for (char& c : read) {
        if (c == '.') c = ',';
    }
    if (nul != std::string::npos) read += text.substr(nul);
    return read;
}

// The mark a number counts for when the key learns its separator: ',' or '.', or 0.
char ModelMark(const std::string& text) {
    const std::string read = text.substr(0, text.find('\0'));
    const bool comma = read.find(',') != std::string::npos;
    const bool point = read.find('.') != std::string::npos;
    const bool digit = read.find_first_of("0123456789") != std::string::npos;
    if (comma == point || !digit) return 0;
    return comma ? ',' : '.';
}

// A number as a teacher's sheet may have it: its mark now and then the other one, its whole
// part now and then in groups of three.
std::string AsInASheet(std::string text, cases::Rng& rng) {
    if (rng() % 3 == 0) {
        for (char& c : text) {
            if (c == ',') c = '.';
        }
    }
    const std::size_t start = text.find_first_of("0123456789");
    if (start == std::string::npos || rng() % 3 != 0) return text;
    std::size_t end = start;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    static const char* const kSeparators[] = {" ", "\xC2\xA0", "\xE2\x80\xAF"};
    const char* separator = kSeparators[rng() % 3];
    for (std::size_t at = end; at > start + 3; at -= 3) text.insert(at - 3, separator);
    return text;
}

struct SheetRow {
    std::string text1, text2;
};

// What the key must say for one row of the pair (p1, p2): in Russian, its own messages and the
// verdict's text in the verdict column.
Expected ModelRow(int p1, int p2, const SheetRow& row, bool russian) {
    Expected want;
    const std::optional<std::string> read1 = ModelNumber(row.text1);
    const std::optional<std::string> read2 = ModelNumber(row.text2);
    if (!read1 || !read2) {
        const std::string& number = !read1 ? row.text1 : row.text2;
        want.message = russian ? "В числе \"" + number + "\" и запятая, и точка"
                               : "\"" + number + "\" has both a decimal comma and a decimal point";
        want.error = "row";
        return want;
    }
    want = FromReference(p1, p2, *read1, *read2, kRead, ',');
    // A conversion failure quotes the number as the sheet has it: the one read first of those
    // that fail, which the reference tells by the names it quotes.
    if (want.error == "convert" && want.message) {
        const bool first = *want.message == "\"" + *read1 + "\" is an invalid float";
        const bool second = *want.message == "\"" + *read2 + "\" is an invalid float";
        bool firstRead = first;
        if (first && second) {
            const Expected order = FromReference(p1, p2, "a", "b", kRead, ',');
            firstRead = order.message == "\"a\" is an invalid float";
        }
        if (first || second) {
            want.message = "\"" + (firstRead ? row.text1 : row.text2) + "\" is an invalid float";
        }
    }
    if (want.fateText && russian) want.fateCode = want.fateText;  // the verdict column's text
    return want;
}

// A field as a spreadsheet might write it: quoted where it must be, and now and then anyway.
void AppendField(std::string& sheet, const std::string& text, char delimiter, cases::Rng& rng) {
    const bool must =
        text.find_first_of(std::string{delimiter, '"', '\r', '\n'}) != std::string::npos;
    if (!must && rng() % 4 != 0) {
        sheet += text;
        return;
    }
    sheet += '"';
    for (const char c : text) {
        if (c == '"') sheet += '"';
        sheet += c;
    }
    sheet += '"';
}

// The results' separator replaced by the key's.
Expected InKeysSeparator(Expected want, char decimal) {
    if (want.results) {
        for (std::string& text : *want.results) {
            for (char& c : text) {
                if (c == ',') c = decimal;
            }
        }
    }
    return want;
}

// The results rounded to `digits` as a rounded key writes them: the reference's texts rounded for
// spreadsheets, and 0 where the exact formulas make a result 0 (the worked solution shows those
// as 0, and so does a key of fewer than fifteen digits); left open where the reference's angle is
// too large for that to be told.
Expected RoundedAsTheKeyWrites(Expected want, int p1, int p2, std::optional<int> digits) {
    if (!digits || !want.results || want.leftOpen) return want;
    const std::optional<std::array<bool, kQuantityCount>> zeros =
        ref::ExactZeros(p1, p2, *want.results, ',');
    if (!zeros) {
        want.leftOpen = true;
        return want;
    }
    for (std::size_t q = 0; q < kQuantityCount; ++q) {
        std::string& text = (*want.results)[q];
        text = (*zeros)[q] && *digits < kMaxSignificantDigits
                   ? "0"
                   : ref::RoundForSheets(text, ',', *digits);
    }
    return want;
}

// Runs one sheet for the pair (p1, p2) through the answer key, as CSV and as JSON Lines, with
// the program's texts and rounded to a number of digits.
void CompareSheet(int p1, int p2, const std::vector<SheetRow>& rows, const Dialect& dialect,
                  cases::Rng& rng, long& index, Differences& diff) {
    const char d = dialect.delimiter;
    const std::string name1(dialect.russian ? ColumnHeader(*QuantityAt(p1)) : Key(*QuantityAt(p1)));
    const std::string name2(dialect.russian ? ColumnHeader(*QuantityAt(p2)) : Key(*QuantityAt(p2)));
    // The columns in order: the two quantities and, where the dialect has it, the variant's.
    const int columns = dialect.variantColumn < 0 ? 2 : 3;
    const int v = dialect.variantColumn;
    const auto columnsOf = [&](const std::string& variant, const std::string& a,
                               const std::string& b) {
        std::vector<std::string> fields = {a, b};
        if (v >= 0) fields.insert(fields.begin() + v, variant);
        return fields;
    };
    // A UTF-8 mark where the header is all ASCII, so stray bytes of the numbers do not make it
    // Windows-1251.
    std::string sheet = (!dialect.russian && v < 0) ? "\xEF\xBB\xBF" : "";
    const std::vector<std::string> header = columnsOf("№ варианта", name1, name2);
    for (int c = 0; c < columns; ++c) {
        if (c > 0) sheet += d;
        AppendField(sheet, header[c], d, rng);
    }
    sheet += "\r\n";

    struct Answered {
        const SheetRow* row;
        std::string variant;
        Expected csv, json;  // JSON speaks English and keeps the codes
    };
    std::vector<Answered> answered;  // the rows that are not empty
    bool allComputed = true;
    // A row the reference leaves open (an angle beyond its exact sines) tells nothing of the
    // key's status: the program computes it or not.
    bool anyLeftOpen = false;
    long commas = 0, points = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SheetRow& row = rows[i];
        const std::string variant = v >= 0 ? std::to_string(i + 1) : "";
        const std::vector<std::string> fields = columnsOf(variant, row.text1, row.text2);
        for (int c = 0; c < columns; ++c) {
            if (c > 0) sheet += d;
            AppendField(sheet, fields[c], d, rng);
        }
        // The key learns its separator from the rows ended within the first 64 KiB.
        if (sheet.size() < 64 * 1024) {
            for (const std::string* text : {&row.text1, &row.text2}) {
                const char mark = ModelMark(*text);
                commas += mark == ',';
                points += mark == '.';
            }
        }
        sheet += (rng() % 2 == 0) ? "\n" : "\r\n";
        if (row.text1.empty() && row.text2.empty() && v < 0) continue;  // an empty row
        Expected csv = ModelRow(p1, p2, row, dialect.russian);
        Expected json = ModelRow(p1, p2, row, false);
        if (csv.leftOpen) {
            anyLeftOpen = true;
        } else if (!csv.results || csv.message) {
            allComputed = false;
        }
        answered.push_back({&row, variant, std::move(csv), std::move(json)});
    }
    const char decimal = commas != points                ? (commas > points ? ',' : '.')
                         : (dialect.russian || d == ';') ? ','
                                                         : '.';
    const std::string where = std::string("sheet ") + std::to_string(p1) + "," +
                              std::to_string(p2) + " delimited by " + Show(std::string(1, d)) +
                              (dialect.russian ? ", Russian: " : ": ");

    const int someDigits = kMinSignificantDigits + static_cast<int>(rng() % 14);
    for (const auto& [json, digits] : {std::pair<bool, std::optional<int>>{false, std::nullopt},
                                       {true, std::nullopt},
                                       {false, someDigits},
                                       {true, someDigits}}) {
        keys::KeyOptions options;
        options.json = json;
        options.digits = digits;
        const std::string rounding =
            digits ? " at " + std::to_string(*digits) + " digits" : std::string();
        keys::KeySummary summary;
        const std::string key = keys::AnswerKeyOf(sheet, options, &summary);
        const bool statusKnown = !anyLeftOpen || !allComputed;
        if ((statusKnown && summary.status != (allComputed ? 0 : 1)) ||
            summary.rows != static_cast<long>(answered.size())) {
            diff.Add(index, where + "status " + std::to_string(summary.status) + ", rows " +
                                std::to_string(summary.rows) + " of " +
                                std::to_string(answered.size()));
            continue;
        }
        if (json) {
            std::size_t start = 0;
            for (const Answered& row : answered) {
                const std::size_t end = key.find('\n', start);
                const std::string line = key.substr(start, end - start);
                start = end + 1;
                ++index;
                const Expected want =
                    InKeysSeparator(RoundedAsTheKeyWrites(row.json, p1, p2, digits), '.');
                if (want.leftOpen) continue;
                std::string dj = CompareJson(line, want);
                const nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
                if (!object.is_discarded() &&
                    object.value("given", nlohmann::json()) !=
                        nlohmann::json::array(
                            {AsJsonCarriesIt(row.row->text1), AsJsonCarriesIt(row.row->text2)})) {
                    dj += " given texts differ;";
                }
                if (!object.is_discarded() && v >= 0 &&
                    object.value("carried", nlohmann::json()) !=
                        nlohmann::json{{"№ варианта", row.variant}}) {
                    dj += " the variant's column differs;";
                }
                if (!dj.empty()) {
                    diff.Add(index, where +
                                        Describe(p1, p2, row.row->text1, row.row->text2, kRead) +
                                        rounding + dj);
                }
            }
            continue;
        }
        std::vector<keys::CsvRecord> records;
        keys::CsvReader reader(d);
        const auto keep = [&](const keys::CsvRecord& record) { records.push_back(record); };
        reader.Push(key, keep);
        reader.Finish(keep);
        const std::size_t width = static_cast<std::size_t>(columns) + 7;
        if (records.size() != answered.size() + 1) {
            diff.Add(index, where + std::to_string(records.size()) + " rows in the key");
            continue;
        }
        for (std::size_t r = 0; r < answered.size(); ++r) {
            const Answered& row = answered[r];
            const keys::CsvRecord& record = records[r + 1];
            ++index;
            if (record.fieldCount != width) {
                diff.Add(index, where + "a row of the answer key is not " + std::to_string(width) +
                                    " columns");
                continue;
            }
            const Expected want =
                InKeysSeparator(RoundedAsTheKeyWrites(row.csv, p1, p2, digits), decimal);
            if (want.leftOpen) continue;
            std::string dc;
            if (std::vector<std::string>(record.fields.begin(), record.fields.begin() + columns) !=
                columnsOf(row.variant, row.row->text1, row.row->text2)) {
                dc += " the sheet's columns differ;";
            }
            dc += CompareColumns(
                std::vector<std::string>(record.fields.begin() + columns, record.fields.end()),
                want);
            if (!dc.empty()) {
                diff.Add(index, where + Describe(p1, p2, row.row->text1, row.row->text2, kRead) +
                                    rounding + dc);
            }
        }
    }
}

TEST(DifferentialMachineFormats, AnswerKeysInEveryDialect) {
    const std::uint64_t seed = SeedFor("DifferentialMachineFormats.AnswerKeysInEveryDialect");
    cases::Rng rng(seed);
    Differences diff(seed);
    long index = 0;
    for (const Dialect& dialect : kDialects) {
        // The cases of each pair of quantities make one sheet.
        std::map<std::pair<int, int>, std::vector<SheetRow>> sheets;
        for (long i = 0; i < Size().solves / 2; ++i) {
            cases::SolveInput in =
                (i % 2 == 0) ? cases::SolverCase(rng) : cases::PastedSolverCase(rng);
            if (in.p1 < 0 || in.p1 >= kQuantityCount || in.p2 < 0 || in.p2 >= kQuantityCount) {
                in.p1 = static_cast<int>(rng() % kQuantityCount);
                in.p2 = static_cast<int>(rng() % kQuantityCount);
            }
            if (i % 2 == 0) {  // typed: now and then with the point, now and then grouped
                in.text1 = AsInASheet(in.text1, rng);
                in.text2 = AsInASheet(in.text2, rng);
            }
            sheets[{in.p1, in.p2}].push_back({in.text1, in.text2});
        }
        for (const auto& [pair, rows] : sheets) {
            CompareSheet(pair.first, pair.second, rows, dialect, rng, index, diff);
        }
    }
    EXPECT_EQ(diff.Count(), 0) << diff.Report();
}

}  // namespace
}  // namespace zenovar::differential
