// SPDX-License-Identifier: MIT
#include "web/key_session.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "keys/key_error.h"
#include "keys/key_file_name.h"
#include "solver/gravity.h"

namespace zenovar::web {

namespace {

using emscripten::val;

val Bytes(std::string_view bytes) {
    const val view(emscripten::typed_memory_view(
        bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data())));
    return view.call<val>("slice");  // a copy that outlives the bytes here
}

bool IsObject(const val& value) {
    return !value.isNull() && !value.isUndefined() && value.typeOf().as<std::string>() == "object";
}

std::optional<char> Separator(const val& options, const char* name) {
    const val value = options[name];
    if (!value.isString()) return std::nullopt;
    const std::string text = value.as<std::string>();
    if (text.size() != 1 || static_cast<unsigned char>(text[0]) >= 0x80) return std::nullopt;
    return text[0];
}

keys::KeyOptions OptionsFrom(const val& given) {
    const val options = IsObject(given) ? given : val::object();
    keys::KeyOptions key;
    key.decimalSeparator = Separator(options, "decimalSeparator");
    key.groupSeparator = Separator(options, "thousandSeparator");
    key.json = options["format"].isString() && options["format"].as<std::string>() == "json";
    key.solution = options["solution"].isTrue();
    if (options["digits"].isNumber()) key.digits = options["digits"].as<int>();
    const val g = options["g"];
    if (g.isString() || g.isNumber()) {
        const std::string text =
            g.isString() ? g.as<std::string>() : g.call<std::string>("toString");
        if (const Gravity* gravity = GravityNamed(text)) key.gravity = *gravity;
    }
    key.toFile = options["toFile"].isTrue();
    return key;
}

}  // namespace

KeySession::KeySession(std::string sheetName, val options) : sheetName_(std::move(sheetName)) {
    keys::KeyOptions key = OptionsFrom(options);
    json_ = key.json;
    key_.emplace(std::move(key));
}

val KeySession::Push(std::string bytes) {
    std::string out;
    if (key_) key_->Push(bytes, out);
    return Bytes(out);
}

val KeySession::Finish() {
    std::string out;
    val summary = val::object();
    if (key_) {
        key_->Finish(out);
        const keys::KeySummary& done = key_->Summary();
        summary.set("status", done.status == 2 ? "refused" : "done");
        summary.set("rows", static_cast<double>(done.rows));
        summary.set("rowsWithMessages", static_cast<double>(done.withMessages));
        summary.set("message", done.status == 2 ? keys::KeyErrorText(done.error, sheetName_,
                                                                     keys::KeyLanguage::Russian)
                                                : std::string());
        summary.set("fileName", keys::KeyFileName(sheetName_, json_));
    }
    Cancel();
    val end = val::object();
    end.set("bytes", Bytes(out));
    end.set("summary", summary);
    return end;
}

void KeySession::Cancel() { key_.reset(); }

}  // namespace zenovar::web
