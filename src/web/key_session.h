// SPDX-License-Identifier: MIT
#pragma once
// An answer key for a sheet the web page streams in: bytes pushed in as the page reads the file,
// key bytes handed back as they are ready, a summary at the end. The same key as the window's
// and the command line's (keys/answer_key.h).

#include <emscripten/val.h>

#include <optional>
#include <string>

#include "keys/answer_key.h"

namespace zenovar::web {

class KeySession {
public:
    // sheetName: the file's name, for messages and the key's proposed name. options:
    // {decimalSeparator, thousandSeparator, format: 'csv' | 'json', solution: bool, digits,
    // g: '9,8' | '9,81' | '10' or the number (either decimal mark; another is 9,8), toFile: bool
    // (the key goes to a file of its own: a UTF-8 CSV key then starts with a byte-order mark)},
    // each optional.
    KeySession(std::string sheetName, emscripten::val options);

    // The next bytes of the sheet; returns the key bytes that became ready (a Uint8Array).
    emscripten::val Push(std::string bytes);

    // The end of the sheet: {bytes: Uint8Array, summary: {status: 'done' | 'refused', rows,
    // rowsWithMessages, message, fileName}}. The session holds nothing afterwards.
    emscripten::val Finish();

    // Drops what the session holds.
    void Cancel();

private:
    std::string sheetName_;
    bool json_ = false;
    std::optional<keys::AnswerKey> key_;  // none once finished or cancelled
};

}  // namespace zenovar::web
