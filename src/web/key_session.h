// SPDX-License-Identifier: MIT
#pragma once
// An answer key for a sheet the web page streams in: bytes pushed in as the page reads the file,
// key bytes handed back as they are ready, a summary at the end. The sheet is read and the key
// written by the same code as the command line's --batch.

#include <emscripten/val.h>

#include <string>

namespace zenovar::web {

class KeySession {
public:
    // sheetName: the file's name, for the key's suggested name. options: {decimalSeparator,
    // thousandSeparator, format: 'csv' | 'json', solution: bool}, each optional.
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
    emscripten::val options_;
    std::string sheet_;  // TODO(answer keys in the core): stream through the chunked key writer
};

}  // namespace zenovar::web
