// SPDX-License-Identifier: MIT
// The .ods writer: "mimetype" stored first and uncompressed (so that a reader knows the file from
// its first bytes), META-INF/manifest.xml, and content.xml, written by libxml2's xmlTextWriter
// while libzip deflates it: libzip pulls content.xml through a source callback, and the callback
// takes rows from the RowSource as it needs more bytes.

#include <libxml/xmlwriter.h>
#include <zip.h>

#include <cstring>

#include "keys/spreadsheet/cell_dates.h"
#include "keys/spreadsheet/format_writers.h"
#include "keys/spreadsheet/shortest_decimal.h"
#include "keys/spreadsheet/spreadsheet_limits.h"
#include "keys/spreadsheet/xml_names.h"
#include "numtext/double_text.h"

namespace zenovar::keys::spreadsheet {

namespace {

// The same type is stored as the "mimetype" entry and given as the manifest's media type for "/".
constexpr std::string_view kMimetype = "application/vnd.oasis.opendocument.spreadsheet";
// zlib's fastest level: content.xml repeats itself row after row, so that it still shrinks about
// tenfold, at a quarter of the default level's time.
constexpr zip_uint32_t kDeflateLevel = 1;

// libxml2 takes its strings as xmlChar, an unsigned char, so plain C strings are cast.
const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// One cell style per kind that needs a format, and the bold one of the first rows.
struct CellStyle {
    CellKind kind;
    const char* name;
};
// These names must match the cell styles that Head declares with DataStyle. Kinds without an entry
// (Empty, Text, Error, Number) get nullptr from StyleOf and are written without a data style.
constexpr CellStyle kStyles[] = {
    {CellKind::Date, "ceDate"},          {CellKind::Time, "ceTime"},
    {CellKind::Percentage, "cePercent"}, {CellKind::Currency, "ceMoney"},
    {CellKind::Boolean, "ceBoolean"},
};

const char* StyleOf(CellKind kind) {
    for (const CellStyle& style : kStyles) {
        if (style.kind == kind) return style.name;
    }
    return nullptr;
}

// content.xml, made as libzip reads it.
class Content {
public:
    // error_ is initialised here and finalised in the destructor, which also frees the writer if
    // Produce made one.
    Content(RowSource& rows, const WriteOptions& options) : rows_(rows), options_(options) {
        zip_error_init(&error_);
    }
    ~Content() {
        if (writer_ != nullptr) xmlFreeTextWriter(writer_);
        zip_error_fini(&error_);
    }

    // WriteOdsFile reads these after zip_close: status and failure say why the rows stopped, and
    // rowsWritten says how many were written.
    WriteResult::Status status = WriteResult::Status::Written;
    std::string failure;
    long rowsWritten = 0;

    static zip_int64_t Callback(void* state, void* data, zip_uint64_t length,
                                zip_source_cmd_t command) {
        // libzip calls this while zip_close writes the archive, so the rows are pulled from the
        // RowSource only then, and the Content must outlive zip_close.
        auto& self = *static_cast<Content*>(state);
        switch (command) {
            case ZIP_SOURCE_OPEN:
            case ZIP_SOURCE_CLOSE:
            case ZIP_SOURCE_FREE:
                // There is no per-open state, so opening, closing and freeing have nothing to do.
                return 0;
            case ZIP_SOURCE_READ:
                return self.Read(static_cast<char*>(data), length);
            case ZIP_SOURCE_STAT: {
                zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &self.error_);
                if (st == nullptr) return -1;
                // The stat has no fields set, so libzip does not know the size of content.xml
                // ahead of time and reads it until the end.
                zip_stat_init(st);
                return sizeof(zip_stat_t);
            }
            case ZIP_SOURCE_ERROR:
                return zip_error_to_data(&self.error_, data, length);
            case ZIP_SOURCE_SUPPORTS:
                // No seek or tell is listed, so libzip reads the data once, in order.
                return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                      ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                      ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
            default:
                zip_error_set(&self.error_, ZIP_ER_OPNOTSUPP, 0);
                return -1;
        }
    }

private:
    static int Collect(void* context, const char* bytes, int length) {
        // This is libxml2's output callback: it appends everything to pending_ and returns the
        // full length to report that every byte was taken.
        static_cast<Content*>(context)->pending_.append(bytes, static_cast<std::size_t>(length));
        return length;
    }

