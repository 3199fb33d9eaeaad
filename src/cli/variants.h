// SPDX-License-Identifier: MIT
#pragma once
// `zenovar-cli --variants=N --given=NAME,NAME … --output=DIR`: a set of variants and every file
// of it (variants/variant_files.h) written into DIR, all or none.
//
// Status 0 with one line on `out` naming the seed, the folder and the files; 2 with `error`
// saying why on one line, in English, and nothing written, for a request the variants refuse
// (a pair that cannot be solved, a range with no nice number, too few distinct variants), files
// already in DIR without --force, or a write that fails (its temporaries removed).
//
//   zenovar-cli --variants=30 --given=v0,angle --seed=7 --output=9А
//   → 30 variants (seed 7) written to 9А: variants.csv cards.pdf answers.pdf moodle.xml gift.txt

#include <string>

#include "cli/call.h"
#include "cli/io.h"

namespace zenovar::cli {

struct VariantsResult {
    int status = 0;
    std::string error;  // status 2: why
};

VariantsResult RunVariants(const VariantsCall& call, std::optional<int> digits, ByteSink& out);

}  // namespace zenovar::cli
