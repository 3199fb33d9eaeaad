// SPDX-License-Identifier: MIT
#include "keys/key_file_name.h"

namespace zenovar::keys {

std::string KeyFileName(std::string_view sheetName, bool json) {
    const std::size_t dot = sheetName.rfind('.');
    const std::string_view base =
        dot == std::string_view::npos ? sheetName : sheetName.substr(0, dot);
    std::string_view extension = dot == std::string_view::npos ? "" : sheetName.substr(dot + 1);
    if (json) extension = "jsonl";
    if (extension.empty()) extension = "csv";
    return std::string(base).append(" — ключ.").append(extension);
}

}  // namespace zenovar::keys