    zip_int64_t Read(char* data, zip_uint64_t length) {
        // Rows are produced until `length` bytes are waiting or the document is complete. For
        // example, a read of 8192 bytes with 3000 pending produces rows until 8192 are waiting. A
        // short count then means the end, and 0 tells libzip that content.xml is complete.
        while (pending_.size() - offset_ < length && !finished_) {
            if (!Produce()) {
                // The read fails with ZIP_ER_CANCELLED; status and failure keep the reason for
                // WriteOdsFile.
                zip_error_set(&error_, ZIP_ER_CANCELLED, 0);
                return -1;
            }
        }
        const std::size_t n = std::min<std::size_t>(length, pending_.size() - offset_);
        std::memcpy(data, pending_.data() + offset_, n);
        offset_ += n;
        // The consumed front is dropped only when it exceeds 1 MiB and more than half the buffer.
        // This bounds memory without an erase on every read: 1.2 MiB consumed of 2 MiB held drops
        // that 1.2 MiB.
        if (offset_ > (1 << 20) && offset_ * 2 > pending_.size()) {
            pending_.erase(0, offset_);
            offset_ = 0;
        }
        return static_cast<zip_int64_t>(n);
    }

    // Fail returns false so that callers can write `return Fail(...)`.
    bool Fail(WriteResult::Status why, std::string detail = {}) {
        status = why;
        failure = std::move(detail);
        return false;
    }

    // More of the document: its head and first row, a row, or its tail.
    bool Produce() {
        if (writer_ == nullptr) {
            // Collect receives this Content as its context; no close callback is needed, since the
            // writer is freed in the destructor.
            xmlOutputBufferPtr output = xmlOutputBufferCreateIO(&Collect, nullptr, this, nullptr);
            writer_ = output != nullptr ? xmlNewTextWriter(output) : nullptr;
            if (writer_ == nullptr) return Fail(WriteResult::Status::Failed, "out of memory");
            // The first row is taken before Head because it sets the column widths, and it is then
            // written as a row like any other.
            const bool any = rows_.Next(cells_);
            // With no rows at all, the head gets an empty header and declares one plain column.
            if (!Head(any ? cells_ : std::vector<Cell>{})) return WriterFailed();
            if (any && !Row()) return RowFailed();
        } else if (rows_.Next(cells_)) {
            if (!Row()) return RowFailed();
        } else {
            // A table has a row, even an empty one.
            const bool empty = rowsWritten == 0;
            // EndDocument closes every element still open: the table, the spreadsheet, the body
            // and the document.
            if ((empty && (!Element("table:table-row") || !Element("table:table-cell") || !End() ||
                           !End())) ||
                xmlTextWriterEndDocument(writer_) < 0) {
                return WriterFailed();
            }
            finished_ = true;
        }
        // The flush passes the writer's buffered output through Collect into pending_, so that
        // Read sees it.
        return xmlTextWriterFlush(writer_) >= 0 || WriterFailed();
    }

    bool WriterFailed() { return Fail(WriteResult::Status::Failed, "the XML writer failed"); }
    // A row not written: past a bound (status set), or the writer failed.
    bool RowFailed() { return status == WriteResult::Status::Written ? WriterFailed() : false; }

    bool Element(const char* name) { return xmlTextWriterStartElement(writer_, X(name)) >= 0; }
    bool End() { return xmlTextWriterEndElement(writer_) >= 0; }
    bool Attribute(const char* name, const std::string& value) {
        return xmlTextWriterWriteAttribute(writer_, X(name), X(value.c_str())) >= 0;
    }
    bool Attribute(const char* name, const char* value) {
        return xmlTextWriterWriteAttribute(writer_, X(name), X(value)) >= 0;
    }

    // <number:…-style> and the cell style using it.
    bool DataStyle(const char* element, const char* dataName, const char* cellName,
                   const char* body) {
        // The body is written raw, not escaped, so it must itself be well-formed XML. The cell
        // style then points at the number style by its style:data-style-name.
        return Element(element) && Attribute("style:name", dataName) &&
               xmlTextWriterWriteRaw(writer_, X(body)) >= 0 && End() && Element("style:style") &&
               Attribute("style:name", cellName) && Attribute("style:family", "table-cell") &&
               Attribute("style:data-style-name", dataName) && End();
    }

