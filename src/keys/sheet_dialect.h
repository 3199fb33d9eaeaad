// SPDX-License-Identifier: MIT
#pragma once
// A sheet's dialect: how its bytes are read and how its key is written, learnt from the start of
// the sheet (its first 64 KiB, more when its first row is longer) before its first row is keyed.
// Each question has a function of its own, asked in this order:
//
//   container          what holds the rows: CSV text (the only kind read so far)
//   byte-order mark    a UTF-8 mark at the start; a UTF-16 or UTF-32 mark is refused
//   first row          where it starts: after the mark and any empty lines
//   encoding           UTF-8 or Windows-1251 from the first row, or the first line after it with
//                      a byte above 0x7F (sheet_encoding.h)
//   layout             the delimiter, the columns and the two quantity columns (sheet_layout.h)
//   line end           that of the first row: "\r\n" after "\r\n" or a lone "\r", else "\n"
//   decimal separator  the one given; else the other mark of a group separator "," or "."; else
//                      the one most numbers of the two quantity columns use in the first 64 KiB;
//                      with as many of each, or none (whole numbers only), the comma when the
//                      key is Russian, the sheet is in Windows-1251 or its delimiter is ';',
//                      and the point otherwise
//
// clang-format off
//   "\xEF\xBB\xBF№;Скорость, м/с;Угол, °\r\n1;12,5;30\r\n"
//       -> CSV, mark, UTF-8, ';', v0 in column 1, angle in 2, Russian, "\r\n", ','
//   "v0,angle\n20,30\n"   -> CSV, no mark, ASCII so far, ',', English, "\n", '.'
//   "v0;angle"            -> (more is needed, unless that is the whole sheet)
//   "\xFF\xFEv\x00"       -> refused: UTF-16
// clang-format on

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "keys/csv.h"
#include "keys/key_error.h"
#include "keys/sheet_encoding.h"
#include "keys/sheet_layout.h"

namespace zenovar::keys {

// What holds a sheet's rows.
enum class SheetContainer { Csv };

struct SheetDialect {
    SheetContainer container = SheetContainer::Csv;
    bool byteOrderMark = false;
    SheetEncoding encoding = SheetEncoding::Utf8;
    SheetLayout layout;  // delimiter, columns, quantity columns, language
    std::string lineEnd = "\n";
    char decimalSeparator = ',';
};

// What the caller fixes about a sheet's reading.
struct DialectOptions {
    std::optional<char> decimalSeparator;  // numbers read with this one only
    std::optional<char> groupSeparator;    // also accepted between groups of three digits
    std::size_t maxRowBytes = kMaxRecordBytes;
};

// How much of a sheet the dialect is learnt from.
inline constexpr std::size_t kDialectSampleBytes = 64 * 1024;

struct DialectFound {
    enum class State { NeedMore, Found, Refused };
    State state = State::NeedMore;
    SheetDialect dialect;       // Found
    KeyError error;             // Refused: why the sheet gives no key
    std::size_t rowsStart = 0;  // Found: where the row after the first one starts in `start`
};

// The dialect of a sheet from its first bytes `start`; `whole` when they are all of it.
// NeedMore while the first row (or a mark) is not complete in `start`, which may then grow.
DialectFound FindDialect(std::string_view start, bool whole, const DialectOptions& options);

}  // namespace zenovar::keys
