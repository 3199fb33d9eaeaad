// SPDX-License-Identifier: MIT
#include "keys/spreadsheet/xml_stream.h"

#include <expat.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "keys/spreadsheet/spreadsheet_limits.h"

namespace zenovar::keys::spreadsheet {

namespace {

constexpr char kSeparator = '\x01';
// The buffer each parse takes: large, as a tag spanning buffers is scanned again for each.
constexpr int kChunk = 256 * 1024;

XmlName Split(const XML_Char* name) {
    const std::string_view full(name);
    const std::size_t at = full.find(kSeparator);
    if (at == std::string_view::npos) return {{}, full};
    return {full.substr(0, at), full.substr(at + 1)};
}

}  // namespace

// Expat's allocations, counted per parser: each block carries its owner and size in front.
struct XmlPartParser::Memory {
    std::size_t used = 0;
    bool exceeded = false;
};

namespace {

struct alignas(std::max_align_t) BlockHeader {
    XmlPartParser::Memory* owner;
    std::size_t size;
};

// The parser whose call into expat is running (expat's allocation functions take no context).
thread_local XmlPartParser::Memory* tAllocating = nullptr;

class Allocating {
public:
    explicit Allocating(XmlPartParser::Memory* memory) : previous_(tAllocating) {
        tAllocating = memory;
    }
    ~Allocating() { tAllocating = previous_; }

private:
    XmlPartParser::Memory* previous_;
};

void* Allocate(std::size_t size) {
    XmlPartParser::Memory* memory = tAllocating;
    if (memory == nullptr || size > kMaxParserMemory - memory->used) {
        if (memory != nullptr) memory->exceeded = true;
        return nullptr;
    }
    auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
    if (header == nullptr) return nullptr;
    header->owner = memory;
    header->size = size;
    memory->used += size;
    return header + 1;
}

void* Reallocate(void* block, std::size_t size) {
    if (block == nullptr) return Allocate(size);
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    XmlPartParser::Memory* memory = header->owner;
    const std::size_t others = memory->used - header->size;
    if (size > kMaxParserMemory - others) {
        memory->exceeded = true;
        return nullptr;
    }
    auto* moved = static_cast<BlockHeader*>(std::realloc(header, sizeof(BlockHeader) + size));
    if (moved == nullptr) return nullptr;
    moved->size = size;
    memory->used = others + size;
    return moved + 1;
}

void Release(void* block) {
    if (block == nullptr) return;
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    header->owner->used -= header->size;
    std::free(header);
}

const XML_Memory_Handling_Suite kMemory = {Allocate, Reallocate, Release};

}  // namespace

struct XmlCallbacks {
    static XmlPartParser& Self(void* data) { return *static_cast<XmlPartParser*>(data); }

    static void Start(void* data, const XML_Char* name, const XML_Char** attributes) {
        XmlPartParser& self = Self(data);
        if (self.state_ == XmlPartParser::State::Done) return;
        if (++self.depth_ > kMaxXmlDepth) {
            self.Stop({SpreadsheetError::Kind::TooDeep, {}, self.part_.Name(), {}});
            return;
        }
        self.handler_.Start(Split(name), attributes);
    }

    static void End(void* data, const XML_Char* name) {
        XmlPartParser& self = Self(data);
        if (self.state_ == XmlPartParser::State::Done) return;
        --self.depth_;
        self.handler_.End(Split(name));
    }

    static void Text(void* data, const XML_Char* text, int length) {
        XmlPartParser& self = Self(data);
        if (self.state_ == XmlPartParser::State::Done) return;
        self.handler_.Text({text, static_cast<std::size_t>(length)});
    }

    static void Doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        XmlPartParser& self = Self(data);
        self.Stop({SpreadsheetError::Kind::Damaged,
                   {},
                   self.part_.Name(),
                   "a document type declaration, which spreadsheets do not have"});
    }
};

