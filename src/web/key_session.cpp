// SPDX-License-Identifier: MIT
#include "web/key_session.h"

#include <optional>
#include <string_view>
#include <utility>

#include "cli/batch.h"
#include "cli/io.h"

namespace zenovar::web {

namespace {

using emscripten::val;

val Bytes(std::string_view bytes) {
    const val view(emscripten::typed_memory_view(
        bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data())));
    return view.call<val>("slice");  // a copy that outlives the bytes here
}

std::optional<char> Separator(const val& options, const char* name) {
    const val value = options[name];
    if (!value.isString()) return std::nullopt;
    const std::string text = value.as<std::string>();
    if (text.size() != 1 || static_cast<unsigned char>(text[0]) >= 0x80) return std::nullopt;
    return text[0];
}

bool IsObject(const val& value) {
    return !value.isNull() && !value.isUndefined() && value.typeOf().as<std::string>() == "object";
}

}  // namespace

KeySession::KeySession(std::string sheetName, val options)
    : sheetName_(std::move(sheetName)), options_(IsObject(options) ? options : val::object()) {}

val KeySession::Push(std::string bytes) {
    sheet_ += bytes;
    return Bytes({});
}

val KeySession::Finish() {
    cli::BatchOptions options;
    options.decimalSeparator = Separator(options_, "decimalSeparator");
    options.thousandSeparator = Separator(options_, "thousandSeparator");
    const bool json =
        options_["format"].isString() && options_["format"].as<std::string>() == "json";
    options.format = json ? cli::Format::Json : cli::Format::Csv;
    options.solution = options_["solution"].isTrue();
    options.inputName = sheetName_;
    cli::StringSource input(sheet_);
    cli::StringSink output;
    const cli::BatchResult result = cli::RunBatch(input, output, options);

    val summary = val::object();
    summary.set("status", result.status == 2 ? "refused" : "done");
    summary.set("rows", static_cast<double>(result.rows));
    summary.set("rowsWithMessages", result.status == 1 ? 1 : 0);  // TODO: the key writer's count
    summary.set("message", result.error);
    const std::size_t dot = sheetName_.rfind('.');
    summary.set("fileName",
                sheetName_.substr(0, dot == std::string::npos ? sheetName_.size() : dot) +
                    (json ? "-ключ.jsonl" : "-ключ.csv"));
    val end = val::object();
    end.set("bytes", Bytes(output.text()));
    end.set("summary", summary);
    Cancel();
    return end;
}

void KeySession::Cancel() { std::string().swap(sheet_); }

}  // namespace zenovar::web
