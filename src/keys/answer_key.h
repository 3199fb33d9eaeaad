// SPDX-License-Identifier: MIT
#pragma once
// Answer keys: the compute command on every row of a sheet, the sheet pushed in pieces of any
// size and the key taken out as it is made. Memory stays within the first 64 KiB of the sheet
// (read before the first row is written, to learn its dialect) and then within one row.
//
//   AnswerKey key(options);
//   std::string out;
//   while (/* more bytes */) { key.Push(piece, out); /* write out */ out.clear(); }
//   key.Finish(out);                       // the rest of the key
//   key.Summary().status                   // 0, 1 or 2; .error says why for 2
// or, with a KeyWriter, the key handed over in blocks of about 64 KiB as it is made.
//
// The sheet is CSV as a spreadsheet saves it (csv.h), in UTF-8 with or without a byte-order
// mark or in Windows-1251; its dialect — byte-order mark, encoding, delimiter, columns, line end,
// decimal separator — is learnt from its first 64 KiB before any row is keyed (sheet_dialect.h).
// Empty lines before the first row are skipped. The first row names the columns; exactly two of
// them must be headers of quantities (sheet_layout.h, header_names.h): the first plays the first
// list.
//
// Numbers (sheet_number.h): with the decimal comma or point, each number its own, unless a
// separator is given; digit groups separated by a space, a no-break space or a narrow no-break
// space are read. The key writes its numbers with the dialect's decimal separator.
//
// The key, as CSV: the same dialect — encoding, byte-order mark, delimiter, the line end of the
// first row ("\r\n" after "\r\n" or a lone "\r", else "\n") — every column of the sheet as it is,
// then v0, angle, time, range, height, verdict, message (and solution): in Russian, with the
// fates' texts, when the key is (key_language.h). One row for each row of the sheet, in order;
// a row that only holds delimiters or nothing (a spreadsheet's empty row) gives none. The
// numbers are the program's texts, or rounded to `digits` significant digits when asked.
// As JSON Lines (always UTF-8): one object per row, "given" the row's two texts, "carried" the
// other columns by their headers (an empty or repeated header as "column N", counted from 1),
// numbers with '.', the fates' codes (json_record.h). With the solution: a last column or key
// "solution", the worked solution of each row that wrote results, its numbers written with the
// key's decimal separator (in Windows-1251 with the signs the code page lacks replaced).
//
// clang-format off
//   № варианта;Скорость, м/с;Угол, °   ->  № варианта;Скорость, м/с;Угол, °;Начальная скорость, м/с;…;Вывод;Сообщение
//   1;20;30                                1;20;30;20;30;2,04081632647771;35,3479756640601;5,10204081606203;Тело упадет  на Землю;
//   2;10;2x                                2;10;2x;;;;;;;"""2x"" is an invalid float"
//   3;5                                    3;5;;;;;;;;В строке 2 поля, а в заголовке 3
// clang-format on
//
// A row that fails keeps its place with its message and the key goes on: a wrong number of
// fields, a row over the limit, a quote left open at the end and a number with both marks
// (error "row" in JSON), as well as the compute command's messages and failures.
//
// Status: 0 when every row computed (results written, no message or failure), 1 when any did
// not, 2 when the sheet gives no key (Summary().error: empty, first row too long, an encoding
// not read, not exactly two quantity columns); then nothing at all is written.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "keys/csv.h"
#include "keys/key_error.h"
#include "keys/key_language.h"
#include "keys/machine_record.h"
#include "keys/sheet_dialect.h"
#include "keys/sheet_number.h"
#include "numtext/format_settings.h"
#include "solver/gravity.h"

namespace zenovar::keys {

struct KeyOptions {
    std::optional<char> decimalSeparator;  // numbers read and written with this one only
    std::optional<char> groupSeparator;    // also accepted between groups of three digits
    bool json = false;                     // JSON Lines instead of CSV
    bool solution = false;                 // the worked solution of each row
    std::optional<int> digits;             // significant digits of the key's numbers (2..15)
    Gravity gravity = kGravity98;          // the g every row is computed with
    // The key goes to a file of its own: a UTF-8 CSV key then starts with a byte-order mark
    // whatever the sheet's, so that spreadsheets read it as UTF-8.
    bool toFile = false;
    std::size_t maxRowBytes = kMaxRecordBytes;
};

struct KeySummary {
    int status = 0;
    KeyError error;         // status 2: why
    long rows = 0;          // rows written, the header not counted
    long computed = 0;      // of them, rows with results and no message
    long withMessages = 0;  // the others

    // What the sheet was found to be (once its first row is read).
    SheetDialect dialect;
};

// Where a key goes block by block.
class KeyWriter {
public:
    virtual ~KeyWriter() = default;
    virtual void Write(std::string_view bytes) = 0;
};

class AnswerKey {
public:
    // The key is handed to a KeyWriter in blocks of at least this many bytes (the last excepted).
    static constexpr std::size_t kBlock = 64 * 1024;

    explicit AnswerKey(KeyOptions options = {});

    // The sheet's next bytes; appends to `out`, or writes to `writer`, what of the key is ready.
    // Nothing happens after Finish or once the status is 2.
    void Push(std::string_view bytes, std::string& out);
    void Push(std::string_view bytes, KeyWriter& writer);
    // The end of the sheet: the rest of the key.
    void Finish(std::string& out);
    void Finish(KeyWriter& writer);

    const KeySummary& Summary() const { return summary_; }

private:
    enum class Stage { Sampling, Rows, Done };

    // Learns the dialect from the sample when enough of it is there (or `finished`); false while
    // more is needed.
    bool Decide(bool finished);
    void Fail(KeyError error);
    void WriteHeader();
    void Row(const CsvRecord& record);
    // The row's two numbers made ready for the compute, in the program's units; a message when
    // the sheet spoils them.
    std::optional<std::string> ReadNumbers(KeyLanguage language);
    void Compute(MachineRecord& machine);
    void WriteRow(const CsvRecord& record, MachineRecord& machine);
    // A field of the sheet as the key writes it (CSV: in the key's encoding; JSON: UTF-8).
    std::string_view KeyField(std::string_view field);
    void PushTo(std::string_view bytes, std::string& out, KeyWriter* writer);
    void FinishTo(std::string& out, KeyWriter* writer);

    // Where the key goes during a call: appended to `out_`, which goes to `writer_` (when there
    // is one) block by block.
    std::string* out_ = nullptr;
    KeyWriter* writer_ = nullptr;
    std::string block_;

    KeyOptions options_;
    KeySummary summary_;
    Stage stage_ = Stage::Sampling;
    std::string sample_;
    std::size_t nextLook_;

    NumberReading reading_;
    TFormatSettings settings_;
    std::optional<CsvReader> reader_;
    std::vector<std::string> carriedNames_;  // JSON: the headers of the other columns

    // The encoding the key is written in: the sheet's when known at its header, else UTF-8.
    SheetEncoding keyEncoding_ = SheetEncoding::Utf8;

    // Reused from row to row.
    std::array<std::string, 2> given_, read_, scaled_;
    std::string results_, field_;
};

// A word on the whole key, said once beside its rows' messages, or "" when there is none: the
// two columns of a sheet of flight times and maximum heights never give a throw, so every row is
// «Невозможно вычислить», and the word says why (h = g·t²/8 ties the two).
std::string KeyRemarkText(const KeySummary& summary, KeyLanguage language);

// The key of the whole `sheet` at once.
std::string AnswerKeyOf(std::string_view sheet, const KeyOptions& options,
                        KeySummary* summary = nullptr);

}  // namespace zenovar::keys