    bool Head(const std::vector<Cell>& header) {
        if (xmlTextWriterStartDocument(writer_, nullptr, "UTF-8", nullptr) < 0 ||
            !Element("office:document-content")) {
            return false;
        }
        const std::pair<const char*, std::string_view> spaces[] = {
            {"xmlns:office", ns::kOffice}, {"xmlns:style", ns::kStyle},   {"xmlns:text", ns::kText},
            {"xmlns:table", ns::kTable},   {"xmlns:number", ns::kNumber}, {"xmlns:fo", ns::kFo},
        };
        for (const auto& [name, uri] : spaces) {
            // The namespaces are declared as plain attributes on the root element.
            if (!Attribute(name, std::string(uri))) return false;
        }
        if (!Attribute("office:version", "1.2") || !Element("office:automatic-styles")) {
            return false;
        }
        for (std::size_t i = 0; i < header.size(); ++i) {
            // A non-text header cell gives ColumnWidthFor an empty text; each column gets a style
            // named co0, co1 and so on.
            const double width =
                ColumnWidthFor(header[i].kind == CellKind::Text ? std::string_view(header[i].text)
                                                                : std::string_view());
            const std::string value = FixedDoubleText(width * 0.22, 2) + "cm";
            if (!Element("style:style") || !Attribute("style:name", "co" + std::to_string(i)) ||
                !Attribute("style:family", "table-column") ||
                !Element("style:table-column-properties") ||
                !Attribute("style:column-width", value) || !End() || !End()) {
                return false;
            }
        }
        const bool styles =
            Element("style:style") && Attribute("style:name", "ceBold") &&
            Attribute("style:family", "table-cell") && Element("style:text-properties") &&
            Attribute("fo:font-weight", "bold") && End() && End() &&
            DataStyle("number:date-style", "NDate", "ceDate",
                      "<number:day number:style=\"long\"/><number:text>.</number:text>"
                      "<number:month number:style=\"long\"/><number:text>.</number:text>"
                      "<number:year number:style=\"long\"/>") &&
            DataStyle("number:time-style", "NTime", "ceTime",
                      "<number:hours number:style=\"long\"/><number:text>:</number:text>"
                      "<number:minutes number:style=\"long\"/><number:text>:</number:text>"
                      "<number:seconds number:style=\"long\"/>") &&
            DataStyle("number:percentage-style", "NPercent", "cePercent",
                      "<number:number number:decimal-places=\"2\" "
                      "number:min-integer-digits=\"1\"/><number:text>%</number:text>") &&
            DataStyle("number:number-style", "NMoney", "ceMoney",
                      "<number:number number:decimal-places=\"2\" number:min-integer-digits=\"1\" "
                      "number:grouping=\"true\"/>") &&
            DataStyle("number:boolean-style", "NBoolean", "ceBoolean", "<number:boolean/>");
        if (!styles || !End() || !Element("office:body") || !Element("office:spreadsheet") ||
            !Element("table:table") || !Attribute("table:name", XmlSafeText(options_.sheetName))) {
            return false;
        }
        for (std::size_t i = 0; i < header.size(); ++i) {
            // Each column points at its coN style in order, so column i gets the width worked out
            // from header cell i.
            if (!Element("table:table-column") ||
                !Attribute("table:style-name", "co" + std::to_string(i)) || !End()) {
                return false;
            }
        }
        if (header.empty() && (!Element("table:table-column") || !End())) return false;
        return true;
    }

    // Text as paragraphs: a paragraph per line, <text:s> for the blanks OpenDocument has a reader
    // drop (at the start of a line, after another blank or a tab). A tab stays a tab: Calc drops
    // <text:tab> from a cell, and keeps the character.
    bool Paragraphs(std::string_view text) {
        // XmlSafeText is applied before the text is split into lines.
        const std::string safe = XmlSafeText(text);
        std::string_view rest = safe;
        for (;;) {
            const std::size_t end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            if (!Element("text:p")) return false;
            std::size_t i = 0;
            while (i < line.size()) {
                if (line[i] == ' ') {
                    std::size_t blanks = 1;
                    while (i + blanks < line.size() && line[i + blanks] == ' ') ++blanks;
                    // The blanks here are dropped at the start of a line or after a tab. Otherwise
                    // the first blank is written as a character, and all of a run at a line start
                    // or after a tab go into text:s. For example, "a   b" gives "a", " ", <text:s
                    // text:c="2"/> and "b", and " x" gives <text:s/> and "x".
                    const bool dropped = i == 0 || line[i - 1] == '\t';
                    std::size_t spaces = blanks;
                    if (!dropped) {
                        if (xmlTextWriterWriteString(writer_, X(" ")) < 0) return false;
                        --spaces;
                    }
                    if (spaces > 0) {
                        if (!Element("text:s")) return false;
                        // text:c is left out for a single blank, since one is the default.
                        if (spaces > 1 && !Attribute("text:c", std::to_string(spaces)))
                            return false;
                        if (!End()) return false;
                    }
                    i += blanks;
                    continue;
                }
                const std::size_t run = line.find(' ', i);
                // The run up to the next blank is written as text, and libxml2 escapes it.
                const std::string piece(line.substr(i, run - i));
                if (xmlTextWriterWriteString(writer_, X(piece.c_str())) < 0) return false;
                i = run == std::string_view::npos ? line.size() : run;
            }
            if (!End()) return false;
            // A text ending in a line end gives an empty last paragraph: "a\n" writes two text:p.
            if (end == std::string_view::npos) return true;
            rest.remove_prefix(end + 1);
        }
    }

