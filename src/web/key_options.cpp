// SPDX-License-Identifier: MIT
#include "web/key_options.h"

#include <optional>
#include <string>

#include "solver/gravity.h"

namespace zenovar::web {

namespace {

using emscripten::val;

// JavaScript's typeof gives "object" for null, so null and undefined are ruled out first; arrays
// still pass, since their typeof is "object" too.
bool IsObject(const val& value) {
    return !value.isNull() && !value.isUndefined() && value.typeOf().as<std::string>() == "object";
}

// Only a one-character string whose byte is below 0x80 counts. An empty or longer string, a
// non-string, or the first byte of a multi-byte UTF-8 character gives nullopt, which leaves the
// separator unset.
std::optional<char> Separator(const val& options, const char* name) {
    const val value = options[name];
    if (!value.isString()) return std::nullopt;
    const std::string text = value.as<std::string>();
    if (text.size() != 1 || static_cast<unsigned char>(text[0]) >= 0x80) return std::nullopt;
    return text[0];
}

}  // namespace

keys::KeyOptions KeyOptionsFrom(const val& given) {
    // A non-object such as a number, a string, null or undefined is read as an empty object, so
    // every lookup below finds undefined and keeps its default.
    const val options = IsObject(given) ? given : val::object();
    keys::KeyOptions key;
    key.decimalSeparator = Separator(options, "decimalSeparator");
    key.groupSeparator = Separator(options, "thousandSeparator");
    // Only the exact string "json" sets it; "csv" or any other value keeps CSV.
    key.json = options["format"].isString() && options["format"].as<std::string>() == "json";
    // isTrue accepts only the boolean true, not truthy values such as 1 or "yes".
    key.solution = options["solution"].isTrue();
    if (options["digits"].isNumber()) key.digits = options["digits"].as<int>();
    const val g = options["g"];
    // A number is turned into text by JavaScript's toString, so 9.81 becomes "9.81". A text that
    // GravityNamed does not know leaves the default gravity.
    if (g.isString() || g.isNumber()) {
        const std::string text =
            g.isString() ? g.as<std::string>() : g.call<std::string>("toString");
        if (const Gravity* gravity = GravityNamed(text)) key.gravity = *gravity;
    }
    key.toFile = options["toFile"].isTrue();
    return key;
}

}  // namespace zenovar::web
