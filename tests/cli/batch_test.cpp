// SPDX-License-Identifier: MIT
// The command line's answer keys around the core: the sheet read in blocks from a byte source,
// the key written to a byte sink as it is made, and what a failed read or write does. The keys
// themselves are tested in tests/keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "cli/batch.h"
#include "trickle_source.h"

namespace zenovar::cli {
namespace {

TEST(CliBatch, TheKeyOfASheetReadInTrickles) {
    const std::string sheet = "\xEF\xBB\xBFv0;angle\r\n20;30\r\n10;x\r\n";
    for (const std::size_t step : {1, 7, 1 << 20}) {
        TrickleSource source(sheet, step);
        StringSink sink;
        const BatchResult result = RunBatch(source, sink, {});
        EXPECT_EQ(sink.text(),
                  "\xEF\xBB\xBFv0;angle;v0;angle;time;range;height;verdict;message\r\n"
                  "20;30;20;30;\"2,04081632647771\";\"35,3479756640601\";\"5,10204081606203\";"
                  "falls;\r\n"
                  "10;x;;;;;;;\"\"\"x\"\" is an invalid float\"\r\n");
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.rows, 2);
    }
}

TEST(CliBatch, NoKeyIsStatusTwoWithTheSheetsName) {
    StringSource source("Фамилия;Оценка\n");
    StringSink sink;
    BatchOptions options;
    options.inputName = "variants.csv";
    const BatchResult result = RunBatch(source, sink, options);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.error.substr(0, 78),
              "variants.csv: the first row must name exactly two quantities' columns; none of");
    EXPECT_EQ(sink.text(), "");
}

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

// Counts the rows written and checks, at each, how far the reading is ahead.
class PaceSink : public ByteSink {
public:
    explicit PaceSink(const GeneratedSheet& sheet) : sheet_(sheet) {}
    void Append(std::string_view bytes) override {
        rows_ += std::count(bytes.begin(), bytes.end(), '\n');
        // Each row of this sheet is at most 6 bytes: the reader is never more than its 64 KiB
        // block ahead of the key, and the key's 64 KiB block waiting to be written holds the
        // rows of less than another 64 KiB of the sheet.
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
    EXPECT_LE(sink.maxLead(), 2 * 64 * 1024);
}

}  // namespace
}  // namespace zenovar::cli