    bool TextCell(std::string_view text, bool bold) {
        // Text and Error cells alike are written as strings, with the bold style only in the first
        // rows.
        return Element("table:table-cell") && (!bold || Attribute("table:style-name", "ceBold")) &&
               Attribute("office:value-type", "string") && Paragraphs(text) && End();
    }

    bool WriteCell(const Cell& cell, bool bold) {
        const char* style = StyleOf(cell.kind);
        switch (cell.kind) {
            case CellKind::Empty:
                return Element("table:table-cell") && End();
            case CellKind::Text:
            case CellKind::Error:
                return TextCell(cell.text, bold);
            case CellKind::Number: {
                const std::string value = ShortestDecimal(cell.number, '.');
                // A number that ShortestDecimal cannot write falls back to the cell's text.
                if (value.empty()) return TextCell(cell.text, bold);
                // The value only: Calc shows it by the cell's format, as it does any number.
                return Element("table:table-cell") &&
                       (!bold || Attribute("table:style-name", "ceBold")) &&
                       Attribute("office:value-type", "float") &&
                       Attribute("office:value", value) && End();
            }
            case CellKind::Date:
            case CellKind::Time: {
                const bool date = cell.kind == CellKind::Date;
                const std::string value =
                    date ? DateOfDayNumber(cell.number) : DurationOfDays(cell.number);
                // A value that cannot be written as a date or a duration is written again as a
                // plain Number cell with the same value, which may in turn fall back to text.
                if (value.empty()) return WriteCell(Cell::OfNumber(cell.number), bold);
                // A cell has one style name, so date, time, percentage, currency and boolean cells
                // keep their data style and are not bold, even in bold rows.
                return Element("table:table-cell") && Attribute("table:style-name", style) &&
                       Attribute("office:value-type", date ? "date" : "time") &&
                       Attribute(date ? "office:date-value" : "office:time-value", value) && End();
            }
            case CellKind::Percentage:
            case CellKind::Currency: {
                const std::string value = ShortestDecimal(cell.number, '.');
                if (value.empty()) return TextCell(cell.text, bold);
                return Element("table:table-cell") && Attribute("table:style-name", style) &&
                       Attribute("office:value-type",
                                 cell.kind == CellKind::Percentage ? "percentage" : "float") &&
                       Attribute("office:value", value) && End();
            }
            case CellKind::Boolean:
                return Element("table:table-cell") && Attribute("table:style-name", style) &&
                       Attribute("office:value-type", "boolean") &&
                       Attribute("office:boolean-value", cell.number != 0 ? "true" : "false") &&
                       End();
        }
        return false;
    }

    bool Row() {
        // The row bound is checked before anything is written, so a refused row leaves no partial
        // element.
        if (rowsWritten >= kMaxRows) return Fail(WriteResult::Status::TooManyRows);
        std::size_t width = cells_.size();
        while (width > 0 && cells_[width - 1].kind == CellKind::Empty) --width;
        if (width > static_cast<std::size_t>(kMaxColumns)) {
            return Fail(WriteResult::Status::TooManyColumns);
        }
        // The first options_.boldRows rows are bold.
        const bool bold = static_cast<std::size_t>(rowsWritten) < options_.boldRows;
        if (!Element("table:table-row")) return false;
        for (std::size_t i = 0; i < width;) {
            if (cells_[i].kind != CellKind::Empty) {
                if (!WriteCell(cells_[i], bold)) return false;
                ++i;
                continue;
            }
            std::size_t empties = 1;
            while (cells_[i + empties].kind == CellKind::Empty) ++empties;  // one follows: width
            // A run of empty cells becomes one cell with a repeat count: [A, Empty, Empty, B]
            // gives A, a cell repeated 2 times, and B.
            if (!Element("table:table-cell") ||
                (empties > 1 &&
                 !Attribute("table:number-columns-repeated", std::to_string(empties))) ||
                !End()) {
                return false;
            }
            i += empties;
        }
        // A row with no content still gets one empty cell.
        if (width == 0 && (!Element("table:table-cell") || !End())) return false;
        if (!End()) return false;
        // A row counts only once its element is closed.
        ++rowsWritten;
        return true;
    }

