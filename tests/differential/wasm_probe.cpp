// SPDX-License-Identifier: MIT
// The WebAssembly core's reader, writer and compute command at the level of bytes, for the
// differential run under Node (wasm_differential.mjs): the page's own calls take and give
// JavaScript strings, which cannot carry every byte a text may hold. Linked from the same
// libraries as the page's core.
//
//   read(Uint8Array text, decimal, thousand) -> "3fffc000000000000000" (20 hex digits: sign and
//                                               exponent, mantissa) or null (not a number)
//   write("3fffc000000000000000", decimal)   -> Uint8Array "1" (thousands separator ' ' with a
//                                               decimal comma, ',' otherwise)
//   plan(p1, p2, Uint8Array text1, Uint8Array text2, decimal, thousand)
//                                            -> Uint8Array of the plan's lines, as
//                                               wasm_cases.cpp writes the reference's

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cinttypes>
#include <cstdio>
#include <string>
#include <string_view>

#include "numtext/extended.h"
#include "numtext/float_text.h"
#include "numtext/format_settings.h"
#include "solver/failure.h"
#include "solver/quantity.h"
#include "solver/solve.h"
#include "solver/verdict.h"

namespace zenovar {
namespace {

using emscripten::val;

val Bytes(std::string_view bytes) {
    return val(emscripten::typed_memory_view(bytes.size(),
                                             reinterpret_cast<const unsigned char*>(bytes.data())))
        .call<val>("slice");
}

TFormatSettings Settings(const std::string& decimal, const std::string& thousand) {
    return {decimal.empty() ? '.' : decimal[0], thousand.empty() ? ',' : thousand[0]};
}

val Read(std::string text, std::string decimal, std::string thousand) {
    Extended value = 0;
    if (!TextToFloat(text, value, Settings(decimal, thousand))) return val::null();
    const ExtendedBits bits = Decompose(value);
    char hex[21];
    std::snprintf(hex, sizeof hex, "%04x%016" PRIx64,
                  (bits.negative ? 0x8000u : 0u) | bits.exponent, bits.mantissa);
    return val(std::string(hex));
}

val Write(std::string hex, std::string decimal) {
    const unsigned top = std::stoul(hex.substr(0, 4), nullptr, 16);
    const ExtendedBits bits{(top & 0x8000u) != 0, static_cast<std::uint16_t>(top & 0x7FFFu),
                            std::stoull(hex.substr(4), nullptr, 16)};
    const char d = decimal.empty() ? '.' : decimal[0];
    return Bytes(FloatToStr(Compose(bits), TFormatSettings{d, d == ',' ? ' ' : ','}));
}

val Plan(int p1, int p2, std::string text1, std::string text2, std::string decimal,
         std::string thousand) {
    std::string lines;
    for (const SolveAction& action :
         Solve(QuantityAt(p1), QuantityAt(p2), text1, text2, Settings(decimal, thousand))) {
        switch (action.kind) {
            case SolveAction::Kind::Focus:
                lines += "focus " + std::to_string(action.field);
                break;
            case SolveAction::Kind::Message:
                lines += "message " + action.text;
                break;
            case SolveAction::Kind::Verdict:
                lines += "message " + std::string(FateText(action.fate));
                break;
            case SolveAction::Kind::Results:
                lines += "results ";
                for (int i = 0; i < 5; ++i) lines += (i ? "|" : "") + action.results[i];
                break;
            case SolveAction::Kind::Fail:
                lines += "fail " + std::string(FailureCode(action.failure.kind)) + " " +
                         action.failure.message;
                break;
        }
        lines += '\n';
    }
    return Bytes(lines);
}

}  // namespace

EMSCRIPTEN_BINDINGS(zenovar_probe) {
    emscripten::function("read", &Read);
    emscripten::function("write", &Write);
    emscripten::function("plan", &Plan);
}

}  // namespace zenovar
