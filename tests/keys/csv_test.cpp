// SPDX-License-Identifier: MIT
// The sheet reader record by record from pieces of every size, the quoting of the writer, and
// the result columns of the machine-readable CSV.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "keys/csv.h"
#include "keys/machine_csv.h"

namespace zenovar::keys {
namespace {

// A record as the test writes it: the kept fields, all of them counted, the problem.
struct Rec {
    std::vector<std::string> fields;
    std::size_t count;
    CsvRecord::Problem problem = CsvRecord::Problem::None;
    bool blank = false;
    friend bool operator==(const Rec&, const Rec&) = default;
};

std::ostream& operator<<(std::ostream& os, const Rec& r) {
    os << "{";
    for (const std::string& f : r.fields) os << testing::PrintToString(f) << " ";
    return os << "count " << r.count << ", problem " << static_cast<int>(r.problem)
              << (r.blank ? ", blank" : "") << "}";
}

// Every record of `input` pushed `step` bytes at a time, keeping the first `keep` fields.
std::vector<Rec> ReadAll(std::string_view input, char delimiter, std::size_t keep,
                         std::size_t maxBytes, std::size_t step = 1 << 20) {
    CsvReader reader(delimiter, maxBytes);
    std::vector<Rec> records;
    const auto take = [&](const CsvRecord& record) {
        std::vector<std::string> kept(
            record.fields.begin(),
            record.fields.begin() + static_cast<long>(std::min(keep, record.fields.size())));
        records.push_back({kept, record.fieldCount, record.problem, record.IsBlank()});
    };
    for (std::size_t at = 0; at < input.size(); at += step) {
        reader.Push(input.substr(at, step), take);
    }
    reader.Finish(take);
    return records;
}

struct ReadCase {
    const char* name;
    std::string input;
    std::vector<Rec> records;  // read with ';', keeping 3 fields, rows up to 24 bytes
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class CsvRead : public testing::TestWithParam<ReadCase> {};

TEST_P(CsvRead, RecordsWholeAndInTrickles) {
    for (const std::size_t step :
         {std::size_t{1 << 20}, std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
        EXPECT_EQ(ReadAll(GetParam().input, ';', 3, 24, step), GetParam().records)
            << "read " << step << " at a time";
    }
}

using P = CsvRecord::Problem;

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvRead,
    testing::Values(
        ReadCase{"empty_input", "", {}},
        ReadCase{"plain", "a;b\nc;d\n", {{{"a", "b"}, 2}, {{"c", "d"}, 2}}},
        ReadCase{"no_line_end_at_the_end", "a;b", {{{"a", "b"}, 2}}},
        ReadCase{"crlf_and_lone_cr", "a\r\nb\rc\n", {{{"a"}, 1}, {{"b"}, 1}, {{"c"}, 1}}},
        ReadCase{"empty_fields", ";x;", {{{"", "x", ""}, 3}}},
        ReadCase{"more_fields_than_kept_are_counted", "1;2;3;4;5\n", {{{"1", "2", "3"}, 5}}},
        ReadCase{"quoted_delimiter_quote_and_line_ends",
                 "\"a;b\";\"c\"\"d\";\"e\r\nf\"\n",
                 {{{"a;b", "c\"d", "e\r\nf"}, 3}}},
        ReadCase{"quoted_empty_field", "\"\";x\n", {{{"", "x"}, 2}}},
        ReadCase{"quote_inside_an_unquoted_field_is_data", "5\";x\"y\n", {{{"5\"", "x\"y"}, 2}}},
        ReadCase{
            "bytes_after_a_closing_quote_are_data", "\"5\"0;\"a\"\"\"b\n", {{{"50", "a\"b"}, 2}}},
        ReadCase{"nul_and_high_bytes_are_data",
                 std::string("a\0b;\xff\n", 6),
                 {{{std::string("a\0b", 3), "\xff"}, 2}}},
        ReadCase{"blank_lines_and_rows_of_empty_fields",
                 "\n;\n\"\";\n\r\nx\n",
                 {{{""}, 1, P::None, true},
                  {{"", ""}, 2, P::None, true},
                  {{"", ""}, 2, P::None, true},
                  {{""}, 1, P::None, true},
                  {{"x"}, 1}}},
        ReadCase{"quote_left_open", "a;\"b\nc", {{{"a", "b\nc"}, 2, P::UnclosedQuote}}},
        ReadCase{"closed_quote_at_the_end", "a;\"b\"", {{{"a", "b"}, 2}}},
        // 24 bytes fit, 25 do not; the row after a long one is read from its own start, the
        // long one's quoted line end and delimiters included.
        ReadCase{"row_of_exactly_the_limit",
                 "0123456789abcdefghijkl;f\nx\n",
                 {{{"0123456789abcdefghijkl", "f"}, 2}, {{"x"}, 1}}},
        ReadCase{"row_over_the_limit",
                 "0123456789abcdefghijklm;f\n\"x;\ny;z;0123456789abcdef\";1\nlast\n",
                 {{{}, 2, P::TooLong}, {{}, 2, P::TooLong}, {{"last"}, 1}}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(CsvRead, OtherDelimiters) {
    EXPECT_EQ(ReadAll("a,\"b,c\"\tx\n", ',', 3, 100), (std::vector<Rec>{{{"a", "b,c\tx"}, 2}}));
    EXPECT_EQ(ReadAll("a,b\t\"c\td\"\n", '\t', 3, 100), (std::vector<Rec>{{{"a,b", "c\td"}, 2}}));
}

// The line end of each record, and a "\r\n" split between two pieces counted once.
TEST(CsvRead, LineEndsAcrossPieces) {
    for (const std::size_t step : {1, 2, 5}) {
        CsvReader reader(';');
        std::vector<bool> byCr;
        const auto take = [&](const CsvRecord& record) { byCr.push_back(record.endedByCr); };
        const std::string input = "a\r\nb\nc\rd";
        for (std::size_t at = 0; at < input.size(); at += step) {
            reader.Push(std::string_view(input).substr(at, step), take);
        }
        reader.Finish(take);
        EXPECT_EQ(byCr, (std::vector<bool>{true, false, true, false})) << "step " << step;
    }
}

// One record at a time, as the first row of a sheet is read with each delimiter.
TEST(CsvRead, FeedStopsAtTheEndOfARecord) {
    CsvReader reader(';');
    const std::string_view input = "\"a\nb\";c\r\nnext";
    const std::size_t taken = reader.Feed(input);
    ASSERT_TRUE(reader.Complete());
    EXPECT_EQ(taken, 8u);  // up to and with the "\r"
    EXPECT_EQ(reader.Record().fields, (std::vector<std::string>{"a\nb", "c"}));
    reader.Next();
    EXPECT_FALSE(reader.Complete());
    EXPECT_EQ(reader.Feed(input.substr(taken)), 5u);  // the "\n" belongs to the record before
    EXPECT_FALSE(reader.Complete());
    EXPECT_TRUE(reader.FinishRecord());
    EXPECT_EQ(reader.Record().fields, std::vector<std::string>{"next"});
}

TEST(CsvWrite, QuotesWhereASpreadsheetWouldSplit) {
    const struct {
        std::string field;
        char delimiter;
        std::string written;
    } cases[] = {
        // Any of the three delimiters spreadsheets split at, whatever the file's.
        {"2,5", ';', "\"2,5\""},
        {"2,5", ',', "\"2,5\""},
        {"2,5", '\t', "\"2,5\""},
        {"a;b", ';', "\"a;b\""},
        {"a;b", '\t', "\"a;b\""},
        {"a\tb", '\t', "\"a\tb\""},
        {"a\tb", ',', "\"a\tb\""},
        {"2.5", ';', "2.5"},
        {"8,8E-10", ';', "\"8,8E-10\""},
        {"say \"hi\"", ';', "\"say \"\"hi\"\"\""},
        {"two\nlines", ';', "\"two\nlines\""},
        {"cr\r", ';', "\"cr\r\""},
        {"", ';', ""},
        {" blank ", ';', " blank "},
        {std::string("nul\0", 4), ';', std::string("nul\0", 4)},
    };
    for (const auto& c : cases) {
        std::string out;
        AppendCsvField(out, c.field, c.delimiter);
        EXPECT_EQ(out, c.written) << testing::PrintToString(c.field);
        // And the reader gets the field back.
        const std::vector<Rec> back = ReadAll(out, c.delimiter, 1, 100);
        if (!c.field.empty()) {
            ASSERT_EQ(back.size(), 1u);
            EXPECT_EQ(back[0].fields, std::vector<std::string>{c.field});
        }
    }
}

TEST(MachineCsv, HeaderAndRecords) {
    std::string out;
    AppendCsvHeader(out, false, ';', "\r\n");
    AppendCsvHeader(out, true, ',', "\n");
    EXPECT_EQ(out,
              "v0;angle;time;range;height;verdict;message\r\n"
              "v0,angle,time,range,height,verdict,message,solution\n");

    MachineRecord computed;
    computed.hasResults = true;
    computed.results = {"20", "30", "2,5", "3", "4"};
    computed.fate = Fate::EarthSatellite;
    MachineRecord failed;
    failed.message = "\"1;5\" is an invalid float";
    failed.error = "convert";
    failed.hasSolution = true;
    out.clear();
    AppendCsvRecord(out, computed, ';', "\n");
    AppendCsvRecord(out, failed, ';', "\n");
    AppendCsvResults(out, computed, ';', true);
    EXPECT_EQ(out,
              "20;30;\"2,5\";3;4;earth-satellite;\n"
              ";;;;;;\"\"\"1;5\"\" is an invalid float\";\n"
              "20;30;\"2,5\";3;4;Тело станет спутником Земли;");
}

}  // namespace
}  // namespace zenovar::keys
