// SPDX-License-Identifier: MIT
#pragma once
// JSON for the machine-readable outputs: one compute as one object on one line.
//
// Strings are UTF-8. A quote, a backslash and every control character (U+0000 to U+001F) are
// escaped ("\"", "\\", "\b", "\f", "\n", "\r", "\t", else "\u00XX"); other characters are written
// as they are. Bytes that are not well-formed UTF-8 (a failure's message quotes whatever the
// user passed) cannot be carried by a JSON string: each maximal ill-formed subsequence becomes
// U+FFFD, as the WHATWG decoders do, so the output is always valid JSON.
//   AppendJsonString(out, "a\"b\\c\n")      appends "\"a\\\"b\\\\c\\n\""
//   AppendJsonString(out, "\x01")           appends "\"\\u0001\""
//   AppendJsonString(out, "x\xff" "y")      appends "\"x\uFFFDy\"" (U+FFFD as its three bytes)
//   AppendJsonString(out, "\xe2\x82" "y")   appends "\"\uFFFDy\"" (a cut-off sequence: one U+FFFD)
//
// A record, keys in this order ("given" only in an answer key, "carried" only in one whose
// sheet has other columns, "extra" only for a row wider than its sheet's header, "g" where the
// caller gives it — the command line and answer keys always do —, "solution" only with the
// worked solution):
//   {"given":["20","30"],"carried":{"№ варианта":"1"},"g":"9.8","v0":"20","angle":"30",
//    "time":"2.04081632647771",
//    "range":"35.3479756640601","height":"5.10204081606203",
//    "verdict":{"code":"falls","text":"Тело упадет  на Землю"},"message":null,"error":null,
//    "solution":"Дано: …"}
//   {"v0":null,"angle":null,"time":null,"range":null,"height":null,"verdict":null,
//    "message":"Введите данные","error":null}
//   {"v0":null,…,"verdict":null,"message":"\"2x\" is an invalid float","error":"convert"}

#include <string>
#include <string_view>

#include "keys/machine_record.h"

namespace zenovar::keys {

void AppendJsonString(std::string& out, std::string_view bytes);

// Appends `record` as one JSON object, without a line end.
void AppendJsonRecord(std::string& out, const MachineRecord& record);

}  // namespace zenovar::keys
