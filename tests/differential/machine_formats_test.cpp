// SPDX-License-Identifier: MIT
// The command line's machine-readable outputs against the reference: the JSON and CSV of one
// compute and the answer keys of whole sheets, in every dialect. Every number must be the
// reference's text with "." (or the sheet's decimal separator), every verdict, message and
// failure the reference's, and every row of a sheet must come back in its place.
//
// JSON is read back with an independent parser (nlohmann/json), which also proves it valid.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cases.h"
#include "cli/batch.h"
#include "cli/csv.h"
#include "cli/json.h"
#include "cli/record.h"
#include "reference_solver.h"
#include "solver/quantity_names.h"
#include "solver/solve.h"
#include "support.h"

namespace zenovar::differential {
namespace {

namespace ref = zenovar::reference;
using cli::MachineRecord;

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
        cli::RecordOf(Solve(QuantityAt(in.p1), QuantityAt(in.p2), in.text1, in.text2,
                            TFormatSettings{sep.decimal, sep.thousand}),
                      '.');
    std::string json;
    cli::AppendJsonRecord(json, record);
    std::string diff = CompareJson(json, want);

    std::string csv;
    cli::AppendCsvHeader(csv, nullptr, false, ',', "\n");
    cli::AppendCsvRecord(csv, record, ',', "\n");
    cli::StringSource source(csv);
    cli::ByteReader input(source);
    cli::CsvReader reader(input, ',', 8);
    cli::CsvRecord header, row, end;
    if (!reader.Next(header) || !reader.Next(row) || reader.Next(end) || row.fieldCount != 7) {
        diff += " CSV is not a header and one row of 7: " + Show(csv);
    } else {
        diff += CompareColumns(row.fields, want);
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

// A sheet's dialect: its delimiter and the separators its numbers are read with by default.
struct Dialect {
    char delimiter;
    ref::Separators read;
};

constexpr Dialect kDialects[] = {{';', {',', '.'}}, {',', {'.', ','}}, {'\t', {'.', ','}}};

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

struct SheetRow {
    std::string text1, text2;
    Expected want;
};

// Runs one sheet for the pair (p1, p2) through the batch, as CSV and as JSON Lines.
void CompareSheet(int p1, int p2, const std::vector<SheetRow>& rows, const Dialect& dialect,
                  cases::Rng& rng, long& index, Differences& diff) {
    std::string sheet = std::string(kQuantityKeys[p1]) + dialect.delimiter +
                        std::string(kQuantityKeys[p2]) + "\r\n";
    std::vector<const SheetRow*> answered;  // the rows that are not empty
    bool allComputed = true;
    for (const SheetRow& row : rows) {
        AppendField(sheet, row.text1, dialect.delimiter, rng);
        sheet += dialect.delimiter;
        AppendField(sheet, row.text2, dialect.delimiter, rng);
        sheet += (rng() % 2 == 0) ? "\n" : "\r\n";
        if (row.text1.empty() && row.text2.empty()) continue;  // a spreadsheet's empty row
        answered.push_back(&row);
        if (!row.want.results || row.want.message) allComputed = false;
    }
    const std::string where = std::string("sheet ") + std::to_string(p1) + "," +
                              std::to_string(p2) + " delimited by " +
                              Show(std::string(1, dialect.delimiter)) + ": ";

    for (const cli::Format format : {cli::Format::Csv, cli::Format::Json}) {
        cli::StringSource source(sheet);
        cli::StringSink sink;
        cli::BatchOptions options;
        options.format = format;
        const cli::BatchResult result = cli::RunBatch(source, sink, options);
        if (result.status != (allComputed ? 0 : 1) ||
            result.rows != static_cast<long>(answered.size())) {
            diff.Add(index, where + "status " + std::to_string(result.status) + ", rows " +
                                std::to_string(result.rows) + " of " +
                                std::to_string(answered.size()) + " " + result.error);
            continue;
        }
        if (format == cli::Format::Json) {
            std::size_t start = 0;
            for (const SheetRow* row : answered) {
                const std::size_t end = sink.text().find('\n', start);
                const std::string line = sink.text().substr(start, end - start);
                start = end + 1;
                ++index;
                if (row->want.leftOpen) continue;
                Expected want = row->want;
                if (want.results) {  // the sheet's separator back to "."
                    for (std::string& text : *want.results) {
                        for (char& c : text) {
                            if (c == dialect.read.decimal) c = '.';
                        }
                    }
                }
                std::string d = CompareJson(line, want);
                const nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
                if (!object.is_discarded() &&
                    object.value("given", nlohmann::json()) !=
                        nlohmann::json::array(
                            {AsJsonCarriesIt(row->text1), AsJsonCarriesIt(row->text2)})) {
                    d += " given texts differ;";
                }
                if (!d.empty()) {
                    diff.Add(index,
                             where + Describe(p1, p2, row->text1, row->text2, dialect.read) + d);
                }
            }
            continue;
        }
        cli::StringSource output(sink.text());
        cli::ByteReader input(output);
        cli::CsvReader reader(input, dialect.delimiter, 10);
        cli::CsvRecord record;
        reader.Next(record);  // the header
        for (const SheetRow* row : answered) {
            ++index;
            if (!reader.Next(record) || record.fieldCount != 9) {
                diff.Add(index, where + "a row of the answer key is missing or not 9 columns");
                break;
            }
            if (row->want.leftOpen) continue;
            std::string d;
            if (record.fields[0] != row->text1 || record.fields[1] != row->text2) {
                d += " given texts differ;";
            }
            d += CompareColumns(
                std::vector<std::string>(record.fields.begin() + 2, record.fields.end()),
                row->want);
            if (!d.empty()) {
                diff.Add(index, where + Describe(p1, p2, row->text1, row->text2, dialect.read) + d);
            }
        }
        if (reader.Next(record)) diff.Add(index, where + "more rows than the sheet");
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
        for (long i = 0; i < Size().solves; ++i) {
            cases::SolveInput in =
                (i % 2 == 0) ? cases::SolverCase(rng) : cases::PastedSolverCase(rng);
            if (in.p1 < 0 || in.p1 >= kQuantityCount || in.p2 < 0 || in.p2 >= kQuantityCount) {
                in.p1 = static_cast<int>(rng() % kQuantityCount);
                in.p2 = static_cast<int>(rng() % kQuantityCount);
            }
            if (i % 2 == 0 && dialect.read.decimal == '.') {
                for (std::string* text : {&in.text1, &in.text2}) {  // typed with the decimal point
                    for (char& c : *text) {
                        if (c == ',') c = '.';
                    }
                }
            }
            sheets[{in.p1, in.p2}].push_back({in.text1, in.text2,
                                              FromReference(in.p1, in.p2, in.text1, in.text2,
                                                            dialect.read, dialect.read.decimal)});
        }
        for (const auto& [pair, rows] : sheets) {
            CompareSheet(pair.first, pair.second, rows, dialect, rng, index, diff);
        }
    }
    EXPECT_EQ(diff.Count(), 0) << diff.Report();
}

}  // namespace
}  // namespace zenovar::differential
