// SPDX-License-Identifier: MIT
// Answer keys from any bytes: nothing crashes, every row of the sheet is accounted for (one
// output row for each row that is not empty, counted here independently of the reader), every
// output row has all its columns, JSON Lines are valid JSON line by line, and the key is the
// same however the sheet is cut into pieces.
//
// Input: bytes 0 and 1 the options, the rest the sheet (or its body, after a header made here):
//   byte 0: bit 0  JSON Lines instead of CSV      bit 1  make a header (else the bytes are all)
//           bits 2-3  its delimiter: ';', ',', tab bit 4  a byte-order mark before it (not in
//                                                         Windows-1251), "\r\n"
//           bit 5  the worked solution             bit 6  a decimal separator given ('.', with
//           bit 7  rows of at most 40 bytes               bit 7 ','), unless bit 6
//   byte 1: bits 0-1  the made header: v0 and angle as keys; in Russian with a «№» column
//                     before them; in Windows-1251 with a column between them; «α» and
//                     «Время полёта, с» with an empty last column
//           bit 2  --digits=3        bit 3  a group separator given ('.')
//           bits 4-7  the size of the pieces the sheet is pushed in: 1 + 13 × n bytes

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "keys/answer_key.h"
#include "keys/csv.h"

namespace {

using namespace zenovar::keys;

[[noreturn]] void Fail(const char* what, std::string_view sheet, const std::string& output) {
    std::fprintf(stderr, "%s\n  sheet:", what);
    for (const unsigned char c : sheet) std::fprintf(stderr, " %02X", c);
    std::fprintf(stderr, "\n  output:\n%s\n", output.c_str());
    std::abort();
}

// The rows of `body` that are not empty, by the rules of the sheet format: a quote at the start
// of a field opens quoting, a doubled quote inside stands for one, the next quote closes it; a
// line end ("\n", "\r\n", "\r") outside quoting ends a row; a row is empty when it has no data
// byte, no quoting left open at the end, and is not over `maxBytes` bytes.
long RowsOf(std::string_view body, char delimiter, std::size_t maxBytes) {
    long rows = 0;
    bool quoted = false, fieldStart = true, data = false, any = false;
    std::size_t bytes = 0;
    const auto endRow = [&] {
        if (data || bytes > maxBytes || quoted) ++rows;
        quoted = false;
        fieldStart = true;
        data = false;
        any = false;
        bytes = 0;
    };
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        any = true;
        if (quoted) {
            ++bytes;
            if (c != '"') {
                data = true;
            } else if (i + 1 < body.size() && body[i + 1] == '"') {
                data = true;
                ++bytes;
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n') ++i;
            endRow();
            continue;
        }
        ++bytes;
        if (c == delimiter) {
            fieldStart = true;
        } else if (c == '"' && fieldStart) {
            quoted = true;
            fieldStart = false;
        } else {
            data = true;
            fieldStart = false;
        }
    }
    if (any) endRow();
    return rows;
}

struct MadeHeader {
    std::string text;
    std::size_t columns;
    bool ascii;  // the encoding is then left to the rows
};

MadeHeader Header(int style, char d) {
    switch (style) {
        case 0:
            return {std::string("angle") + d + "v0", 2, true};
        case 1:
            return {
                std::string("№ варианта") + d + "\"Начальная скорость, м/с\"" + d + "\"Угол, °\"",
                3, false};
        case 2:  // Скорость;Фамилия;Угол in Windows-1251
            return {std::string("\xD1\xEA\xEE\xF0\xEE\xF1\xF2\xFC") + d +
                        "\xD4\xE0\xEC\xE8\xEB\xE8\xFF" + d + "\xD3\xE3\xEE\xEB",
                    3, false};
        default:
            return {std::string("α") + d + "\"Время полёта, с\"" + d, 3, false};
    }
}

std::string KeyInPieces(std::string_view sheet, const KeyOptions& options, std::size_t step,
                        KeySummary& summary) {
    AnswerKey key(options);
    std::string out;
    for (std::size_t at = 0; at < sheet.size(); at += step) key.Push(sheet.substr(at, step), out);
    key.Finish(out);
    summary = key.Summary();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t flags = data[0], more = data[1];
    const std::string_view body(reinterpret_cast<const char*>(data) + 2, size - 2);

    KeyOptions options;
    options.json = (flags & 1) != 0;
    options.solution = (flags & 0x20) != 0;
    if (flags & 0x40) options.decimalSeparator = (flags & 0x80) ? ',' : '.';
    if ((flags & 0xC0) == 0x80) options.maxRowBytes = 40;
    if (more & 0x04) options.digits = 3;
    if (more & 0x08) options.groupSeparator = '.';
    const std::size_t step = 1 + 13 * static_cast<std::size_t>(more >> 4);

    const bool makeHeader = (flags & 2) != 0;
    const char delimiter = ";,\t;"[(flags >> 2) & 3];
    const bool mark = (flags & 0x10) != 0;
    const MadeHeader made = Header(more & 3, delimiter);
    std::string sheet;
    if (makeHeader) {
        if (mark && (more & 3) != 2) sheet += "\xEF\xBB\xBF";  // none before Windows-1251
        sheet += made.text + (mark ? "\r\n" : "\n");
    }
    sheet += body;

    KeySummary summary;
    const std::string output = AnswerKeyOf(sheet, options, &summary);
    KeySummary pieces;
    if (KeyInPieces(sheet, options, step, pieces) != output || pieces.rows != summary.rows ||
        pieces.status != summary.status) {
        Fail("the key differs when the sheet comes in pieces", sheet, output);
    }

    if (summary.status == 2) {
        // A made header is refused only when longer than a row may be, or, all ASCII without a
        // byte-order mark, when the rows after it are in an encoding not read.
        const bool fits = made.text.size() <= options.maxRowBytes;
        if (makeHeader && fits && (!made.ascii || mark)) {
            Fail("a good header was refused", sheet, output);
        }
        if (makeHeader && fits && summary.error.kind != KeyError::Kind::Encoding) {
            Fail("a good header was refused", sheet, output);
        }
        if (!output.empty() || summary.error.kind == KeyError::Kind::None) {
            Fail("status 2 with output", sheet, output);
        }
        if (KeyErrorText(summary.error, "sheet", KeyLanguage::English).empty() ||
            KeyErrorText(summary.error, "лист", KeyLanguage::Russian).empty()) {
            Fail("no text for an error", sheet, output);
        }
        return 0;
    }
    if (summary.status != 0 && summary.status != 1) Fail("unknown status", sheet, output);
    if (summary.computed + summary.withMessages != summary.rows) {
        Fail("rows computed and with messages do not add up", sheet, output);
    }
    if (makeHeader && summary.rows != RowsOf(body, delimiter, options.maxRowBytes)) {
        Fail("rows lost or made up", sheet, output);
    }

    long rows = 0;
    if (options.json) {
        std::size_t start = 0;
        while (start < output.size()) {
            const std::size_t end = output.find('\n', start);
            if (end == std::string::npos) Fail("a JSON line without its end", sheet, output);
            if (!nlohmann::json::accept(output.substr(start, end - start))) {
                Fail("a line that is not JSON", sheet, output);
            }
            start = end + 1;
            ++rows;
        }
    } else {
        // Every row of the key at least as wide as its header: the sheet's columns and the
        // results (a row wider than the sheet's header keeps its extra fields after them).
        CsvReader reader(summary.dialect.layout.delimiter);
        std::size_t width = 0;
        long records = 0;
        const auto check = [&](const CsvRecord& record) {
            if (record.problem != CsvRecord::Problem::None) {
                Fail("an answer-key row that does not read back", sheet, output);
            }
            if (records == 0) width = record.fieldCount;
            if (record.fieldCount < width) Fail("a row without all its columns", sheet, output);
            ++records;
        };
        reader.Push(output, check);
        reader.Finish(check);
        const std::size_t results = options.solution ? 8 : 7;
        if (records == 0 || width < results + 2) Fail("no header in the answer key", sheet, output);
        if (makeHeader && width != made.columns + results) {
            Fail("the sheet's columns are not all carried", sheet, output);
        }
        rows = records - 1;
    }
    if (rows != summary.rows) Fail("output rows differ from the rows counted", sheet, output);
    return 0;
}
