// SPDX-License-Identifier: MIT
// Answer keys from any bytes: nothing crashes, every row of the sheet is accounted for (one
// output row for each row that is not empty, counted here independently of the reader), every
// output row has all its columns, and JSON Lines are valid JSON line by line.
//
// Input: byte 0 the options, the rest the sheet (or its body, after a header made here):
//   bit 0  JSON Lines instead of CSV         bit 1  make a valid header (else the bytes are all)
//   bits 2-3  its delimiter: ';', ',', tab    bit 4  a byte-order mark before it, and "\r\n"
//   bit 5  --solution                         bit 6  --decimal-separator='.' (with bit 7: ',')
//   bit 7  rows of at most 40 bytes (over that: a row problem), unless bit 6

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/batch.h"
#include "cli/csv.h"
#include "cli/io.h"

namespace {

using namespace zenovar::cli;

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t flags = data[0];
    const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);

    BatchOptions options;
    options.format = (flags & 1) ? Format::Json : Format::Csv;
    options.solution = (flags & 0x20) != 0;
    if (flags & 0x40) options.decimalSeparator = (flags & 0x80) ? ',' : '.';
    if ((flags & 0xC0) == 0x80) options.maxRowBytes = 40;

    const bool makeHeader = (flags & 2) != 0;
    const char delimiter = ";,\t;"[(flags >> 2) & 3];
    std::string sheet;
    if (makeHeader) {
        if (flags & 0x10) sheet += "\xEF\xBB\xBF";
        sheet += std::string("angle") + delimiter + "v0" + ((flags & 0x10) ? "\r\n" : "\n");
    }
    sheet += body;

    StringSource source(sheet);
    StringSink sink;
    const BatchResult result = RunBatch(source, sink, options);
    const std::string& output = sink.text();

    if (result.status == 2) {
        if (makeHeader) Fail("a valid header was refused", sheet, result.error);
        if (!output.empty() || result.error.empty()) Fail("status 2 with output", sheet, output);
        return 0;
    }
    if (result.status != 0 && result.status != 1) Fail("unknown status", sheet, output);
    if (makeHeader && result.rows != RowsOf(body, delimiter, options.maxRowBytes)) {
        Fail("rows lost or made up", sheet, output);
    }

    long rows = 0;
    if (options.format == Format::Json) {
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
        // Read the answer key back with the delimiter its header row has after its two names.
        const std::size_t columns = options.solution ? 10 : 9;
        const std::string_view headerRow = std::string_view(output).substr(0, output.find('\n'));
        char outDelimiter = 0;
        for (const char d : {';', ',', '\t'}) {
            const std::string keys = std::string("v0") + d + "angle" + d + "time" + d + "range";
            if (headerRow.find(keys) != std::string_view::npos) outDelimiter = d;
        }
        if (outDelimiter == 0) Fail("no header in the answer key", sheet, output);
        StringSource back(output);
        ByteReader input(back);
        CsvReader reader(input, outDelimiter, 0);
        CsvRecord record;
        for (long k = 0; reader.Next(record); ++k) {
            if (record.fieldCount != columns || record.problem != CsvRecord::Problem::None) {
                Fail("an answer-key row without all its columns", sheet, output);
            }
            if (k > 0) ++rows;
        }
    }
    if (rows != result.rows) Fail("output rows differ from the rows counted", sheet, output);
    return 0;
}
