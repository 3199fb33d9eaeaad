// SPDX-License-Identifier: MIT
#pragma once
// Comma-separated values as spreadsheets export them (RFC 4180, read leniently), one record at
// a time from a stream: memory stays within one record however long the input.
//
// Reading, with delimiter ';':
//   a;b\n            -> ["a", "b"]
//   "a;b";"say ""hi"""\r\n  -> ["a;b", "say \"hi\""]    a quoted field may hold the delimiter,
//                                                       doubled quotes and line ends
//   "two\nlines";x   -> ["two\nlines", "x"]
//   5";x             -> ["5\"", "x"]      a quote inside an unquoted field is an ordinary byte
//   "5"0;x           -> ["50", "x"]       so are the bytes after a closing quote
//   \n  or  ;;       -> blank records (IsBlank): no byte, or only empty fields
//   "open;x<end>     -> ["open;x"], problem UnclosedQuote
// Line ends: "\n", "\r\n" or a lone "\r", outside quotes; the last record needs none. NUL and
// any other byte are data. A record longer than the limit is read to its end (quotes still
// followed, so the next record starts where it should) and comes back with problem TooLong and
// no fields kept.
//
// Writing: a field is quoted when it holds the delimiter, a quote, "\r" or "\n", its quotes
// doubled:
//   AppendCsvField(out, "say \"hi\"", ',') appends "\"say \"\"hi\"\"\""
//   AppendCsvField(out, "2,5", ';') appends "2,5"
//   AppendCsvField(out, "2,5", ',') appends "\"2,5\""
// A record is a row of the columns v0, angle, time, range, height, verdict (the fate's code) and
// message, after the two given texts in a batch and before the solution with --solution; what a
// record does not have is an empty field. With ',':
//   v0,angle,time,range,height,verdict,message
//   20,30,2.04081632647771,35.3479756640601,5.10204081606203,falls,
//   ,,,,,,"""2x"" is an invalid float"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/io.h"
#include "cli/record.h"

namespace zenovar::cli {

// A row of a sheet longer than this is not read: 1 MiB.
inline constexpr std::size_t kMaxRecordBytes = 1 << 20;

// Bytes taken from a ByteSource in blocks, one at a time.
class ByteReader {
public:
    static constexpr int kEnd = -1;

    static constexpr std::size_t kBlock = 64 * 1024;

    // Reads `block` bytes at a time.
    explicit ByteReader(ByteSource& source, std::size_t block = kBlock)
        : source_(source), buffer_(block == 0 ? 1 : block) {}
    int Get() {
        if (next_ == end_ && !Ensure(1)) return kEnd;
        return static_cast<unsigned char>(*next_++);
    }
    int Peek() {
        if (next_ == end_ && !Ensure(1)) return kEnd;
        return static_cast<unsigned char>(*next_);
    }
    // Skips `prefix` when the input goes on with it.
    bool Skip(std::string_view prefix);

private:
    // At least `count` unread bytes in the buffer; false when the input ends before.
    bool Ensure(std::size_t count);

    ByteSource& source_;
    std::vector<char> buffer_;
    const char* next_ = nullptr;
    const char* end_ = nullptr;
};

struct CsvRecord {
    enum class Problem { None, TooLong, UnclosedQuote };

    std::vector<std::string> fields;  // the first `keep` fields (see CsvReader)
    std::size_t fieldCount = 0;       // all fields, kept or not
    Problem problem = Problem::None;
    bool anyData = false;  // some field is not empty

    bool IsBlank() const { return !anyData && problem == Problem::None; }
};

class CsvReader {
public:
    // Keeps the first `keep` fields of each record and counts the others.
    CsvReader(ByteReader& input, char delimiter, std::size_t keep,
              std::size_t maxRecordBytes = kMaxRecordBytes)
        : input_(input), delimiter_(delimiter), keep_(keep), maxRecordBytes_(maxRecordBytes) {}

    // The next record; false at the end of the input (nothing left, not even a line end).
    bool Next(CsvRecord& record);

private:
    ByteReader& input_;
    char delimiter_;
    std::size_t keep_;
    std::size_t maxRecordBytes_;
};

// The first record of `line` read as above, keeping `keep` fields; an empty line is one empty
// field.
CsvRecord ReadCsvLine(std::string_view line, char delimiter, std::size_t keep);

// Appends `field` to `out`, quoted where it must be.
void AppendCsvField(std::string& out, std::string_view field, char delimiter);

// Appends the header row: the two given names when `givenNames` is not null, the seven columns,
// "solution" when `solution` is set; then `lineEnd`.
void AppendCsvHeader(std::string& out, const std::array<std::string, 2>* givenNames, bool solution,
                     char delimiter, std::string_view lineEnd);

// Appends `record` as one row (given texts when it has them, solution when it has one), then
// `lineEnd`.
void AppendCsvRecord(std::string& out, const MachineRecord& record, char delimiter,
                     std::string_view lineEnd);

}  // namespace zenovar::cli