    RowSource& rows_;
    const WriteOptions& options_;
    xmlTextWriterPtr writer_ = nullptr;
    std::vector<Cell> cells_;
    std::string pending_;
    std::size_t offset_ = 0;
    bool finished_ = false;
    zip_error_t error_;
};

// META-INF/manifest.xml.
std::string Manifest() {
    // The manifest lists "/" with the mimetype and content.xml. If the buffer or the writer cannot
    // be made, the text comes back empty.
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlTextWriterPtr writer = buffer != nullptr ? xmlNewTextWriterMemory(buffer, 0) : nullptr;
    std::string text;
    if (writer != nullptr) {
        const auto entry = [writer](const char* path, std::string_view type) {
            xmlTextWriterStartElement(writer, X("manifest:file-entry"));
            xmlTextWriterWriteAttribute(writer, X("manifest:full-path"), X(path));
            if (std::strcmp(path, "/") == 0) {
                xmlTextWriterWriteAttribute(writer, X("manifest:version"), X("1.2"));
            }
            xmlTextWriterWriteAttribute(writer, X("manifest:media-type"),
                                        X(std::string(type).c_str()));
            xmlTextWriterEndElement(writer);
        };
        xmlTextWriterStartDocument(writer, nullptr, "UTF-8", nullptr);
        xmlTextWriterStartElement(writer, X("manifest:manifest"));
        xmlTextWriterWriteAttribute(writer, X("xmlns:manifest"),
                                    X(std::string(ns::kManifest).c_str()));
        xmlTextWriterWriteAttribute(writer, X("manifest:version"), X("1.2"));
        entry("/", kMimetype);
        entry("content.xml", "text/xml");
        xmlTextWriterEndDocument(writer);
        xmlFreeTextWriter(writer);
        text.assign(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                    static_cast<std::size_t>(xmlBufferLength(buffer)));
    }
    if (buffer != nullptr) xmlBufferFree(buffer);
    return text;
}

// Adds `bytes` (kept by the caller until the archive is closed) as the entry `name`.
bool AddBytes(zip_t* archive, const char* name, std::string_view bytes, zip_int32_t method) {
    // Flag 0 tells libzip not to free the bytes, so they must stay alive until zip_close.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (source == nullptr) return false;
    const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // A source that was not added is still the caller's and is freed here; once added, the
        // archive owns it.
        zip_source_free(source);
        return false;
    }
    return zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method, 0) == 0;
}

}  // namespace

WriteResult WriteOdsFile(const std::string& path, RowSource& rows, const WriteOptions& options) {
    int code = 0;
    // ZIP_TRUNCATE replaces any file already at the path.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        WriteResult result{WriteResult::Status::Failed, zip_error_strerror(&error), 0};
        zip_error_fini(&error);
        return result;
    }
    // manifest and content are read by libzip only during zip_close, so both stay in scope until
    // it returns.
    const std::string manifest = Manifest();
    Content content(rows, options);
    // "mimetype" is added first and stored, not deflated, so it comes first in the archive and its
    // bytes are readable as they are.
    bool added = AddBytes(archive, "mimetype", kMimetype, ZIP_CM_STORE) &&
                 AddBytes(archive, "META-INF/manifest.xml", manifest, ZIP_CM_DEFLATE);
    if (added) {
        zip_source_t* source = zip_source_function(archive, &Content::Callback, &content);
        const zip_int64_t index =
            source != nullptr ? zip_file_add(archive, "content.xml", source, ZIP_FL_ENC_UTF_8) : -1;
        // Only a source that was made but not added is freed here.
        if (index < 0 && source != nullptr) zip_source_free(source);
        added = index >= 0 && zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                                       ZIP_CM_DEFLATE, kDeflateLevel) == 0;
    }
    // zip_close writes the archive, and that is when Content::Callback pulls and writes the rows.
    if (added && zip_close(archive) == 0) {
        return {WriteResult::Status::Written, {}, content.rowsWritten};
    }
    // A reason set by Content is reported first; otherwise the failure is libzip's own, with its
    // message.
    WriteResult result{content.status, content.failure, content.rowsWritten};
    if (result.status == WriteResult::Status::Written) {
        result = {WriteResult::Status::Failed, zip_error_strerror(zip_get_error(archive)),
                  content.rowsWritten};
    }
    // After a failed close the archive is still open, and zip_discard frees it without writing.
    zip_discard(archive);
    return result;
}

}  // namespace zenovar::keys::spreadsheet
