// SPDX-License-Identifier: MIT
#include "cli/csv.h"

#include <cstring>

#include "solver/quantity_names.h"

namespace zenovar::cli {

bool ByteReader::Ensure(std::size_t count) {
    // This loops because a Read may deliver fewer bytes than asked for. Both pointers start null,
    // so the first call sees zero unread bytes.
    while (static_cast<std::size_t>(end_ - next_) < count) {
        const std::size_t have = static_cast<std::size_t>(end_ - next_);
        // The unread tail moves to the front of the buffer to free the space after it. memmove is
        // used because the two regions may overlap.
        if (have > 0) std::memmove(buffer_.data(), next_, have);
        // The buffer grows when one request is larger than it, so Ensure can hold a whole prefix
        // longer than a block.
        if (buffer_.size() < count) buffer_.resize(count);
        next_ = buffer_.data();
        end_ = next_ + have;
        const std::size_t got = source_.Read(buffer_.data() + have, buffer_.size() - have);
        // False as soon as a read gives zero bytes. The bytes already moved stay buffered and can
        // still be read with Get.
        if (got == 0) return false;
        end_ += got;
    }
    return true;
}

bool ByteReader::Skip(std::string_view prefix) {
    // Nothing is consumed on a mismatch or a short input. The compared bytes stay buffered for
    // Get.
    if (!Ensure(prefix.size()) || std::memcmp(next_, prefix.data(), prefix.size()) != 0) {
        return false;
    }
    next_ += prefix.size();
    return true;
}

bool CsvReader::Next(CsvRecord& record) {
    record.fields.clear();
    record.fieldCount = 0;
    record.problem = CsvRecord::Problem::None;
    record.anyData = false;

    int c = input_.Get();
    // Next returns false only when the very first byte is the end of the input. An empty line
    // still yields a record.
    if (c == ByteReader::kEnd) return false;

    enum class State { FieldStart, Unquoted, Quoted, QuoteSeen };
    State state = State::FieldStart;
    std::size_t bytes = 0;
    bool tooLong = false;
    std::string* field = nullptr;
    // A field is stored only while fewer than keep_ fields are kept and the record is not too
    // long. Otherwise its bytes go to a null field and are dropped.
    const auto beginField = [&] {
        field =
            (!tooLong && record.fields.size() < keep_) ? &record.fields.emplace_back() : nullptr;
    };
    const auto put = [&](int byte) {
        // anyData is set for every data byte, including bytes of fields that are not kept, so
        // IsBlank also sees the dropped fields.
        record.anyData = true;
        if (field != nullptr) field->push_back(static_cast<char>(byte));
    };

    beginField();
    for (;; c = input_.Get()) {
        if (c == ByteReader::kEnd) {
            if (state == State::Quoted) record.problem = CsvRecord::Problem::UnclosedQuote;
            break;
        }
        // A line end inside quotes is data. Once the closing quote has been seen, in QuoteSeen, a
        // line end ends the record.
        const bool lineEnd = state != State::Quoted && (c == '\n' || c == '\r');
        if (lineEnd) {
            // "\r\n" is taken as one line end, and a lone '\r' also ends the record.
            if (c == '\r' && input_.Peek() == '\n') input_.Get();
            break;
        }
        // Bytes are counted without the line end. Past the limit the kept fields are cleared and
        // nothing more is stored, but the quote states still advance so the record ends at its
        // real line end.
        if (++bytes > maxRecordBytes_ && !tooLong) {
            tooLong = true;
            record.fields.clear();
            field = nullptr;
        }
        if (state == State::Quoted) {
            if (c == '"') {
                state = State::QuoteSeen;
            } else {
                put(c);
            }
            continue;
        }
        // The delimiter ends the field from any state except Quoted, QuoteSeen included, so "a";b
        // splits after the closing quote.
        if (c == delimiter_) {
            ++record.fieldCount;
            beginField();
            state = State::FieldStart;
        } else if (c == '"' && state == State::FieldStart) {
            state = State::Quoted;
        } else if (c == '"' && state == State::QuoteSeen) {
            put('"');  // a doubled quote inside a quoted field
            state = State::Quoted;
        } else {
            put(c);
            state = State::Unquoted;
        }
    }
    // The count is the number of delimiters plus one: "a;b" gives 2, and an immediate line end
    // gives 1.
    ++record.fieldCount;
    if (tooLong) record.problem = CsvRecord::Problem::TooLong;
    return true;
}

CsvRecord ReadCsvLine(std::string_view line, char delimiter, std::size_t keep) {
    StringSource source(line);
    ByteReader input(source, line.size());
    CsvReader reader(input, delimiter, keep);
    CsvRecord record;
    // Next returns false only for an empty `line`, which is then counted as one field.
    if (!reader.Next(record)) record.fieldCount = 1;  // an empty line: one empty field
    // Only the empty line reaches this with no kept fields and no problem, so the one empty field
    // it should have is added here.
    if (record.fields.empty() && keep > 0 && record.problem == CsvRecord::Problem::None) {
        record.fields.emplace_back();
    }
    return record;
}

void AppendCsvField(std::string& out, std::string_view field, char delimiter) {
    // The field is scanned first for a byte that needs quoting. Without one it is appended exactly
    // as it is.
    bool quote = false;
    for (const char c : field) {
        if (c == delimiter || c == '"' || c == '\r' || c == '\n') {
            quote = true;
            break;
        }
    }
    if (!quote) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (const char c : field) {
        // Each quote inside the field is written twice, as CSV needs.
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

void AppendCsvHeader(std::string& out, const std::array<std::string, 2>* givenNames, bool solution,
                     char delimiter, std::string_view lineEnd) {
    // Given names go through AppendCsvField, since they may hold the delimiter. The quantity keys
    // and fixed column names are appended raw.
    if (givenNames != nullptr) {
        for (const std::string& name : *givenNames) {
            AppendCsvField(out, name, delimiter);
            out.push_back(delimiter);
        }
    }
    for (const std::string_view key : kQuantityKeys) {
        out.append(key);
        out.push_back(delimiter);
    }
    out += "verdict";
    out.push_back(delimiter);
    out += "message";
    if (solution) {
        out.push_back(delimiter);
        out += "solution";
    }
    out.append(lineEnd);
}

void AppendCsvRecord(std::string& out, const MachineRecord& record, char delimiter,
                     std::string_view lineEnd) {
    // Each column's delimiter is written even when its value is missing, so every row keeps the
    // header's column count. Results are filled only when hasResults is set.
    if (record.hasGiven) {
        for (const std::optional<std::string>& text : record.given) {
            if (text) AppendCsvField(out, *text, delimiter);
            out.push_back(delimiter);
        }
    }
    for (const std::string& result : record.results) {
        if (record.hasResults) AppendCsvField(out, result, delimiter);
        out.push_back(delimiter);
    }
    if (record.fate) out.append(FateCode(*record.fate));
    out.push_back(delimiter);
    if (record.message) AppendCsvField(out, *record.message, delimiter);
    if (record.hasSolution) {
        out.push_back(delimiter);
        if (record.solution) AppendCsvField(out, *record.solution, delimiter);
    }
    out.append(lineEnd);
}

}  // namespace zenovar::cli
