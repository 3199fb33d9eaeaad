// SPDX-License-Identifier: MIT
#pragma once
// Small sets of variants for the writers' tests, and the answer key the program makes from a
// set's own sheet (variants.csv read back by the answer keys, rounded to the set's digits).

#include <array>
#include <map>
#include <string>
#include <vector>

#include "keys/answer_key.h"
#include "keys/csv.h"
#include "variants/variant_generator.h"
#include "variants/variant_sheet.h"

namespace zenovar::variants::testing {

// The nine pairs, some of them in the other order.
inline const std::array<std::array<Quantity, 2>, 9> kPairs = [] {
    auto pairs = kVariantPairs;
    for (const std::size_t i : {2, 5, 8}) std::swap(pairs[i][0], pairs[i][1]);
    return pairs;
}();

inline VariantSet SetOf(std::array<Quantity, 2> given, int count, std::uint64_t seed,
                        int digits = 3, std::string title = {}) {
    VariantRequest request;
    request.given = given;
    request.count = count;
    request.seed = seed;
    request.digits = digits;
    request.title = std::move(title);
    return *GenerateVariants(CheckRequest(request));
}

// Per variant number, the key's five numbers (v0, angle, time, range, height) with '.'; the
// key's status in `status`.
inline std::map<int, std::array<std::string, 5>> KeyOfSheet(const VariantSet& set,
                                                            int* status = nullptr) {
    keys::KeyOptions options;
    options.digits = set.request.request.digits;
    keys::KeySummary summary;
    const std::string key = keys::AnswerKeyOf(VariantsCsv(SheetOf(set)), options, &summary);
    if (status) *status = summary.status;
    std::map<int, std::array<std::string, 5>> rows;
    keys::CsvReader reader(';');
    bool header = true;
    const auto onRecord = [&](const keys::CsvRecord& record) {
        if (header || record.IsBlank()) {
            header = false;
            return;
        }
        std::array<std::string, 5> numbers;
        for (std::size_t i = 0; i < 5; ++i) {
            numbers[i] = record.fields.at(3 + i);
            for (char& c : numbers[i]) {
                if (c == ',') c = '.';
            }
        }
        rows[std::stoi(record.fields.at(0))] = numbers;
    };
    std::string_view bytes = key;
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    reader.Push(bytes, onRecord);
    reader.Finish(onRecord);
    return rows;
}

}  // namespace zenovar::variants::testing
