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
#include "solver/solve.h"
#include "solver/worked_solution.h"

namespace zenovar::keys {

namespace {

// What is read of a sheet before its first row is written.
constexpr std::size_t kSampleBytes = 64 * 1024;

// The other of the two decimal marks: what the compute must refuse.
char OtherMark(char decimal) { return decimal == ',' ? '.' : ','; }

// The message of a conversion failure quotes the text as the sheet has it, not as it was made
// ready for the compute.
void QuoteSheetText(MachineRecord& machine, Quantity first, Quantity second,
                    const std::array<std::string, 2>& given,
                    const std::array<std::string, 2>& read) {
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

}  // namespace

AnswerKey::AnswerKey(KeyOptions options) : options_(options), nextLook_(kSampleBytes) {}

void AnswerKey::Fail(KeyError error) {
    summary_.status = 2;
    summary_.error = std::move(error);
    stage_ = Stage::Done;
    sample_ = std::string();
}

void AnswerKey::Push(std::string_view bytes, std::string& out) { PushTo(bytes, out, nullptr); }

void AnswerKey::Push(std::string_view bytes, KeyWriter& writer) { PushTo(bytes, block_, &writer); }

void AnswerKey::Finish(std::string& out) { FinishTo(out, nullptr); }

void AnswerKey::Finish(KeyWriter& writer) { FinishTo(block_, &writer); }

void AnswerKey::PushTo(std::string_view bytes, std::string& out, KeyWriter* writer) {
    out_ = &out;
    writer_ = writer;
    switch (stage_) {
        case Stage::Sampling:
            sample_.append(bytes);
            if (sample_.size() >= nextLook_ && !Decide(false)) {
                nextLook_ = sample_.size() + kSampleBytes;
            }
            break;
        case Stage::Rows:
            reader_->Push(bytes, [&](const CsvRecord& record) { Row(record); });
            break;
        case Stage::Done:
            break;
    }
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
    if (stage_ == Stage::Sampling) Decide(true);
    if (stage_ == Stage::Rows) {
        reader_->Finish([&](const CsvRecord& record) { Row(record); });
        stage_ = Stage::Done;
    }
    if (writer_ != nullptr && !out_->empty()) {
        writer_->Write(*out_);
        out_->clear();
    }
    out_ = nullptr;
    writer_ = nullptr;
}

bool AnswerKey::Decide(bool finished) {
    std::string& out = *out_;
    const std::string_view sample = sample_;
    if (HasUtf16Or32Mark(sample)) {
        Fail({KeyError::Kind::Encoding, 0, "UTF-16", {}, false});
        return true;
    }
    if (!finished && sample.size() < kUtf8ByteOrderMark.size() &&
        kUtf8ByteOrderMark.starts_with(sample)) {
        return false;
    }
    summary_.byteOrderMark = sample.starts_with(kUtf8ByteOrderMark);
    std::size_t start = summary_.byteOrderMark ? kUtf8ByteOrderMark.size() : 0;
    start = std::min(sample.size(), sample.find_first_not_of("\r\n", start));
    if (start == sample.size()) {
        if (!finished) return false;
        Fail({KeyError::Kind::Empty, 0, {}, {}, false});
        return true;
    }
    const std::size_t lineEnd = std::min(sample.size(), sample.find_first_of("\r\n", start));
    if (lineEnd - start > options_.maxRowBytes) {
        Fail({KeyError::Kind::FirstRowTooLong, options_.maxRowBytes, {}, {}, false});
        return true;
    }
    if (lineEnd == sample.size() && !finished) return false;

    // The first row with each delimiter; where a quoted field runs past the first line, its end
    // may not be at hand yet.
    std::array<std::optional<CsvReader>, 3> readers;
    std::array<const CsvRecord*, 3> firstRows{};
    std::array<std::size_t, 3> ends{};
    for (std::size_t d = 0; d < kDelimiters.size(); ++d) {
        CsvReader& reader = readers[d].emplace(kDelimiters[d], options_.maxRowBytes);
        std::size_t at = start;
        while (at < sample.size() && !reader.Complete()) at += reader.Feed(sample.substr(at));
        if (!reader.Complete() && finished) reader.FinishRecord();
        if (!reader.Complete()) {
            if (sample.size() - start <= options_.maxRowBytes + kSampleBytes) return false;
            continue;
        }
        if (reader.Record().endedByCr && at < sample.size() && sample[at] == '\n') ++at;
        firstRows[d] = &reader.Record();
        ends[d] = at;
    }

    // The encoding and the decimal separator are learnt from the first 64 KiB exactly (or the
    // whole sheet when shorter), however the sheet came in pieces.
    const std::string_view window = sample.substr(0, kSampleBytes);
    const bool windowIsAll = finished && sample.size() <= kSampleBytes;

    EncodingFound encoding;
    if (!summary_.byteOrderMark) {
        const std::size_t rest = std::min(window.size(), lineEnd + 1);
        encoding =
            FindEncoding(sample.substr(start, lineEnd - start), window.substr(rest), windowIsAll);
        if (encoding.encoding == SheetEncoding::Unsupported) {
            Fail({KeyError::Kind::Encoding, 0, encoding.unsupported, {}, false});
            return true;
        }
    }
    summary_.encoding = encoding.encoding;

    KeyError error;
    std::optional<SheetLayout> layout = FindLayout(firstRows, encoding.encoding, error);
    if (!layout) {
        Fail(std::move(error));
        return true;
    }
    layout_ = std::move(*layout);
    const CsvRecord& header = *firstRows[layout_.delimiterIndex];
    lineEnd_ = header.endedByCr ? "\r\n" : "\n";
    summary_.delimiter = layout_.delimiter;
    summary_.language = layout_.language;
    const std::string_view rows =
        window.substr(std::min(window.size(), ends[layout_.delimiterIndex]));

    // How numbers are read and written.
    reading_.givenDecimal = options_.decimalSeparator;
    reading_.givenGroup = options_.groupSeparator;
    if (options_.decimalSeparator) {
        reading_.decimal = *options_.decimalSeparator;
    } else if (options_.groupSeparator == ',' || options_.groupSeparator == '.') {
        reading_.decimal = OtherMark(*options_.groupSeparator);
    } else {
        reading_.decimal = SampledDecimalSeparator(rows, windowIsAll);
    }
    summary_.decimalSeparator = reading_.decimal;
    settings_ = TFormatSettings{reading_.decimal, OtherMark(reading_.decimal)};

    if (options_.json) {
        std::set<std::string> seen;
        for (std::size_t column = 0; column < layout_.headerTexts.size(); ++column) {
            if (column == layout_.quantityColumns[0] || column == layout_.quantityColumns[1]) {
                continue;
            }
            std::string name = layout_.headerTexts[column];
            if (name.empty() || !seen.insert(name).second) {
                name = "column " + std::to_string(column + 1);
            }
            carriedNames_.push_back(std::move(name));
        }
    } else {
        if (summary_.byteOrderMark) out += kUtf8ByteOrderMark;
        for (const std::string& name : layout_.headers) {
            AppendCsvField(out, name, layout_.delimiter);
            out.push_back(layout_.delimiter);
        }
        std::string names;
        AppendCsvResultNames(names, ResultColumnNamesIn(layout_.language), options_.solution,
                             layout_.delimiter);
        if (summary_.encoding == SheetEncoding::Windows1251) {
            Append1251FromUtf8(out, names);
        } else {
            out += names;
        }
        out += lineEnd_;
    }

    stage_ = Stage::Rows;
    reader_.emplace(layout_.delimiter, options_.maxRowBytes);
    const std::string sampled = std::move(sample_);
    sample_ = std::string();
    reader_->Push(std::string_view(sampled).substr(ends[layout_.delimiterIndex]),
                  [&](const CsvRecord& record) { Row(record); });
    return true;
}

char AnswerKey::SampledDecimalSeparator(std::string_view rows, bool rowsAreAll) const {
    long commas = 0, points = 0;
    std::string text;
    const auto count = [&](const CsvRecord& record) {
        if (record.problem != CsvRecord::Problem::None ||
            record.fieldCount != layout_.headers.size()) {
            return;
        }
        for (const std::size_t column : layout_.quantityColumns) {
            std::string_view field = record.fields[column];
            if (summary_.encoding == SheetEncoding::Windows1251) {
                text = Utf8From1251(field);
                field = text;
            }
            switch (DecimalMarkOf(field, reading_)) {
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
    CsvReader reader(layout_.delimiter, options_.maxRowBytes);
    reader.Push(rows, count);
    if (rowsAreAll) reader.Finish(count);
    if (commas != points) return commas > points ? ',' : '.';
    const bool russian = layout_.language == KeyLanguage::Russian ||
                         summary_.encoding == SheetEncoding::Windows1251 ||
                         layout_.delimiter == ';';
    return russian ? ',' : '.';
}

void AnswerKey::Row(const CsvRecord& record) {
    if (record.IsBlank()) return;
    MachineRecord machine;
    const KeyLanguage language = options_.json ? KeyLanguage::English : layout_.language;
    const std::size_t columns = layout_.headers.size();
    const bool decode = summary_.encoding == SheetEncoding::Windows1251;
    for (std::size_t i = 0; i < 2; ++i) {
        given_[i].clear();
        const std::size_t column = layout_.quantityColumns[i];
        if (column < record.fields.size()) {
            if (decode) {
                AppendUtf8From1251(given_[i], record.fields[column]);
            } else {
                given_[i] = record.fields[column];
            }
        }
    }

    if (record.problem == CsvRecord::Problem::TooLong) {
        machine.message = RowTooLongText(options_.maxRowBytes, language);
    } else if (record.problem == CsvRecord::Problem::UnclosedQuote) {
        machine.message = UnclosedQuoteText(language);
    } else if (record.fieldCount != columns) {
        machine.message = FieldCountText(record.fieldCount, columns, language);
    } else {
        for (std::size_t i = 0; i < 2 && !machine.message; ++i) {
            if (!ReadSheetNumber(given_[i], reading_, read_[i])) {
                machine.message = BothMarksText(given_[i], language);
            }
        }
    }
    if (machine.message) {
        machine.error = kRowError;
    } else {
        const Quantity first = layout_.quantities[0], second = layout_.quantities[1];
        // One compute gives the plan and, when asked, the worked solution.
        const SolvedProblem solved =
            SolveAndExplain(first, second, read_[0], read_[1], settings_, options_.solution);
        const std::vector<SolveAction>& plan = solved.plan;
        machine = RecordWithPlanTexts(plan);
        QuoteSheetText(machine, first, second, given_, read_);
        if (machine.hasResults) {
            const char decimal = options_.json ? '.' : reading_.decimal;
            if (options_.digits) {
                for (const SolveAction& action : plan) {
                    if (action.kind != SolveAction::Kind::Results) continue;
                    for (int i = 0; i < kQuantityCount; ++i) {
                        machine.results[i] =
                            SheetText(action.values[i], *options_.digits,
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
            machine.solution =
                SchoolForm(*solved.solution, options_.digits.value_or(kSchoolSignificantDigits),
                           Audience::CommandLine);
        }
    }
    machine.hasSolution = options_.solution;

    ++summary_.rows;
    if (machine.Computed()) {
        ++summary_.computed;
    } else {
        ++summary_.withMessages;
        summary_.status = 1;
    }
    WriteRow(record, machine);
    if (writer_ != nullptr && out_->size() >= kBlock) {
        writer_->Write(*out_);
        out_->clear();
    }
}

void AnswerKey::WriteRow(const CsvRecord& record, MachineRecord& machine) {
    std::string& out = *out_;
    const std::size_t columns = layout_.headers.size();
    if (options_.json) {
        machine.hasGiven = true;
        for (std::size_t i = 0; i < 2; ++i) {
            if (layout_.quantityColumns[i] < record.fields.size()) machine.given[i] = given_[i];
        }
        std::size_t carried = 0;
        for (std::size_t column = 0; column < columns; ++column) {
            if (column == layout_.quantityColumns[0] || column == layout_.quantityColumns[1]) {
                continue;
            }
            std::optional<std::string> text;
            if (column < record.fields.size()) {
                text = summary_.encoding == SheetEncoding::Windows1251
                           ? Utf8From1251(record.fields[column])
                           : record.fields[column];
            }
            machine.carried.emplace_back(carriedNames_[carried++], std::move(text));
        }
        AppendJsonRecord(out, machine);
        out.push_back('\n');
        return;
    }
    const char delimiter = layout_.delimiter;
    for (std::size_t column = 0; column < columns; ++column) {
        if (column < record.fields.size()) AppendCsvField(out, record.fields[column], delimiter);
        out.push_back(delimiter);
    }
    const bool fateAsText = layout_.language == KeyLanguage::Russian;
    if (summary_.encoding == SheetEncoding::Windows1251) {
        results_.clear();
        AppendCsvResults(results_, machine, delimiter, fateAsText);
        Append1251FromUtf8(out, results_);
    } else {
        AppendCsvResults(out, machine, delimiter, fateAsText);
    }
    out += lineEnd_;
}

std::string AnswerKeyOf(std::string_view sheet, const KeyOptions& options, KeySummary* summary) {
    AnswerKey key(options);
    std::string out;
    key.Push(sheet, out);
    key.Finish(out);
    if (summary != nullptr) *summary = key.Summary();
    return out;
}

}  // namespace zenovar::keys
