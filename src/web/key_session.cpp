// SPDX-License-Identifier: MIT
#include "web/key_session.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "keys/key_error.h"
#include "keys/key_file_name.h"
#include "web/key_options.h"

namespace zenovar::web {

namespace {

using emscripten::val;

// The view aliases the module's memory, so it is only valid while `bytes` lives. An empty string
// gives an empty Uint8Array.
val Bytes(std::string_view bytes) {
    const val view(emscripten::typed_memory_view(
        bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data())));
    return view.call<val>("slice");  // a copy that outlives the bytes here
}

}  // namespace

// json_ is kept apart from the options because `key` is moved into key_, and Finish still needs it
// to name the file.
KeySession::KeySession(std::string sheetName, val options) : sheetName_(std::move(sheetName)) {
    keys::KeyOptions key = KeyOptionsFrom(options);
    json_ = key.json;
    key_.emplace(std::move(key));
}

// Once Finish or Cancel has emptied key_, the pushed bytes are ignored and an empty Uint8Array
// comes back.
val KeySession::Push(std::string bytes) {
    std::string out;
    if (key_) key_->Push(bytes, out);
    return Bytes(out);
}

// If the session already finished or was cancelled, summary stays an empty object and the bytes
// are empty. Status 2 is reported as refused, and only then is the Russian message filled in.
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
    // This runs only after `done` has been read, because that reference points into key_, which
    // Cancel destroys.
    Cancel();
    val end = val::object();
    end.set("bytes", Bytes(out));
    end.set("summary", summary);
    return end;
}

// Resetting an empty optional does nothing, so repeated calls are harmless.
void KeySession::Cancel() { key_.reset(); }

}  // namespace zenovar::web