const char* AttributeOf(const char** attributes, std::string_view space, std::string_view local) {
    for (; attributes[0] != nullptr; attributes += 2) {
        const XmlName name = Split(attributes[0]);
        if (name.local == local && name.space == space) return attributes[1];
    }
    return nullptr;
}

XmlPartParser::XmlPartParser(ZipPart part, XmlHandler& handler)
    : part_(std::move(part)), handler_(handler), memory_(std::make_unique<Memory>()) {
    const Allocating allocating(memory_.get());
    const XML_Char separator[] = {kSeparator, '\0'};
    XML_Parser parser = XML_ParserCreate_MM(nullptr, &kMemory, separator);
    parser_ = parser;
    if (parser == nullptr) {
        state_ = State::Done;
        failure_ = {SpreadsheetError::Kind::TooLarge, {}, part_.Name(), "element"};
        return;
    }
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &XmlCallbacks::Start, &XmlCallbacks::End);
    XML_SetCharacterDataHandler(parser, &XmlCallbacks::Text);
    XML_SetStartDoctypeDeclHandler(parser, &XmlCallbacks::Doctype);
}

XmlPartParser::~XmlPartParser() {
    const Allocating allocating(memory_.get());
    if (parser_ != nullptr) XML_ParserFree(static_cast<XML_Parser>(parser_));
}

void XmlPartParser::Pause() {
    if (ignorePauses_ || pauseAsked_ || state_ == State::Done) return;
    pauseAsked_ = true;
    XML_StopParser(static_cast<XML_Parser>(parser_), XML_TRUE);
}

void XmlPartParser::Stop(SpreadsheetError error) {
    if (state_ == State::Done) return;
    failure_ = std::move(error);
    state_ = State::Done;
    XML_StopParser(static_cast<XML_Parser>(parser_), XML_FALSE);
}

bool XmlPartParser::Run(SpreadsheetError& error) {
    auto* parser = static_cast<XML_Parser>(parser_);
    const Allocating allocating(memory_.get());
    for (;;) {
        XML_Status status;
        if (state_ == State::Paused) {
            pauseAsked_ = false;
            state_ = State::NeedInput;
            status = XML_ResumeParser(parser);
        } else if (state_ == State::NeedInput) {
            void* buffer = XML_GetBuffer(parser, kChunk);
            if (buffer == nullptr) {
                state_ = State::Done;
                error = {SpreadsheetError::Kind::TooLarge, {}, part_.Name(), "element"};
                return false;
            }
            const long n = part_.Read(static_cast<char*>(buffer), kChunk, error);
            if (n < 0) {
                state_ = State::Done;
                return false;
            }
            status = XML_ParseBuffer(parser, static_cast<int>(n), n == 0);
        } else {
            if (failure_) error = failure_;
            return false;
        }

        if (failure_ || state_ == State::Done) {  // stopped by a handler or a bound
            state_ = State::Done;
            if (failure_) error = failure_;
            return false;
        }
        if (status == XML_STATUS_SUSPENDED) {
            state_ = State::Paused;
            return true;
        }
        if (status == XML_STATUS_ERROR) {
            state_ = State::Done;
            const XML_Error code = XML_GetErrorCode(parser);
            if (memory_->exceeded || code == XML_ERROR_NO_MEMORY) {
                error = {SpreadsheetError::Kind::TooLarge, {}, part_.Name(), "element"};
            } else {
                error = {SpreadsheetError::Kind::Damaged,
                         {},
                         part_.Name(),
                         "line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " +
                             XML_ErrorString(code)};
            }
            return false;
        }
        XML_ParsingStatus parsing;
        XML_GetParsingStatus(parser, &parsing);
        if (parsing.parsing == XML_FINISHED) {
            state_ = State::Done;
            return false;
        }
    }
}

bool XmlPartParser::Next(SpreadsheetError& error) { return Run(error); }

bool XmlPartParser::ParseAll(SpreadsheetError& error) {
    ignorePauses_ = true;
    while (Run(error)) {
    }
    return !error;
}

}  // namespace zenovar::keys::spreadsheet
