// SPDX-License-Identifier: MIT
#include "keys/key_file_name.h"

namespace zenovar::keys {

std::string KeyFileName(std::string_view sheetName, bool json) {
    // A name ending in a dot gives an empty extension, which becomes csv: "a." gives "a —
    // ключ.csv".
    const std::size_t dot = sheetName.rfind('.');
    const std::string_view base =
        dot == std::string_view::npos ? sheetName : sheetName.substr(0, dot);
    std::string_view extension = dot == std::string_view::npos ? "" : sheetName.substr(dot + 1);
    // JSON replaces whatever extension the sheet had.
    if (json) extension = "jsonl";
    if (extension.empty()) extension = "csv";
    return std::string(base).append(" — ключ.").append(extension);
}

std::optional<KeyFormat> KeyFormatOfName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string extension(name.substr(dot + 1));
    // Only ASCII letters are lowered, which is enough because every extension compared below is
    // ASCII.
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (extension == "csv" || extension == "txt") return KeyFormat::Csv;
    if (extension == "jsonl") return KeyFormat::JsonLines;
    if (extension == "ods") return KeyFormat::Ods;
    if (extension == "xlsx") return KeyFormat::Xlsx;
    return std::nullopt;
}

}  // namespace zenovar::keys
