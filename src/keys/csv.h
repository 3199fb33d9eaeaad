// SPDX-License-Identifier: MIT
#pragma once
// Comma-separated values as spreadsheets export them (RFC 4180, read leniently), read one record
// at a time from bytes pushed in pieces of any size: memory stays within one record however long
// the input, and a record may straddle any number of pieces.
//
// clang-format off
// Reading, with delimiter ';':
//   a;b\n                   -> ["a", "b"]
//   "a;b";"say ""hi"""\r\n  -> ["a;b", "say \"hi\""]   a quoted field may hold the delimiter,
//                                                      doubled quotes and line ends
//   "two\nlines";x          -> ["two\nlines", "x"]
//   5";x                    -> ["5\"", "x"]      a quote inside an unquoted field is an ordinary byte
//   "5"0;x                  -> ["50", "x"]       so are the bytes after a closing quote
//   \n  or  ;;              -> blank records (IsBlank): no byte, or only empty fields
//   "open;x<end>            -> ["open;x"], problem UnclosedQuote
// clang-format on
// Line ends: "\n", "\r\n" or a lone "\r", outside quotes; the last record needs none. NUL and
// any other byte are data. A record longer than the limit is read to its end (quotes still
// followed, so the next record starts where it should) and comes back with problem TooLong and
// no fields kept.
//
// Writing: a field is quoted when it holds the delimiter, any of the delimiters spreadsheets
// split at (',', ';', a tab), a quote, "\r" or "\n", its quotes doubled. The other delimiters
// are quoted too, so that a spreadsheet that opens the file splitting at every one of them
// (LibreOffice Calc's import as it comes) reads the same columns, and "12,5" as a number:
//   AppendCsvField(out, "say \"hi\"", ',') appends "\"say \"\"hi\"\"\""
//   AppendCsvField(out, "2,5", ';') appends "\"2,5\""
//   AppendCsvField(out, "2.5", ';') appends "2.5"
//   AppendCsvField(out, "a;b", '\t') appends "\"a;b\""

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zenovar::keys {

// A row of a sheet longer than this is not read: 1 MiB.
inline constexpr std::size_t kMaxRecordBytes = 1 << 20;

struct CsvRecord {
    enum class Problem { None, TooLong, UnclosedQuote };

    std::vector<std::string> fields;  // every field, none when TooLong
    std::size_t fieldCount = 0;       // all fields, kept or not
    Problem problem = Problem::None;
    bool anyData = false;    // some field is not empty
    bool endedByCr = false;  // the record ended with "\r" or "\r\n"

    bool IsBlank() const { return !anyData && problem == Problem::None; }
};

class CsvReader {
public:
    explicit CsvReader(char delimiter, std::size_t maxRecordBytes = kMaxRecordBytes)
        : delimiter_(delimiter), maxRecordBytes_(maxRecordBytes) {
        Begin();
    }

    // Reads `bytes`, the input's next piece, and calls `onRecord(const CsvRecord&)` for each
    // record it completes; the record's storage is reused after the call returns.
    template <class OnRecord>
    void Push(std::string_view bytes, OnRecord&& onRecord) {
        while (!bytes.empty()) {
            bytes.remove_prefix(Feed(bytes));
            if (complete_) {
                onRecord(static_cast<const CsvRecord&>(record_));
                Begin();
            }
        }
    }

    // The end of the input: calls `onRecord` for the record in progress, if there is one (input
    // after the last line end).
    template <class OnRecord>
    void Finish(OnRecord&& onRecord) {
        if (FinishRecord()) {
            onRecord(static_cast<const CsvRecord&>(record_));
            Begin();
        }
    }

    // The same one record at a time: Feed reads from the start of `bytes` (not empty) until a
    // record ends or the bytes do and returns the bytes it took; then Complete() tells whether
    // the record is there to look at, and Next() starts the next one. FinishRecord() ends the
    // input: true when a last record is then complete.
    std::size_t Feed(std::string_view bytes);
    bool FinishRecord();
    bool Complete() const { return complete_; }
    const CsvRecord& Record() const { return record_; }
    void Next() { Begin(); }

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteSeen };

    void Begin();
    void BeginField();
    void EndRecord();
    void Put(std::string_view data);

    char delimiter_;
    std::size_t maxRecordBytes_;
    CsvRecord record_;
    std::size_t usedFields_ = 0;  // fields of record_ in use (the vector keeps old strings)
    State state_ = State::FieldStart;
    std::size_t bytes_ = 0;
    bool started_ = false;
    bool complete_ = false;
    bool skipLineFeed_ = false;  // the last record ended with "\r": a "\n" next belongs to it
};

// Appends `field` to `out`, quoted where it must be.
void AppendCsvField(std::string& out, std::string_view field, char delimiter);

}  // namespace zenovar::keys
