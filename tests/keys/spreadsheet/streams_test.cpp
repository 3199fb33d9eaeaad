// SPDX-License-Identifier: MIT
// Sheets that come as a stream: a spreadsheet file kept whole first, within its bound, and UTF-16
// text with a byte-order mark decoded piece by piece and written back.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "archive_maker.h"
#include "keys/spreadsheet/kept_whole.h"
#include "keys/spreadsheet/utf16_text.h"

namespace zenovar::keys::spreadsheet {
namespace {

using namespace std::string_literals;

// Splits `bytes` into a start that counts as already read, passed as a view, and the rest, read
// through a FILE*. It returns the rendered rows and leaves in `error` what opening or reading
// reported.
std::vector<std::string> ReadStream(const std::string& bytes, std::size_t startLength,
                                    SpreadsheetError& error) {
    // std::min keeps substr from throwing when `startLength` is at or past the end, as it is when
    // the whole file counts as the start.
    std::string rest = bytes.substr(std::min(startLength, bytes.size()));
    std::FILE* in = fmemopen(rest.data(), rest.size(), "rb");
    // With nothing left over, /dev/null stands in, so the stream ends at once and the reader has
    // only the start.
    if (rest.empty()) in = std::fopen("/dev/null", "rb");
    auto reader = OpenSpreadsheetStream(in, std::string_view(bytes).substr(0, startLength), error);
    // The stream is closed before any row is read, so the rows come from what
    // OpenSpreadsheetStream kept of it.
    std::fclose(in);
    std::vector<std::string> rows;
    // A failed open leaves `error` as it set it and gives no rows.
    if (!reader) return rows;
    for (SheetRow row; reader->Next(row);) rows.push_back(Render(row));
    // Next returning false means either the end or a failure, and only Error tells which.
    error = reader->Error();
    return rows;
}

TEST(KeptWhole, StandardInputReadsAsTheFile) {
    for (const char* name : {"traps.ods", "traps.xlsx"}) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadFile(FixturePath(name));
        const std::vector<std::string> whole = ReadRows(bytes);
        // Starts of 0, 4 and the whole size cover: nothing read before, the four-byte signature
        // read before, and everything read before with an empty rest.
        for (const std::size_t start : {std::size_t{0}, std::size_t{4}, bytes.size()}) {
            SpreadsheetError error;
            EXPECT_EQ(ReadStream(bytes, start, error), whole);
            EXPECT_FALSE(error);
        }
    }
    // An .xls given as a stream is not read, but the error still names the kind that was found.
    SpreadsheetError error;
    ReadStream(ReadFile(FixturePath("variants.xls")), 4, error);
    EXPECT_EQ(error.kind, SpreadsheetError::Kind::NotRead);
    EXPECT_EQ(error.found.kind, SheetKind::Xls);
}

TEST(KeptWhole, LongerThanItsBound) {
    // /dev/zero never ends, so only the reader's bound can stop it.
    std::FILE* zeros = std::fopen("/dev/zero", "rb");
    ASSERT_NE(zeros, nullptr);
    SpreadsheetError error;
    // The start is the zip signature, so the endless zeros are taken as a spreadsheet file to keep
    // whole.
    EXPECT_FALSE(OpenSpreadsheetStream(zeros, "PK\x03\x04", error));
    std::fclose(zeros);
    EXPECT_EQ(error.kind, SpreadsheetError::Kind::TooLong);
    EXPECT_EQ(SpreadsheetErrorText(error, "standard input", false),
              "standard input: a spreadsheet file is read whole, up to 128 MiB, and this one is "
              "longer");
}

// `piece` must be above zero, or the loop never ends. The last piece may be shorter, since substr
// clamps it, and Finish writes out whatever a piece left unfinished.
std::string Decode(const std::string& bytes, bool little, std::size_t piece) {
    Utf16Decoder decoder(little);
    std::string out;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        decoder.Push(std::string_view(bytes).substr(at, piece), out);
    }
    decoder.Finish(out);
    return out;
}

// Each case starts with the byte-order mark, which is dropped. For example, "\xFE\xFF\0v\x04!"
// read big-endian gives 0x0076 and 0x0421, "vС". The pair 0xD83D 0xDE00 makes U+1F600. A lone or
// cut-off surrogate, or an odd final byte, becomes U+FFFD, written as "\xEF\xBF\xBD".
TEST(Utf16Text, DecodedInAnyPieces) {
    const struct {
        const char* name;
        std::string bytes;
        bool little;
        std::string text;
    } cases[] = {
        {"excel_unicode_text",
         "\xFF\xFEv\0"
         "0\0\t\0!\x04\r\0\n\0"s,
         true, "v0\tС\r\n"},
        {"big_endian", "\xFE\xFF\0v\x04!"s, false, "vС"},
        {"no_mark_again", "\xFF\xFE\xFF\xFE"s, true, "\xEF\xBB\xBF"},  // only the first is dropped
        {"surrogates", "\xFF\xFE=\xD8\0\xDE"s, true, "😀"},
        {"lone_high", "\xFF\xFE=\xD8v\0"s, true, "\xEF\xBF\xBDv"},
        {"lone_low", "\xFF\xFE\0\xDEv\0"s, true, "\xEF\xBF\xBDv"},
        {"high_at_the_end", "\xFF\xFE=\xD8"s, true, "\xEF\xBF\xBD"},
        {"odd_byte_at_the_end", "\xFF\xFEv\0x"s, true, "v\xEF\xBF\xBD"},
        {"nul", "\xFF\xFE\0\0"s, true, "\0"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Pieces of 1 and 3 bytes split code units and surrogate pairs across Push calls, and 1000
        // pushes each case whole.
        for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
            EXPECT_EQ(Decode(c.bytes, c.little, piece), c.text) << piece;
        }
    }
}

TEST(Utf16Text, WrittenBack) {
    const std::string text = "№;Скорость, м/с\r\n1;12,5 😀\r\n";
    for (const bool little : {true, false}) {
        // The third argument writes the byte-order mark, which the next line checks.
        const std::string bytes = Utf16Encode(text, little, true);
        EXPECT_EQ(bytes.substr(0, 2), little ? "\xFF\xFE" : "\xFE\xFF");
        // A piece of 7 bytes is odd, so code units are cut across pushes in the round trip.
        EXPECT_EQ(Decode(bytes, little, 7), text);
    }
    // Without the mark, the invalid UTF-8 byte 0xFF is written as U+FFFD, little-endian
    // "\xFD\xFF".
    EXPECT_EQ(Utf16Encode("v\xFF", true, false), "v\0\xFD\xFF"s);
}

}  // namespace
}  // namespace zenovar::keys::spreadsheet
