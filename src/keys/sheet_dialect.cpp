// SPDX-License-Identifier: MIT
#include "keys/sheet_dialect.h"

#include <algorithm>
#include <array>

#include "keys/sheet_number.h"
#include "keys/windows_1251.h"

namespace zenovar::keys {

namespace {

using State = DialectFound::State;

KeyError ErrorOf(KeyError::Kind kind) {
    KeyError error;
    error.kind = kind;
    return error;
}

KeyError EncodingError(std::string encoding) {
    KeyError error = ErrorOf(KeyError::Kind::Encoding);
    error.encoding = std::move(encoding);
    return error;
}

KeyError TooLongError(std::size_t maxRowBytes) {
    KeyError error = ErrorOf(KeyError::Kind::FirstRowTooLong);
    error.maxRowBytes = maxRowBytes;
    return error;
}

DialectFound Refused(KeyError error) {
    DialectFound found;
    found.state = State::Refused;
    found.error = std::move(error);
    return found;
}

// The first row read with each delimiter of kDelimiters, and where each reading of it ends.
struct FirstRows {
    std::array<std::optional<CsvReader>, kDelimiters.size()> readers;
    std::array<const CsvRecord*, kDelimiters.size()> records{};
    std::array<std::size_t, kDelimiters.size()> ends{};
};

// The byte-order mark: true for UTF-8's; nullopt while `start` may still become one.
std::optional<bool> FindByteOrderMark(std::string_view start, bool whole) {
    if (!whole && start.size() < kUtf8ByteOrderMark.size() &&
        kUtf8ByteOrderMark.starts_with(start)) {
        return std::nullopt;
    }
    return start.starts_with(kUtf8ByteOrderMark);
}

// Where the first row starts: after the mark and any empty lines (start.size() when none yet).
std::size_t FindFirstRow(std::string_view start, bool byteOrderMark) {
    const std::size_t from = byteOrderMark ? kUtf8ByteOrderMark.size() : 0;
    return std::min(start.size(), start.find_first_not_of("\r\n", from));
}

// The first row as each delimiter reads it (a quoted field may run past the first line); false
// when a reading needs more of the sheet.
bool ReadFirstRows(std::string_view start, std::size_t rowStart, bool whole,
                   std::size_t maxRowBytes, FirstRows& rows) {
    for (std::size_t d = 0; d < kDelimiters.size(); ++d) {
        CsvReader& reader = rows.readers[d].emplace(kDelimiters[d], maxRowBytes);
        std::size_t at = rowStart;
        while (at < start.size() && !reader.Complete()) at += reader.Feed(start.substr(at));
        if (!reader.Complete() && whole) reader.FinishRecord();
        if (!reader.Complete()) {
            // A quoted field open past the limit: this delimiter does not read the first row.
            if (start.size() - rowStart <= maxRowBytes + kDialectSampleBytes) return false;
            continue;
        }
        if (reader.Record().endedByCr && at < start.size() && start[at] == '\n') ++at;
        rows.records[d] = &reader.Record();
        rows.ends[d] = at;
    }
    return true;
}

std::string LineEndOf(const CsvRecord& firstRow) { return firstRow.endedByCr ? "\r\n" : "\n"; }

// The other of the two decimal marks.
char OtherMark(char decimal) { return decimal == ',' ? '.' : ','; }

// The separator most numbers of the two quantity columns use in `rows` (a last row without its
// line end counts only when `rowsAreAll`); on a tie, the dialect's custom.
char SampledDecimalSeparator(std::string_view rows, bool rowsAreAll, const SheetDialect& dialect,
                             const DialectOptions& options) {
    const SheetLayout& layout = dialect.layout;
    NumberReading reading;
    reading.givenGroup = options.groupSeparator;
    long commas = 0, points = 0;
    std::string text;
    const auto count = [&](const CsvRecord& record) {
        if (record.problem != CsvRecord::Problem::None ||
            record.fieldCount != layout.headers.size()) {
            return;
        }
        for (const std::size_t column : layout.quantityColumns) {
            std::string_view field = record.fields[column];
            if (dialect.encoding == SheetEncoding::Windows1251) {
                text = Utf8From1251(field);
                field = text;
            }
            switch (DecimalMarkOf(field, reading)) {
                case DecimalMark::Comma:
                    ++commas;
                    break;
                case DecimalMark::Point:
                    ++points;
                    break;
                case DecimalMark::None:
                case DecimalMark::Both:
                    break;
            }
        }
    };
    CsvReader reader(layout.delimiter, options.maxRowBytes);
    reader.Push(rows, count);
    if (rowsAreAll) reader.Finish(count);
    if (commas != points) return commas > points ? ',' : '.';
    const bool russian = layout.language == KeyLanguage::Russian ||
                         dialect.encoding == SheetEncoding::Windows1251 || layout.delimiter == ';';
    return russian ? ',' : '.';
}

char FindDecimalSeparator(std::string_view rows, bool rowsAreAll, const SheetDialect& dialect,
                          const DialectOptions& options) {
    if (options.decimalSeparator) return *options.decimalSeparator;
    if (options.groupSeparator == ',' || options.groupSeparator == '.') {
        return OtherMark(*options.groupSeparator);
    }
    return SampledDecimalSeparator(rows, rowsAreAll, dialect, options);
}

}  // namespace

DialectFound FindDialect(std::string_view start, bool whole, const DialectOptions& options) {
    DialectFound found;
    SheetDialect& dialect = found.dialect;
    dialect.container = SheetContainer::Csv;
    if (HasUtf16Or32Mark(start)) return Refused(EncodingError("UTF-16"));
    const std::optional<bool> mark = FindByteOrderMark(start, whole);
    if (!mark) return found;
    dialect.byteOrderMark = *mark;

    const std::size_t rowStart = FindFirstRow(start, dialect.byteOrderMark);
    if (rowStart == start.size()) {
        if (!whole) return found;
        return Refused(ErrorOf(KeyError::Kind::Empty));
    }
    const std::size_t lineEnd = std::min(start.size(), start.find_first_of("\r\n", rowStart));
    if (lineEnd - rowStart > options.maxRowBytes) {
        return Refused(TooLongError(options.maxRowBytes));
    }
    if (lineEnd == start.size() && !whole) return found;
    FirstRows firstRows;
    if (!ReadFirstRows(start, rowStart, whole, options.maxRowBytes, firstRows)) return found;

    // The encoding and the decimal separator are learnt from the first 64 KiB exactly (or the
    // whole sheet when shorter), however the sheet came in pieces.
    const std::string_view window = start.substr(0, kDialectSampleBytes);
    const bool windowIsAll = whole && start.size() <= kDialectSampleBytes;
    if (!dialect.byteOrderMark) {
        const std::size_t rest = std::min(window.size(), lineEnd + 1);
        const EncodingFound encoding = FindEncoding(start.substr(rowStart, lineEnd - rowStart),
                                                    window.substr(rest), windowIsAll);
        if (encoding.encoding == SheetEncoding::Unsupported) {
            return Refused(EncodingError(encoding.unsupported));
        }
        dialect.encoding = encoding.encoding;
    }

    KeyError error;
    std::optional<SheetLayout> layout = FindLayout(firstRows.records, dialect.encoding, error);
    if (!layout) return Refused(std::move(error));
    dialect.layout = std::move(*layout);
    const std::size_t d = dialect.layout.delimiterIndex;
    dialect.lineEnd = LineEndOf(*firstRows.records[d]);
    found.rowsStart = firstRows.ends[d];
    dialect.decimalSeparator = FindDecimalSeparator(
        window.substr(std::min(window.size(), found.rowsStart)), windowIsAll, dialect, options);
    found.state = State::Found;
    return found;
}

}  // namespace zenovar::keys
