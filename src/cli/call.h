// SPDX-License-Identifier: MIT
#pragma once
// The command line of zenovar-cli taken apart:
//
//   zenovar-cli [OPTIONS] NAME=TEXT NAME=TEXT
//   zenovar-cli [OPTIONS] --batch FILE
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
//   {"--g=9,81", "v0=20", "angle=30"}       -> Compute with g = 9,81
//   {"--batch", "v.csv", "--output=k.jsonl"} -> Batch, written to k.jsonl as JSON Lines
//   {"--batch", "v.csv", "--output=k.csv", "--format=json"}
//                               -> WrongCall{"--format=json does not match the key 'k.csv' …"}

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/gravity.h"
#include "solver/quantity.h"

namespace zenovar::cli {

enum class Format { Text, Json, Csv };

struct Given {
    Quantity quantity;
    std::string text;
};

struct Call {
    enum class Action { Compute, Batch, Help, Version };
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
