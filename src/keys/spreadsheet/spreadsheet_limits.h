// SPDX-License-Identifier: MIT
#pragma once
// The bounds within which a spreadsheet file is read and a key is written, whatever the file
// holds: what may be decompressed, kept in memory and parsed. A file beyond one of them is
// refused with a message naming the bound (spreadsheet_error.h), never read partly.
//
// clang-format off
//   bound                                   value          why this value
//   entries in the archive                  10 000         a workbook holds a few dozen parts
//   bytes one part inflates to              2 GiB          a full sheet (1 048 576 rows of ten
//                                                          number cells) as Calc writes it is
//                                                          about 1.2 GiB; more is a bomb
//   bytes the parts read inflate to, all    4 GiB          the sheet and the parts around it
//   XML nesting                             256 elements   Calc and Excel nest under 20
//   memory of one XML parser                16 MiB         a tag of megabytes is no sheet's;
//                                                          expat 2.5 scans a tag again for every
//                                                          buffer it spans, so a long one costs
//                                                          the square of its length
//   shared strings: text kept               256 MiB        with their offsets, the one table
//   shared strings: how many                16 777 216     kept whole in memory
//   number formats and cell formats         1 048 576      Excel allows 65 000
//   merged ranges                           1 048 576
//   rows of a sheet                         1 048 576      what Calc and Excel hold
//   columns of a sheet                      16 384         (A to XFD)
//   text of one row                         1 MiB          as a CSV row (longer: the row's message)
//   a sheet kept whole from a stream        128 MiB        standard input, the page's pieces
// clang-format on

#include <cstddef>
#include <cstdint>

namespace zenovar::keys::spreadsheet {

inline constexpr std::uint64_t kMaxEntries = 10'000;
inline constexpr std::uint64_t kMaxPartBytes = std::uint64_t{2} << 30;
inline constexpr std::uint64_t kMaxInflatedBytes = std::uint64_t{4} << 30;
inline constexpr int kMaxXmlDepth = 256;
inline constexpr std::size_t kMaxParserMemory = std::size_t{16} << 20;
inline constexpr std::size_t kMaxSharedStringBytes = std::size_t{256} << 20;
inline constexpr std::size_t kMaxSharedStrings = std::size_t{1} << 24;
inline constexpr std::size_t kMaxFormats = std::size_t{1} << 20;
inline constexpr std::size_t kMaxMergedRanges = std::size_t{1} << 20;
inline constexpr long kMaxRows = 1'048'576;
inline constexpr long kMaxColumns = 16'384;
inline constexpr std::size_t kMaxRowTextBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxKeptBytes = std::size_t{128} << 20;

}  // namespace zenovar::keys::spreadsheet
