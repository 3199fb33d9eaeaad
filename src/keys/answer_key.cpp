// SPDX-License-Identifier: MIT
#include "keys/answer_key.h"

#include <algorithm>
#include <set>

#include "keys/json_record.h"
#include "keys/machine_csv.h"
#include "keys/utf8.h"
#include "keys/windows_1251.h"
#include "numtext/float_text.h"
#include "numtext/significant_digits.h"
#include "solver/pairs.h"
#include "solver/school_form.h"
#include "solver/solution_tables.h"
#include "solver/solve.h"
#include "solver/worked_solution.h"

namespace zenovar::keys {

namespace {

// The other of the two decimal marks: what the compute must refuse.
char OtherMark(char decimal) { return decimal == ',' ? '.' : ','; }

// The message of a conversion failure quotes the text as the sheet has it, not as it was made
// ready for the compute.
void QuoteSheetText(MachineRecord& machine, Quantity first, Quantity second,
                    const std::array<std::string, 2>& given,
                    const std::array<std::string, 2>& read) {
    // Works only on a conversion failure that has a message. The message is compared with the
    // invalid-float text of each number as read. When both match, because the two were read alike,
    // the one PairOutcome puts first is taken. The chosen number's message is rebuilt from its
    // text as the row wrote it.
    if (machine.error != FailureCode(FailureKind::Convert) || !machine.message) return;
    const bool firstFailed = *machine.message == InvalidFloatMessage(read[0]);
    const bool secondFailed = *machine.message == InvalidFloatMessage(read[1]);
    int failed = -1;
    if (firstFailed && secondFailed) {
        failed = PairOutcome(first, second).first == first ? 0 : 1;  // the one read first
    } else if (firstFailed || secondFailed) {
        failed = firstFailed ? 0 : 1;
    }
    if (failed >= 0) machine.message = InvalidFloatMessage(given[failed]);
}

// The names of the columns carried into a JSON key, each once: a column's header, or "column N"
// (counted from 1) for an empty one or one that repeats a header before it, with " (2)", " (3)", …
// added where a header of the sheet is that name already.
std::vector<std::string> CarriedNames(const SheetLayout& layout) {
    // A column is carried when it is neither quantity column.
    const auto carried = [&](std::size_t column) {
        return column != layout.quantityColumns[0] && column != layout.quantityColumns[1];
    };
    // `headers` holds every non-empty carried header, even ones further right, so a made-up
    // "column N" avoids them all; `used` holds names already given out.
    std::set<std::string> headers, used;
    for (std::size_t column = 0; column < layout.headerTexts.size(); ++column) {
        if (carried(column) && !layout.headerTexts[column].empty()) {
            headers.insert(layout.headerTexts[column]);
        }
    }
    std::vector<std::string> names;
    for (std::size_t column = 0; column < layout.headerTexts.size(); ++column) {
        if (!carried(column)) continue;
        std::string name = layout.headerTexts[column];
        // Example: carried headers "x", "", "x", "column 2" give "x", "column 2 (2)" (column 4
        // owns "column 2"), "column 3", and then "column 2".
        if (name.empty() || used.contains(name)) {
            const std::string base = "column " + std::to_string(column + 1);
            name = base;
            for (int n = 2; headers.contains(name) || used.contains(name); ++n) {
                name = base + " (" + std::to_string(n) + ")";
            }
        }
        used.insert(name);
        names.push_back(std::move(name));
    }
    return names;
}

// The encoding of a sheet that has been all ASCII so far, from the row that decides it.
SheetEncoding EncodingOfRow(const std::vector<std::string>& fields) {
    // One field that is neither ASCII nor valid UTF-8 decides Windows-1251 at once. Otherwise any
    // non-ASCII field makes the row UTF-8. An all-ASCII row leaves the sheet ASCII, for a later
    // row to decide.
    bool ascii = true;
    for (const std::string& field : fields) {
        if (IsAscii(field)) continue;
        ascii = false;
        if (!IsUtf8(field)) return SheetEncoding::Windows1251;
    }
    return ascii ? SheetEncoding::Ascii : SheetEncoding::Utf8;
}

// A number's text without the blanks around it: "1,2".
std::string TrimmedNumber(std::string_view text) {
    // Only the text before a NUL counts, as in the compute. Then every byte up to space (controls
    // and blanks) is cut from both ends.
    text = text.substr(0, text.find('\0'));
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

// The first look at the sample comes once kDialectSampleBytes have arrived.
AnswerKey::AnswerKey(KeyOptions options) : options_(options), nextLook_(kDialectSampleBytes) {}

// Status 2 ends all work: the stage becomes Done, so later pushes and Finish do nothing, and the
// sample is replaced by an empty string.
void AnswerKey::Fail(KeyError error) {
    summary_.status = 2;
    summary_.error = std::move(error);
    stage_ = Stage::Done;
    sample_ = std::string();
}

void AnswerKey::Push(std::string_view bytes, std::string& out) { PushTo(bytes, out, nullptr); }

// With a writer, the key gathers in `block_` across calls and leaves once it reaches kBlock.
// Without one, it goes straight into the caller's string.
void AnswerKey::Push(std::string_view bytes, KeyWriter& writer) { PushTo(bytes, block_, &writer); }

void AnswerKey::Finish(std::string& out) { FinishTo(out, nullptr); }

void AnswerKey::Finish(KeyWriter& writer) { FinishTo(block_, &writer); }

// `out_` and `writer_` point at this call's target only while the call runs, so Row and
// WriteHeader, reached from reader callbacks, know where to append.
void AnswerKey::PushTo(std::string_view bytes, std::string& out, KeyWriter* writer) {
    out_ = &out;
    writer_ = writer;
    switch (stage_) {
        case Stage::Sampling:
            sample_.append(bytes);
            // Decide is tried each time the sample has grown by kDialectSampleBytes since the last
            // try. A refusal also counts as decided, leaving the stage at Done.
            if (sample_.size() >= nextLook_ && !Decide(false)) {
                nextLook_ = sample_.size() + kDialectSampleBytes;
            }
            break;
        case Stage::Rows:
            reader_->Push(bytes, [&](const CsvRecord& record) { Row(record); });
            break;
        case Stage::Done:
            break;
    }
    // Row flushes its own output; this also catches what Decide wrote, the header included.
    if (writer_ != nullptr && out_->size() >= kBlock) {
        writer_->Write(*out_);
        out_->clear();
    }
    out_ = nullptr;
    writer_ = nullptr;
}

void AnswerKey::FinishTo(std::string& out, KeyWriter* writer) {
    out_ = &out;
    writer_ = writer;
    // A sheet that ended while still sampling is decided now, with FindDialect told that no more
    // bytes come.
    if (stage_ == Stage::Sampling) Decide(true);
    if (stage_ == Stage::Rows) {
        // The reader's last pending bytes are keyed before the stage closes.
        reader_->Finish([&](const CsvRecord& record) { Row(record); });
        stage_ = Stage::Done;
    }
    // The rest is written whatever its size, so the last block may be short.
    if (writer_ != nullptr && !out_->empty()) {
        writer_->Write(*out_);
        out_->clear();
    }
    out_ = nullptr;
    writer_ = nullptr;
}

// On Found, this fixes how numbers are read and written, the key's encoding, and either the header
// (CSV) or the carried names (JSON). It then replays the sample from the start of the rows through
// a new CsvReader, so no sampled byte is lost or keyed twice.
bool AnswerKey::Decide(bool finished) {
    const DialectFound found =
        FindDialect(sample_, finished,
                    {options_.decimalSeparator, options_.groupSeparator, options_.maxRowBytes});
    switch (found.state) {
        case DialectFound::State::NeedMore:
            return false;
        case DialectFound::State::Refused:
            Fail(found.error);
            return true;
        case DialectFound::State::Found:
            break;
    }
    summary_.dialect = found.dialect;
    const SheetDialect& dialect = summary_.dialect;
    const SheetLayout& layout = dialect.layout;

    // How numbers are read.
    reading_.givenDecimal = options_.decimalSeparator;
    reading_.givenGroup = options_.groupSeparator;
    reading_.decimal = dialect.decimalSeparator;
    // The compute reads with the dialect's decimal mark, and the other mark fills the second slot.
    settings_ = TFormatSettings{reading_.decimal, OtherMark(reading_.decimal)};

    // A sheet still ASCII here gets a UTF-8 key, since its header is written now. A later row
    // found to be Windows-1251 then has its fields converted by KeyField.
    keyEncoding_ = dialect.encoding == SheetEncoding::Windows1251 ? SheetEncoding::Windows1251
                                                                  : SheetEncoding::Utf8;
    if (options_.json) {
        carriedNames_ = CarriedNames(layout);
    } else {
        WriteHeader();
    }

    stage_ = Stage::Rows;
    reader_.emplace(layout.delimiter, options_.maxRowBytes);
    // The sample is moved out and `sample_` emptied before the replay, so the buffer is not held
    // while rows are keyed.
    const std::string sampled = std::move(sample_);
    sample_ = std::string();
    reader_->Push(std::string_view(sampled).substr(found.rowsStart),
                  [&](const CsvRecord& record) { Row(record); });
    return true;
}

// A UTF-8 byte-order mark leads when the sheet had one, or when a UTF-8 key goes to a file. Each
// sheet header is followed by a delimiter. The result names, in the layout's language, are built
// in UTF-8 and converted for a Windows-1251 key.
void AnswerKey::WriteHeader() {
    std::string& out = *out_;
    const SheetDialect& dialect = summary_.dialect;
    const SheetLayout& layout = dialect.layout;
    if (dialect.byteOrderMark || (options_.toFile && keyEncoding_ == SheetEncoding::Utf8)) {
        out += kUtf8ByteOrderMark;
    }
    for (const std::string& name : layout.headers) {
        AppendCsvField(out, name, layout.delimiter);
        out.push_back(layout.delimiter);
    }
    std::string names;
    AppendCsvResultNames(names, ResultColumnNamesIn(layout.language), options_.solution,
                         layout.delimiter);
    if (keyEncoding_ == SheetEncoding::Windows1251) {
        Append1251FromUtf8(out, names);
    } else {
        out += names;
    }
    out += dialect.lineEnd;
}

// Blank records give no row. The quantity texts are copied into `given_`, converted from
// Windows-1251 to UTF-8 when needed; a missing column leaves its text empty. The first problem
// found wins: too long, unclosed quote, wrong field count, then a number that will not read. Any
// of them is a row error and skips the compute.
void AnswerKey::Row(const CsvRecord& record) {
    if (record.IsBlank()) return;
    SheetDialect& dialect = summary_.dialect;
    const SheetLayout& layout = dialect.layout;
    // Each row may settle an ASCII sheet's encoding; once UTF-8 or Windows-1251 is found, it
    // stays.
    if (dialect.encoding == SheetEncoding::Ascii) dialect.encoding = EncodingOfRow(record.fields);
    // JSON messages are in English whatever the sheet's language.
    const KeyLanguage language = options_.json ? KeyLanguage::English : layout.language;
    const std::size_t columns = layout.headers.size();
    for (std::size_t i = 0; i < 2; ++i) {
        given_[i].clear();
        const std::size_t column = layout.quantityColumns[i];
        if (column < record.fields.size()) {
            if (dialect.encoding == SheetEncoding::Windows1251) {
                AppendUtf8From1251(given_[i], record.fields[column]);
            } else {
                given_[i] = record.fields[column];
            }
        }
    }

    MachineRecord machine;
    if (record.problem == CsvRecord::Problem::TooLong) {
        machine.message = RowTooLongText(options_.maxRowBytes, language);
    } else if (record.problem == CsvRecord::Problem::UnclosedQuote) {
        machine.message = UnclosedQuoteText(language);
    } else if (record.fieldCount != columns) {
        machine.message = FieldCountText(record.fieldCount, columns, language);
    } else {
        machine.message = ReadNumbers(language);
    }
    if (machine.message) {
        machine.error = kRowError;
    } else {
        Compute(machine);
    }
    machine.hasSolution = options_.solution;

    ++summary_.rows;
    if (machine.Computed()) {
        ++summary_.computed;
    } else {
        ++summary_.withMessages;
        // The status can only rise to 1 here: a failed key (status 2) keys no rows.
        summary_.status = 1;
    }
    WriteRow(record, machine);
    // Flushing after each row keeps the output held to about one block plus one row.
    if (writer_ != nullptr && out_->size() >= kBlock) {
        writer_->Write(*out_);
        out_->clear();
    }
}

// A text that fails to read returns BothMarksText for it, and the second number is not read. For a
// converted unit, the part before any NUL is scaled and the tail from the NUL is kept. On success
// `read_` holds the scaled text and `scaled_` the text as read, for example "1200" and "1,2" for
// 1,2 км. If scaling fails, `scaled_` stays empty.
std::optional<std::string> AnswerKey::ReadNumbers(KeyLanguage language) {
    const SheetLayout& layout = summary_.dialect.layout;
    for (std::size_t i = 0; i < 2; ++i) {
        if (!ReadSheetNumber(given_[i], reading_, read_[i])) {
            return BothMarksText(given_[i], language);
        }
        scaled_[i].clear();
        const HeaderUnit& unit = layout.units[i];
        if (unit.kind != HeaderUnit::Kind::Converted) continue;
        // The text up to a NUL is the number (the compute reads no further).
        const std::size_t nul = std::min(read_[i].size(), read_[i].find('\0'));
        std::string scaled;
        if (ScaledNumberText(std::string_view(read_[i]).substr(0, nul), reading_.decimal,
                             unit.scale, scaled)) {
            scaled_[i] = std::move(scaled);
            // Copies the tail from the NUL on, which is nothing when there is no NUL.
            scaled_[i].append(read_[i], nul);
            std::swap(read_[i], scaled_[i]);  // scaled_: the number as the sheet gave it
        }
    }
    return std::nullopt;
}

// The record is built from the plan's texts and its conversion message requoted. With `digits`,
// the result texts are remade from the Results values through AnswerValues and SheetText.
// Otherwise only the decimal mark is swapped when it differs.
void AnswerKey::Compute(MachineRecord& machine) {
    const SheetLayout& layout = summary_.dialect.layout;
    const Quantity first = layout.quantities[0], second = layout.quantities[1];
    // One compute gives the plan and, when asked, the worked solution.
    SolvedProblem solved = SolveAndExplain(first, second, read_[0], read_[1], settings_,
                                           options_.solution, options_.gravity);
    const std::vector<SolveAction>& plan = solved.plan;
    machine = RecordWithPlanTexts(plan);
    QuoteSheetText(machine, first, second, given_, read_);
    if (machine.hasResults) {
        // JSON numbers always use '.'; CSV uses the sheet's mark.
        const char decimal = options_.json ? '.' : reading_.decimal;
        if (options_.digits) {
            if (const SolveAction* results = FindAction(plan, SolveAction::Kind::Results)) {
                // What the worked solution shows: its zeros too.
                const std::array<Extended, kQuantityCount> values =
                    AnswerValues(first, second, results->values, *options_.digits);
                for (int i = 0; i < kQuantityCount; ++i) {
                    machine.results[i] = SheetText(values[i], *options_.digits,
                                                   TFormatSettings{decimal, OtherMark(decimal)});
                }
            }
        } else if (decimal != reading_.decimal) {
            for (std::string& text : machine.results) {
                std::replace(text.begin(), text.end(), reading_.decimal, decimal);
            }
        }
    }
    if (solved.solution) {
        // Дано shows a number given in another unit as the sheet has it: "S = 1,2 км = 1200 м".
        for (std::size_t i = 0; i < 2; ++i) {
            GivenQuantity& given = solved.solution->given[i];
            // Skipped when nothing was scaled, or when the solution's i-th given is not the
            // sheet's i-th quantity.
            if (scaled_[i].empty() || given.quantity != layout.quantities[i]) continue;
            given.givenNumber = TrimmedNumber(scaled_[i]);
            given.givenUnit = layout.units[i].symbol;
        }
        // Without `digits`, the school form uses kSchoolSignificantDigits.
        machine.solution =
            SchoolForm(*solved.solution, options_.digits.value_or(kSchoolSignificantDigits),
                       Audience::CommandLine);
    }
}

// Converts a field only when the sheet is Windows-1251 and the key is not: a JSON key, or a CSV
// key that went UTF-8 while the sheet looked ASCII. A converted result points into `field_` and
// holds only until the next call.
std::string_view AnswerKey::KeyField(std::string_view field) {
    const bool from1251 = summary_.dialect.encoding == SheetEncoding::Windows1251;
    const bool to1251 = !options_.json && keyEncoding_ == SheetEncoding::Windows1251;
    if (!from1251 || to1251) return field;
    field_.clear();
    AppendUtf8From1251(field_, field);
    return field_;
}

// JSON: the given texts, the carried columns by name, the fields past the header as extras, and
// the gravity text, as one line. CSV: every header column followed by a delimiter (empty when the
// row lacks it), then the results, then any extra fields, then the line end.
void AnswerKey::WriteRow(const CsvRecord& record, MachineRecord& machine) {
    std::string& out = *out_;
    const SheetLayout& layout = summary_.dialect.layout;
    const std::size_t columns = layout.headers.size();
    if (options_.json) {
        machine.hasGiven = true;
        for (std::size_t i = 0; i < 2; ++i) {
            // A given stays unset, not empty, when the row lacks its column.
            if (layout.quantityColumns[i] < record.fields.size()) machine.given[i] = given_[i];
        }
        std::size_t carried = 0;
        for (std::size_t column = 0; column < columns; ++column) {
            if (column == layout.quantityColumns[0] || column == layout.quantityColumns[1]) {
                continue;
            }
            std::optional<std::string> text;
            if (column < record.fields.size()) text = KeyField(record.fields[column]);
            // `carriedNames_` has one name per carried column, in column order, so `carried` stays
            // in step with it; a missing field gives no text.
            machine.carried.emplace_back(carriedNames_[carried++], std::move(text));
        }
        for (std::size_t column = columns; column < record.fields.size(); ++column) {
            machine.extra.emplace_back(KeyField(record.fields[column]));
        }
        machine.gravity = options_.gravity.text;
        AppendJsonRecord(out, machine);
        out.push_back('\n');
        return;
    }
    const char delimiter = layout.delimiter;
    for (std::size_t column = 0; column < columns; ++column) {
        if (column < record.fields.size()) {
            AppendCsvField(out, KeyField(record.fields[column]), delimiter);
        }
        out.push_back(delimiter);
    }
    // Only Russian keys write the fates as text.
    const bool fateAsText = layout.language == KeyLanguage::Russian;
    if (keyEncoding_ == SheetEncoding::Windows1251) {
        results_.clear();
        // The results are built in UTF-8 and then converted, while the fields from KeyField are
        // already in the key's encoding.
        AppendCsvResults(results_, machine, delimiter, fateAsText);
        Append1251FromUtf8(out, results_);
    } else {
        AppendCsvResults(out, machine, delimiter, fateAsText);
    }
    // Fields past the header's last column: after the key's last one, under no header.
    for (std::size_t column = columns; column < record.fields.size(); ++column) {
        out.push_back(delimiter);
        AppendCsvField(out, KeyField(record.fields[column]), delimiter);
    }
    out += summary_.dialect.lineEnd;
}

// Speaks only when the key was made, has at least one row, and its two quantities are flight time
// and maximum height in either order; otherwise it returns empty.
std::string KeyRemarkText(const KeySummary& summary, KeyLanguage language) {
    const std::array<Quantity, 2>& quantities = summary.dialect.layout.quantities;
    const bool timeAndHeight =
        summary.status != 2 && summary.rows > 0 &&
        ((quantities[0] == Quantity::FlightTime && quantities[1] == Quantity::MaxHeight) ||
         (quantities[0] == Quantity::MaxHeight && quantities[1] == Quantity::FlightTime));
    if (!timeAndHeight) return {};
    if (language == KeyLanguage::Russian) {
        return "Время полёта и максимальная высота не задают бросок: их связывает h = g·t²/8 "
               "(тело поднимается половину времени полёта), скорость и угол по ним не найти, "
               "поэтому в каждой строке «Невозможно вычислить». Нужна другая пара величин.";
    }
    return "flight time and maximum height do not give a throw: h = g·t²/8 ties them (the body "
           "rises for half the flight), so no row computes (\"Невозможно вычислить\"); another "
           "pair of quantities is needed";
}

// The whole sheet goes in as one push into one string, and the summary is copied out when asked
// for.
std::string AnswerKeyOf(std::string_view sheet, const KeyOptions& options, KeySummary* summary) {
    AnswerKey key(options);
    std::string out;
    key.Push(sheet, out);
    key.Finish(out);
    if (summary != nullptr) *summary = key.Summary();
    return out;
}

}  // namespace zenovar::keys
