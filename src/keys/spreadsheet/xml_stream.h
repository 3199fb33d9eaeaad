// SPDX-License-Identifier: MIT
#pragma once
// An XML part of an archive parsed as a stream with expat: the handler sees each element's start
// (namespace and local name, attributes), its text and its end, while only a buffer of the part
// is in memory. The handler may pause the parse after an event (a row is complete), so that a
// reader hands out one row at a time.
//
//   XmlPartParser parser(std::move(part), handler);
//   while (parser.Next(error)) { /* the handler paused: take what it made */ }
//   if (error) …;                       // else the part is at its end
//
// Names come namespace-aware, so any prefix (or none) works: a "x:row" and a "row" in the
// SpreadsheetML namespace are both {kSpreadsheetMl, "row"}.
// Bounds: elements nested deeper than kMaxXmlDepth (TooDeep); a parser needing more than
// kMaxParserMemory (TooLarge "element": a name, an attribute or a tag of tens of megabytes);
// a document type declaration, and with it every entity but the five of XML, is refused as
// Damaged (no part of an .ods or .xlsx has one; refusing it leaves no room for entity bombs).

#include <string>
#include <string_view>

#include "keys/spreadsheet/spreadsheet_error.h"
#include "keys/spreadsheet/zip_archive.h"

namespace zenovar::keys::spreadsheet {

struct XmlName {
    std::string_view space;  // the namespace's URI, empty for none
    std::string_view local;

    bool Is(std::string_view inSpace, std::string_view name) const {
        return local == name && space == inSpace;
    }
};

// The value of the attribute `local` in namespace `space` (empty: no namespace, as the
// attributes of SpreadsheetML are) among expat's name-value pairs, or nullptr.
const char* AttributeOf(const char** attributes, std::string_view space, std::string_view local);

class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void Start(const XmlName& name, const char** attributes) = 0;
    virtual void End(const XmlName& name) = 0;
    virtual void Text(std::string_view text) = 0;
};

class XmlPartParser {
public:
    XmlPartParser(ZipPart part, XmlHandler& handler);
    ~XmlPartParser();
    XmlPartParser(const XmlPartParser&) = delete;
    XmlPartParser& operator=(const XmlPartParser&) = delete;

    // Parses on: true when the handler paused, false at the end of the part or on an error
    // (then `error` is set).
    bool Next(SpreadsheetError& error);
    // The whole part (or what is left of it), pauses ignored: false with `error` set on an error.
    bool ParseAll(SpreadsheetError& error);

    // From within the handler: stop after this event, Next returns true.
    void Pause();
    // From within the handler: stop for good, Next returns false (with `error` when given).
    void Stop(SpreadsheetError error = {});

    const std::string& PartName() const { return part_.Name(); }

    struct Memory;  // what expat has allocated, against kMaxParserMemory

private:
    enum class State { NeedInput, Paused, Done };
    bool Run(SpreadsheetError& error);

    ZipPart part_;
    XmlHandler& handler_;
    std::unique_ptr<Memory> memory_;
    void* parser_ = nullptr;  // XML_Parser
    State state_ = State::NeedInput;
    bool pauseAsked_ = false;
    bool ignorePauses_ = false;
    int depth_ = 0;
    SpreadsheetError failure_;

    friend struct XmlCallbacks;
};

}  // namespace zenovar::keys::spreadsheet
