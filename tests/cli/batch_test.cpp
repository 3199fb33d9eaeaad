// SPDX-License-Identifier: MIT
// Answer keys in the process: the dialect found from the header, every row in its place, the
// status, and reading that keeps pace with writing.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>

#include "cli/batch.h"
#include "trickle_source.h"

namespace zenovar::cli {
namespace {

struct BatchCase {
    const char* name;
    std::string sheet;
    std::string out;
    int status;
    BatchOptions options = {};
};

void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

class Batch : public testing::TestWithParam<BatchCase> {};

TEST_P(Batch, AnswerKey) {
    for (const std::size_t step : {std::size_t{1} << 20, std::size_t{1}, std::size_t{7}}) {
        TrickleSource source(GetParam().sheet, step);
        StringSink sink;
        const BatchResult result = RunBatch(source, sink, GetParam().options);
        EXPECT_EQ(sink.text(), GetParam().out) << "read " << step << " at a time";
        EXPECT_EQ(result.status, GetParam().status);
        EXPECT_EQ(result.error, "");
    }
}

const std::string kHeader = "v0;angle;time;range;height;verdict;message";

BatchOptions Json() {
    BatchOptions options;
    options.format = Format::Json;
    return options;
}

BatchOptions Decimal(char c) {
    BatchOptions options;
    options.decimalSeparator = c;
    return options;
}

BatchOptions RowsUpTo(std::size_t bytes) {
    BatchOptions options;
    options.maxRowBytes = bytes;
    return options;
}

INSTANTIATE_TEST_SUITE_P(
    Dialects, Batch,
    testing::Values(
        BatchCase{"semicolon_reads_decimal_commas", "v0;time\n20;2\n9,8;2\n",
                  "v0;time;" + kHeader +
                      "\n"
                      "20;2;20;29,3405815758623;2;34,868897315516;4,9;falls;\n"
                      "9,8;2;9,8;90,0000000025724;2;0;4,9;falls;\n",
                  0},
        BatchCase{"comma_reads_decimal_points", "v0,time\n9.8,2\n\"9,8\",2\n",
                  "v0,time,v0,angle,time,range,height,verdict,message\n"
                  "9.8,2,9.8,90.0000000025724,2,0,4.9,falls,\n"
                  "\"9,8\",2,,,,,,,\"\"\"9,8\"\" is an invalid float\"\n",
                  1},
        BatchCase{"tab_reads_decimal_points", "angle\trange\n45\t20000000\n",
                  "angle\trange\tv0\tangle\ttime\trange\theight\tverdict\tmessage\n"
                  "45\t20000000\t14000\t45\t2020.30508905907\t20000000\t4999999.99977552\t"
                  "sun-satellite\t\n",
                  0},
        BatchCase{"decimal_separator_option", "v0;time\n9.8;2\n9,8;2\n",
                  "v0;time;" + kHeader +
                      "\n"
                      "9.8;2;9.8;90.0000000025724;2;0;4.9;falls;\n"
                      "9,8;2;;;;;;;\"\"\"9,8\"\" is an invalid float\"\n",
                  1, Decimal('.')},
        // Thousands are never accepted; blanks and tabs around a number are ignored.
        BatchCase{"thousands_and_blanks", "v0;time\n 20\t; 2 \n1 000;2\n1.000;2\n",
                  "v0;time;" + kHeader +
                      "\n"
                      " 20\t; 2 ;20;29,3405815758623;2;34,868897315516;4,9;falls;\n"
                      "1 000;2;;;;;;;\"\"\"1 000\"\" is an invalid float\"\n"
                      "1.000;2;;;;;;;\"\"\"1.000\"\" is an invalid float\"\n",
                  1},
        BatchCase{"byte_order_mark_and_crlf_kept", "\xEF\xBB\xBFv0;angle\r\n20;30\r\n",
                  "\xEF\xBB\xBFv0;angle;" + kHeader +
                      "\r\n"
                      "20;30;20;30;2,04081632647771;35,3479756640601;5,10204081606203;falls;\r\n",
                  0},
        BatchCase{"lone_cr_line_ends", "v0;angle\r20;30\r10;45",
                  "v0;angle;" + kHeader +
                      "\r\n"
                      "20;30;20;30;2,04081632647771;35,3479756640601;5,10204081606203;falls;\r\n"
                      "10;45;10;45;1,44307506361362;10,2040816326531;2,55102040804873;falls;\r\n",
                  0},
        BatchCase{"json_lines", "\xEF\xBB\xBFv0;angle\r\n20;30,5\r\n;\r\nx;1\r\n",
                  R"({"given":["20","30,5"],"v0":"20","angle":"30.5","time":"2.07158515488814",)"
                  R"("range":"35.6987635561079","height":"5.25704469109233",)"
                  R"("verdict":{"code":"falls","text":"Тело упадет  на Землю"},)"
                  R"("message":null,"error":null})"
                  "\n"
                  R"({"given":["x","1"],"v0":null,"angle":null,"time":null,"range":null,)"
                  R"("height":null,"verdict":null,"message":"\"x\" is an invalid float",)"
                  R"("error":"convert"})"
                  "\n",
                  1, Json()}),
    [](const testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Headers, Batch,
    testing::Values(
        BatchCase{"list_texts_as_names_kept_as_written",
                  "начальной скорости (м/с);Угла броска (градусы)\n20;30\n",
                  "начальной скорости (м/с);Угла броска (градусы);" + kHeader +
                      "\n"
                      "20;30;20;30;2,04081632647771;35,3479756640601;5,10204081606203;falls;\n",
                  0},
        BatchCase{"capital_list_texts_of_every_quantity",
                  "Времени полета (сек);Максимальной высоты полета (м)\n2;5\n"
                  "",
                  "Времени полета (сек);Максимальной высоты полета (м);" + kHeader +
                      "\n"
                      "2;5;;;;;;;Невозможно вычислить\n",
                  1},
        BatchCase{"keys_in_any_case_with_blanks_quoted", "\" V0 \";\"RANGE\"\n20;30\n",
                  " V0 ;RANGE;" + kHeader +
                      "\n"
                      "20;30;20;23,6536080532072;1,63757649016857;30;3,28502953241219;falls;\n",
                  0},
        BatchCase{"second_plays_the_second_list", "angle;v0\n30;20\n",
                  "angle;v0;" + kHeader +
                      "\n"
                      "30;20;20;30;2,04081632647771;35,3479756640601;5,10204081606203;falls;\n",
                  0},
        BatchCase{"same_quantity_twice", "v0;v0\n1;2\n",
                  "v0;v0;" + kHeader + "\n1;2;;;;;;;Невозможно вычислить\n", 1},
        BatchCase{"empty_lines_before_the_header", "\n\r\nv0;angle\n", "v0;angle;" + kHeader + "\n",
                  0}),
    [](const testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Rows, Batch,
    testing::Values(
        BatchCase{"quoted_fields", "v0;angle\n\"20\";\"3\"\"0\"\n\"1;5\";\"2\n0\"\n",
                  "v0;angle;" + kHeader +
                      "\n"
                      "20;\"3\"\"0\";;;;;;;\"\"\"3\"\"0\"\" is an invalid float\"\n"
                      "\"1;5\";\"2\n0\";;;;;;;\"\"\"1;5\"\" is an invalid float\"\n",
                  1},
        BatchCase{"wrong_number_of_fields_keeps_its_place", "v0;angle\n20\n20;30;40\n10;45\n",
                  "v0;angle;" + kHeader +
                      "\n"
                      "20;;;;;;;;the row has 1 field where the header has 2\n"
                      "20;30;;;;;;;the row has 3 fields where the header has 2\n"
                      "10;45;10;45;1,44307506361362;10,2040816326531;2,55102040804873;falls;\n",
                  1},
        BatchCase{"empty_rows_are_skipped", "v0;angle\n\n20;30\n;\n\"\";\"\"\n;;;\n\n10;45",
                  "v0;angle;" + kHeader +
                      "\n"
                      "20;30;20;30;2,04081632647771;35,3479756640601;5,10204081606203;falls;\n"
                      "10;45;10;45;1,44307506361362;10,2040816326531;2,55102040804873;falls;\n",
                  0},
        BatchCase{"one_empty_field_is_the_windows_message", "v0;angle\n20;\n",
                  "v0;angle;" + kHeader + "\n20;;;;;;;;Введите данные\n", 1},
        BatchCase{
            "quote_left_open", "v0;angle\n20;\"30\n",
            "v0;angle;" + kHeader +
                "\n"
                "20;\"30\n\";;;;;;;a quoted field is not closed before the end of the input\n",
            1},
        BatchCase{"row_too_long", "v0;angle\n123456789;123456\n20;30\n",
                  "v0;angle;" + kHeader +
                      "\n"
                      ";;;;;;;;the row is longer than 15 bytes\n"
                      "20;30;20;30;2,04081632647771;35,3479756640601;5,10204081606203;falls;\n",
                  1, RowsUpTo(15)},
        // The reader stops at a NUL: the text before it is the number; the row keeps it.
        BatchCase{"nul_in_a_field", std::string("v0;angle\n20\0x;30\n", 17),
                  "v0;angle;" + kHeader + "\n" + std::string("20\0x", 4) +
                      ";30;20;30;2,04081632647771;35,3479756640601;5,10204081606203;falls;\n",
                  0},
        BatchCase{"failures_keep_their_place", "v0;time\n0;2\n10;3\n1e2500;1\nNan;1\n20;2\n",
                  "v0;time;" + kHeader +
                      "\n"
                      "0;2;;;;;;;Division by zero\n"
                      "10;3;;;;;;;Invalid floating point operation\n"
                      "1e2500;1;;;;;;;Floating point overflow\n"
                      "Nan;1;Nan;Nan;1;Nan;Nan;;Invalid floating point operation\n"
                      "20;2;20;29,3405815758623;2;34,868897315516;4,9;falls;\n",
                  1}),
    [](const testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

struct TroubleCase {
    const char* name;
    std::string sheet;
    std::string error;
    BatchOptions options = {};
};

void PrintTo(const TroubleCase& c, std::ostream* os) { *os << c.name; }

class BatchTrouble : public testing::TestWithParam<TroubleCase> {};

TEST_P(BatchTrouble, StatusTwoWithoutOutput) {
    StringSource source(GetParam().sheet);
    StringSink sink;
    const BatchResult result = RunBatch(source, sink, GetParam().options);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_EQ(sink.text(), "");
}

const std::string kMustName =
    "standard input: the first row must name two of v0, angle, time, range, height (or the "
    "lists' texts), separated by ';', ',' or a tab; it is ";
const std::string kEmpty =
    "standard input is empty: the first row must name two of v0, angle, time, range, height (or "
    "the lists' texts)";

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchTrouble,
    testing::Values(
        TroubleCase{"nothing", "", kEmpty},
        TroubleCase{"only_a_byte_order_mark_and_empty_lines", "\xEF\xBB\xBF\n\r\n", kEmpty},
        TroubleCase{"one_name", "v0\n20\n", kMustName + "'v0'"},
        TroubleCase{"three_names", "v0;angle;time\n", kMustName + "'v0;angle;time'"},
        TroubleCase{"unknown_name", "v0,speed\n", kMustName + "'v0,speed'"},
        TroubleCase{"mixed_delimiters", "v0;angle,time\n", kMustName + "'v0;angle,time'"},
        TroubleCase{"list_text_with_another_case", "НАЧАЛЬНОЙ СКОРОСТИ (М/С);v0\n",
                    kMustName + "'НАЧАЛЬНОЙ СКОРОСТИ (М/С);v0'"},
        TroubleCase{"header_shown_on_one_line_and_cut",
                    std::string("\x01v0;") + std::string(100, 'a') + "\n",
                    kMustName + "'\\x01v0;" + std::string(76, 'a') + "...'"},
        TroubleCase{"header_too_long", std::string(40, 'v') + "\n",
                    "standard input: the first row is longer than 16 bytes", RowsUpTo(16)}),
    [](const testing::TestParamInfo<TroubleCase>& info) { return std::string(info.param.name); });

// A source that fails after its text.
class FailingSource : public StringSource {
public:
    using StringSource::StringSource;
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t n = StringSource::Read(buffer, size);
        if (n == 0) failed_ = true;
        return n;
    }
    std::string error() const override { return failed_ ? "cannot read sheet: I/O error" : ""; }

private:
    bool failed_ = false;
};

// A sink that fails once it has taken `room` bytes.
class FullSink : public ByteSink {
public:
    explicit FullSink(std::size_t room) : room_(room) {}
    void Append(std::string_view bytes) override {
        taken_ += bytes.size();
        ++appends_;
    }
    std::string error() const override { return taken_ > room_ ? "cannot write out: full" : ""; }
    int appends() const { return appends_; }

private:
    std::size_t room_;
    std::size_t taken_ = 0;
    int appends_ = 0;
};

TEST(BatchTroubleMidway, ReadErrorAfterSomeRowsKeepsThem) {
    FailingSource source("v0;angle\n20;30\n");
    StringSink sink;
    const BatchResult result = RunBatch(source, sink, {});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.error, "cannot read sheet: I/O error");
    EXPECT_EQ(result.rows, 1);
    EXPECT_EQ(std::count(sink.text().begin(), sink.text().end(), '\n'), 2);
}

TEST(BatchTroubleMidway, WriteErrorStopsTheBatch) {
    std::string sheet = "v0;angle\n";
    for (int i = 0; i < 1000; ++i) sheet += "20;30\n";
    StringSource source(sheet);
    FullSink sink(500);
    const BatchResult result = RunBatch(source, sink, {});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.error, "cannot write out: full");
    EXPECT_LT(sink.appends(), 20);
}

// Generates a sheet of `rows` rows on demand and remembers how far it has been read.
class GeneratedSheet : public ByteSource {
public:
    explicit GeneratedSheet(long rows) : rows_(rows) { pending_ = "v0;angle\n"; }
    std::size_t Read(char* buffer, std::size_t size) override {
        while (pending_.size() < size && made_ < rows_) {
            pending_ += std::to_string(10 + made_ % 90) + ";" + std::to_string(made_ % 89) + "\n";
            ++made_;
        }
        const std::size_t n = std::min(size, pending_.size());
        std::memcpy(buffer, pending_.data(), n);
        pending_.erase(0, n);
        delivered_ += n;
        return n;
    }
    std::size_t delivered() const { return delivered_; }

private:
    long rows_;
    long made_ = 0;
    std::string pending_;
    std::size_t delivered_ = 0;
};

// Counts the rows written and checks, at each, that the reading is at most a block ahead.
class PaceSink : public ByteSink {
public:
    explicit PaceSink(const GeneratedSheet& sheet) : sheet_(sheet) {}
    void Append(std::string_view bytes) override {
        rows_ += std::count(bytes.begin(), bytes.end(), '\n');
        // Each row of this sheet is at most 6 bytes: the reader is never more than its 64 KiB
        // block (and the header) ahead of the writer.
        maxLead_ = std::max(maxLead_, static_cast<long>(sheet_.delivered()) - 6 * rows_);
    }
    long rows() const { return rows_; }
    long maxLead() const { return maxLead_; }

private:
    const GeneratedSheet& sheet_;
    long rows_ = 0;
    long maxLead_ = 0;
};

TEST(BatchStreaming, WritesEachRowBeforeReadingFarAhead) {
    GeneratedSheet sheet(300000);
    PaceSink sink(sheet);
    const BatchResult result = RunBatch(sheet, sink, {});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.rows, 300000);
    EXPECT_EQ(sink.rows(), 300001);
    EXPECT_LE(sink.maxLead(), 64 * 1024 + 64);
}

}  // namespace
}  // namespace zenovar::cli
