// SPDX-License-Identifier: MIT
#include "keys/csv.h"

#include <algorithm>

namespace zenovar::keys {

// Resets the record but keeps the strings in record_.fields allocated, usedFields_ marking those
// in use. skipLineFeed_ carries over to the next record. The closing BeginField gives every record
// at least one field, so an empty line has fieldCount 1 and one empty field.
void CsvReader::Begin() {
    usedFields_ = 0;
    record_.fieldCount = 0;
    record_.problem = CsvRecord::Problem::None;
    record_.anyData = false;
    record_.endedByCr = false;
    state_ = State::FieldStart;
    bytes_ = 0;
    started_ = false;
    complete_ = false;
    BeginField();
}

// fieldCount counts every field, also after TooLong, when no storage is taken; otherwise a
// leftover string is cleared and reused before a new one is added.
void CsvReader::BeginField() {
    ++record_.fieldCount;
    if (record_.problem == CsvRecord::Problem::TooLong) return;
    if (usedFields_ == record_.fields.size()) {
        record_.fields.emplace_back();
    } else {
        record_.fields[usedFields_].clear();
    }
    ++usedFields_;
}

// Drops strings left over from a longer earlier record, so fields holds exactly this record's
// fields, and none after TooLong, where usedFields_ stays 0.
void CsvReader::EndRecord() {
    record_.fields.resize(usedFields_);
    complete_ = true;
}

void CsvReader::Put(std::string_view data) {
    record_.anyData = true;
    if (record_.problem != CsvRecord::Problem::TooLong) record_.fields[usedFields_ - 1] += data;
}

std::size_t CsvReader::Feed(std::string_view bytes) {
    std::size_t i = 0;
    if (skipLineFeed_) {
        skipLineFeed_ = false;
        // A '\n' directly after a '\r' line end belongs to that record even when it opens the next
        // piece. A piece holding only that byte returns without setting started_, so FinishRecord
        // reports no extra record.
        if (bytes[0] == '\n') i = 1;
        if (i == bytes.size()) return i;
    }
    started_ = true;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (state_ != State::Quoted && (c == '\n' || c == '\r')) {
            record_.endedByCr = c == '\r';
            skipLineFeed_ = c == '\r';
            EndRecord();
            return i + 1;
        }
        // A run of ordinary bytes at once: up to the next byte that means something here.
        std::size_t run = i;
        // Quoted text runs to the next quote. After a quote inside a quoted field no run is taken,
        // because the next byte decides between a doubled quote and data. Otherwise a quote stops
        // the run only as a field's first byte.
        if (state_ == State::Quoted) {
            while (run < bytes.size() && bytes[run] != '"') ++run;
        } else if (state_ != State::QuoteSeen) {
            while (run < bytes.size()) {
                const char d = bytes[run];
                if (d == delimiter_ || d == '\n' || d == '\r' ||
                    (d == '"' && run == i && state_ == State::FieldStart)) {
                    break;
                }
                ++run;
            }
        }
        if (run > i) {
            const std::size_t length = run - i;
            // Line ends are never counted. Past the limit the kept fields are dropped once; later
            // bytes are still parsed, only not stored.
            if (bytes_ + length > maxRecordBytes_ &&
                record_.problem != CsvRecord::Problem::TooLong) {
                record_.problem = CsvRecord::Problem::TooLong;
                record_.fields.clear();
                usedFields_ = 0;
            }
            bytes_ += length;
            Put(bytes.substr(i, length));
            if (state_ != State::Quoted) state_ = State::Unquoted;
            i = run;
            continue;
        }
        // One byte that means something: a quote, or the delimiter outside quotes.
        if (++bytes_ > maxRecordBytes_ && record_.problem != CsvRecord::Problem::TooLong) {
            record_.problem = CsvRecord::Problem::TooLong;
            record_.fields.clear();
            usedFields_ = 0;
        }
        ++i;
        // In QuoteSeen the delimiter test comes before the quote tests, so a closing quote
        // followed by the delimiter ends the field.
        if (state_ == State::Quoted) {  // c is a quote
            state_ = State::QuoteSeen;
        } else if (c == delimiter_) {
            BeginField();
            state_ = State::FieldStart;
        } else if (c == '"' && state_ == State::FieldStart) {
            state_ = State::Quoted;
        } else if (c == '"' && state_ == State::QuoteSeen) {
            Put("\"");  // a doubled quote inside a quoted field
            state_ = State::Quoted;
        } else {
            Put(std::string_view(&bytes[i - 1], 1));
            state_ = State::Unquoted;
        }
    }
    return i;
}

// Before any byte, or while a complete record has not yet been taken by Next, it returns complete_
// unchanged. A record cut off by the end of input is ended here; it gets UnclosedQuote only when
// still inside quotes, so a closing quote as the last byte is fine.
bool CsvReader::FinishRecord() {
    if (!started_ || complete_) return complete_;
    if (state_ == State::Quoted) record_.problem = CsvRecord::Problem::UnclosedQuote;
    EndRecord();
    return true;
}

void AppendCsvField(std::string& out, std::string_view field, char delimiter) {
    const auto special = [delimiter](char c) {
        return c == delimiter || c == ',' || c == ';' || c == '\t' || c == '"' || c == '\r' ||
               c == '\n';
    };
    const bool quote = std::any_of(field.begin(), field.end(), special);
    if (!quote) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (const char c : field) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

}  // namespace zenovar::keys
