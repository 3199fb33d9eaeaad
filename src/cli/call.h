// SPDX-License-Identifier: MIT
#pragma once
// The command line of zenovar-cli taken apart:
//
//   zenovar-cli [OPTIONS] NAME=TEXT NAME=TEXT
//   zenovar-cli [OPTIONS] --batch FILE
//   zenovar-cli --variants=N --given=NAME,NAME [VARIANT OPTIONS] --output=DIR
//
// Options may stand anywhere before "--"; after it every argument is a NAME=TEXT. A repeated
// option counts with its last value (--batch excepted: twice is a wrong call). --help (-h) and
// --version anywhere before "--" win over everything else, wrong arguments included; the first
// of them counts.
//
//   {"v0=20", "--format=json", "angle=30"} -> Compute, format Json, given {v0 "20", angle "30"}
//   {"--batch", "-", "--decimal-separator=,"} -> Batch from "-", decimal separator ','
//   {"--", "v0=20", "angle=30"}             -> Compute, the same as without "--"
//   {"--bogus", "-h"}                       -> Help
//   {"v0=20"}                   -> WrongCall{"expected two NAME=TEXT arguments, got 1"}
//   {"--", "--help"}            -> WrongCall{"expected NAME=TEXT, got '--help'"}
//   {"--digits=1", …}           -> WrongCall{"--digits takes a whole number from 2 to 15, got '1'"}
//   {"--variants=30", "--given=v0,angle", "--range=angle:20:70:5", "--output=9А"}
//                               -> Variants, 30 of v0 and angle, angle from 20 to 70 by 5, into 9А
//   {"--variants=30", "--given=v0,angle", "--sheet=xlsx", "--output=9А"}
//                               -> the same, the sheet as variants.xlsx only
//   {"--given=v0,angle"}        -> WrongCall{"--given goes with --variants"}
//   {"--g=9,81", "v0=20", "angle=30"}       -> Compute with g = 9,81
//   {"--batch", "v.csv", "--output=k.jsonl"} -> Batch, written to k.jsonl as JSON Lines
//   {"--batch", "v.csv", "--output=k.csv", "--format=json"}
//                               -> WrongCall{"--format=json does not match the key 'k.csv' …"}

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/gravity.h"
#include "solver/quantity.h"
#include "variants/variant_files.h"

namespace zenovar::cli {

enum class Format { Text, Json, Csv };

struct Given {
    Quantity quantity;
    std::string text;
};

// --range=NAME:FROM:TO:STEP, as typed.
struct RangeOption {
    Quantity quantity;
    std::string from, to, step;
};

// What --variants asks for; checked further by the variants' own rules (variants/).
struct VariantsCall {
    int count = 0;                         // --variants=N, 1..500
    std::vector<Quantity> given;           // --given=NAME,NAME: two names
    std::optional<std::uint64_t> seed;     // --seed=S
    bool solutions = false;                // --solutions
    std::string title;                     // --title=T
    std::vector<RangeOption> ranges;       // --range, the last one for each quantity
    bool force = false;                    // --force
    variants::SheetFormats sheets;         // --sheet=ods,xlsx,csv
    std::string output;                    // --output=DIR
    const Gravity* gravity = &kGravity98;  // --g
};

struct Call {
    enum class Action { Compute, Batch, Variants, Help, Version };
    Action action = Action::Compute;
    std::optional<char> decimalSeparator;
    std::optional<char> thousandSeparator;
    Format format = Format::Text;  // with --output, the one its extension names
    bool solution = false;
    std::optional<int> digits;  // --digits=N, 2..15
    std::string batchFile;      // Batch: a path, or "-" for standard input
    std::string output;         // Batch: the file the key is written to ("" standard output)
    const Gravity* gravity = &kGravity98;  // --g
    std::vector<Given> given;              // Compute: exactly two
    VariantsCall variants;                 // Variants
};

// Why a call is wrong: one line, without the program's name.
struct WrongCall {
    std::string reason;
};

// The call `args` (without the program's name) asks for; throws WrongCall.
Call ParseCall(const std::vector<std::string_view>& args);

// `text` with its control bytes shown as \xNN, for quoting an argument on one line.
std::string Shown(std::string_view text);

}  // namespace zenovar::cli
