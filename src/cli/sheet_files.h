// SPDX-License-Identifier: MIT
#pragma once
// The kinds of file --batch takes, told by their first bytes (keys/spreadsheet/sheet_kind.h),
// never by their names:
//
// clang-format off
//   CSV text (UTF-8, Windows-1251)     read as it is
//   UTF-16 text with a byte-order mark  read as UTF-8 (Utf16Source); its key written back in
//                                       UTF-16 with the same mark (Utf16Sink)
//   .ods, .xlsx                         read as cells (keys/spreadsheet/spreadsheet_key.h); the key
//                                       as CSV on standard output, or in the format --output names
//   .xls, a protected workbook, a PDF,  refused with words that name it and say what to save it as
//   an image, an archive, …
// clang-format on

#include <string>
#include <string_view>

#include "cli/io.h"
#include "keys/spreadsheet/utf16_text.h"

namespace zenovar::cli {

// How much of a sheet is read to tell its kind.
inline constexpr std::size_t kKindSampleBytes = 4096;

// The bytes read first, then the rest of `rest`, as one source.
class PrefixedSource : public ByteSource {
public:
    PrefixedSource(std::string start, ByteSource& rest) : start_(std::move(start)), rest_(rest) {}
    std::size_t Read(char* buffer, std::size_t size) override;
    std::string error() const override { return rest_.error(); }

private:
    std::string start_;
    std::size_t taken_ = 0;
    ByteSource& rest_;
};

// UTF-16 text (its byte-order mark dropped) from `in`, read as UTF-8.
class Utf16Source : public ByteSource {
public:
    Utf16Source(ByteSource& in, bool littleEndian) : in_(in), decoder_(littleEndian) {}
    std::size_t Read(char* buffer, std::size_t size) override;
    std::string error() const override { return in_.error(); }

private:
    ByteSource& in_;
    keys::spreadsheet::Utf16Decoder decoder_;
    std::string ready_;
    std::size_t taken_ = 0;
    bool ended_ = false;
};

// UTF-8 appended as UTF-16 to `out`, after a byte-order mark; a character cut between two
// appends is kept until its end comes.
class Utf16Sink : public ByteSink {
public:
    Utf16Sink(ByteSink& out, bool littleEndian) : out_(out), little_(littleEndian) {}
    void Append(std::string_view bytes) override;
    bool Flush() override;
    std::string error() const override { return out_.error(); }

private:
    ByteSink& out_;
    bool little_;
    bool marked_ = false;
    std::string carry_;
};

}  // namespace zenovar::cli
