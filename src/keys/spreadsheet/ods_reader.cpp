// SPDX-License-Identifier: MIT
#include "keys/spreadsheet/ods_reader.h"

#include <charconv>
#include <cstring>
#include <unordered_set>

#include "keys/spreadsheet/cell_dates.h"
#include "keys/spreadsheet/row_builder.h"
#include "keys/spreadsheet/shortest_decimal.h"
#include "keys/spreadsheet/xml_names.h"
#include "keys/spreadsheet/xml_stream.h"

namespace zenovar::keys::spreadsheet {

namespace {

constexpr std::string_view kContent = "content.xml";

// A count attribute ("number-rows-repeated"): 1 when absent or not a positive number; large
// values are kept (a row of empty cells may repeat to the end of the sheet).
long CountOf(const char* text) {
    // A missing attribute counts as one copy. from_chars reads only the leading digits, so "3x"
    // gives 3, while "0", "-2" or "abc" give 1. A number too big for a long gives kMaxRows *
    // kMaxColumns, which is enough to pass either bound.
    if (text == nullptr) return 1;
    long value = 0;
    const auto [end, ec] = std::from_chars(text, text + std::strlen(text), value);
    if (ec == std::errc::result_out_of_range) return kMaxRows * kMaxColumns;
    if (ec != std::errc() || value < 1) return 1;
    return value;
}

// The name of the table settings.xml says the spreadsheet opens on (the first view's
// ActiveTable), or "".
class ActiveTableSetting : public XmlHandler {
public:
    // The parser is held as a reference to a pointer so that the handler can exist before its
    // parser does; OpenOds sets the pointer once the parser is made.
    explicit ActiveTableSetting(XmlPartParser*& parser) : parser_(parser) {}

    void Start(const XmlName& name, const char** attributes) override {
        if (!name.Is(ns::kConfig, "config-item")) return;
        const char* item = AttributeOf(attributes, ns::kConfig, "name");
        // inItem_ is reset at every config-item start, so it is true only inside an item whose
        // name is exactly ActiveTable.
        inItem_ = item != nullptr && std::strcmp(item, "ActiveTable") == 0;
    }
    void End(const XmlName& name) override {
        // The end of the first ActiveTable item ends the parse, so that item's value is the one
        // kept and the rest of settings.xml is never read.
        if (inItem_ && name.Is(ns::kConfig, "config-item")) parser_->Stop();
    }
    void Text(std::string_view text) override {
        // value stops growing once it holds 1024 bytes, though a single chunk of text may take it
        // past that.
        if (inItem_ && value.size() < 1024) value.append(text);
    }

    std::string value;

private:
    XmlPartParser*& parser_;
    bool inItem_ = false;
};

// content.xml: the hidden tables' styles, then the rows of the table read.
class OdsContent : public XmlHandler {
public:
    // `active`: the table to read when visible; empty: the first visible one.
    OdsContent(std::string active, XmlPartParser*& parser)
        : active_(std::move(active)), parser_(parser) {}

    // Found becomes true when a table is picked for reading, and it stays true after that table
    // ends; OdsReader checks it to tell "no such table" from "table done".
    bool Found() const { return found_; }
    const std::string& TableName() const { return tableName_; }

    // A row is ready: it, the number of its first copy and how many copies.
    bool ready = false;
    // These are set by RowEnd and read by OdsReader::Next, which clears ready after taking the row
    // out of the RowBuilder.
    long readyNumber = 0, readyCopies = 0;
    RowBuilder row;

    void Start(const XmlName& name, const char** attributes) override {
        // depth_ counts every element, skipped or not, before any early return, so that End's
        // decrement always balances it.
        ++depth_;
        if (skipDepth_ != 0) return;
        if (inCell_) {
            CellContentStart(name, attributes);
            return;
        }
        // A table's style is looked up in hidden_ when the table starts, so only the styles seen
        // earlier in the stream can hide it.
        if (name.space == ns::kStyle) {
            StyleStart(name, attributes);
            return;
        }
        if (name.space != ns::kTable) return;
        if (name.local == "table") {
            TableStart(attributes);
        } else if (!reading_) {
            return;
        } else if (name.local == "table-row") {
            row.Clear();
            column_ = 0;
            // A new row clears the builder and restarts at column 0; rowCopies_ is the row's
            // repeat count, used by RowEnd.
            rowCopies_ = CountOf(AttributeOf(attributes, ns::kTable, "number-rows-repeated"));
        } else if (name.local == "table-cell" || name.local == "covered-table-cell") {
            CellStart(name.local == "covered-table-cell", attributes);
        }
    }

    void End(const XmlName& name) override {
        --depth_;
        if (skipDepth_ != 0) {
            // skipDepth_ is the depth just after the skipped element's start. Its children return
            // to that depth, and only its own end goes below it. For example, skipDepth_ = 3, a
            // child brings the depth to 4 and back to 3, and the element's end brings it to 2,
            // which ends the skip.
            if (depth_ < skipDepth_) skipDepth_ = 0;
            return;
        }
        if (inCell_) {
            // cellDepth_ is the depth outside the cell, so only the cell's own end reaches it, not
            // the end of a paragraph or span inside it.
            if (depth_ == cellDepth_) {
                CellEnd();
            } else if (name.space == ns::kText && (name.local == "p" || name.local == "h")) {
                inParagraph_ = false;
            }
            return;
        }
        if (name.Is(ns::kStyle, "style")) inTableStyle_ = false;
        if (!reading_ || name.space != ns::kTable) return;
        // tableDepth_ is the depth outside the table that is read, so only that table's own end
        // stops the parse.
        if (name.local == "table" && depth_ == tableDepth_) {
            reading_ = false;
            // Once the table that is read ends, the rest of content.xml is not parsed.
            parser_->Stop();
        } else if (name.local == "table-row") {
            RowEnd();
        }
    }

    void Text(std::string_view text) override {
        // The paragraph's characters as they are: Calc keeps blanks, tabs and line ends of a
        // cell's text (and writes its cells so), where OpenDocument would have them collapse.
        if (inParagraph_ && skipDepth_ == 0 && collect_) Append(text);
    }

private:
    void StyleStart(const XmlName& name, const char** attributes) {
        if (name.local == "style") {
            const char* family = AttributeOf(attributes, ns::kStyle, "family");
            const char* styleName = AttributeOf(attributes, ns::kStyle, "name");
            // Only a style:style of family "table" that has a name opens a table style; its later
            // table-properties decide whether the style hides a table.
            inTableStyle_ =
                family != nullptr && styleName != nullptr && std::strcmp(family, "table") == 0;
            if (inTableStyle_) styleName_ = styleName;
        } else if (name.local == "table-properties" && inTableStyle_) {
            const char* display = AttributeOf(attributes, ns::kTable, "display");
            if (display != nullptr && std::strcmp(display, "false") == 0 &&
                hidden_.size() < kMaxFormats) {
                hidden_.insert(styleName_);
            }
        }
    }

    void TableStart(const char** attributes) {
        // found_ allows only one table per pass through content.xml.
        if (reading_ || found_) {  // a table inside the table read, or after it
            skipDepth_ = depth_;
            return;
        }
        const char* tableName = AttributeOf(attributes, ns::kTable, "name");
        const char* style = AttributeOf(attributes, ns::kTable, "style-name");
        // A table with no style name is visible.
        const bool visible = style == nullptr || !hidden_.contains(style);
        const std::string nameText = tableName != nullptr ? tableName : "";
        // With a name to look for, any other table is skipped, even a visible one; with none, the
        // first visible table is taken.
        if (!visible || (!active_.empty() && nameText != active_)) {
            skipDepth_ = depth_;  // its rows are not read
            return;
        }
        reading_ = found_ = true;
        tableDepth_ = depth_ - 1;
        tableName_ = nameText;
        rowNumber_ = 0;
    }

    void CellStart(bool covered, const char** attributes) {
        inCell_ = true;
        // As in Start, depth_ already counts this cell, so depth_ - 1 is the depth that its end
        // will restore.
        cellDepth_ = depth_ - 1;
        cellCopies_ = CountOf(AttributeOf(attributes, ns::kTable, "number-columns-repeated"));
        // Every field of the cell is reset here, because a cell that sets nothing must not keep
        // the previous cell's value.
        cell_.kind = CellKind::Empty;
        cell_.number = 0;
        cell_.text.clear();
        text_.clear();
        paragraphs_ = 0;
        collect_ = false;
        // A covered cell stays Empty and collects no text, but CellEnd still puts it so that it
        // takes up its columns.
        if (covered) return;  // the merged range's value is in its first cell

        const char* type = AttributeOf(attributes, ns::kOffice, "value-type");
        const char* extType = AttributeOf(attributes, ns::kCalcExt, "value-type");
        const std::string_view valueType = type != nullptr ? type : "";
        // The calcext error type wins over any office type. The error's text comes from the cell's
        // paragraphs.
        if (extType != nullptr && std::strcmp(extType, "error") == 0) {
            cell_.kind = CellKind::Error;
            collect_ = true;
            return;
        }
        std::optional<double> value;
        if (valueType == "float" || valueType == "percentage" || valueType == "currency") {
            const char* stored = AttributeOf(attributes, ns::kOffice, "value");
            // A missing value attribute, or one that StoredDouble rejects, leaves value empty and
            // makes the cell fall back to its text below.
            value = stored != nullptr ? StoredDouble(stored) : std::nullopt;
            cell_.kind = valueType == "float"        ? CellKind::Number
                         : valueType == "percentage" ? CellKind::Percentage
                                                     : CellKind::Currency;
        } else if (valueType == "date") {
            const char* stored = AttributeOf(attributes, ns::kOffice, "date-value");
            value = stored != nullptr ? DayNumberOfDate(stored) : std::nullopt;
            cell_.kind = CellKind::Date;
        } else if (valueType == "time") {
            const char* stored = AttributeOf(attributes, ns::kOffice, "time-value");
            value = stored != nullptr ? DaysOfDuration(stored) : std::nullopt;
            cell_.kind = CellKind::Time;
        } else if (valueType == "boolean") {
            // "true" or "1" gives 1, any other stored value gives 0, and a missing attribute falls
            // back to text.
            const char* stored = AttributeOf(attributes, ns::kOffice, "boolean-value");
            if (stored != nullptr &&
                (std::strcmp(stored, "true") == 0 || std::strcmp(stored, "1") == 0)) {
                value = 1;
            } else if (stored != nullptr) {
                value = 0;
            }
            cell_.kind = CellKind::Boolean;
        } else {
            // A string, or no type: the text, from office:string-value (a formula's text) or the
            // paragraphs.
            cell_.kind = CellKind::Text;
            // A stored string-value takes the place of the paragraphs, and the paragraphs are then
            // not collected.
            if (const char* stored = AttributeOf(attributes, ns::kOffice, "string-value")) {
                text_ = stored;
                CheckTextLength();
            } else {
                collect_ = true;
            }
            return;
        }
        if (value) {
            cell_.number = *value;
        } else {  // a value the file does not give right: its text, as typed
            cell_.kind = CellKind::Text;
            collect_ = true;
        }
    }

    void CellContentStart(const XmlName& name, const char** attributes) {
        // depth_ already counts this element, so skipDepth_ marks it and everything inside it is
        // passed over.
        if (name.Is(ns::kOffice, "annotation") || name.space == ns::kDraw ||
            name.Is(ns::kTable, "table")) {
            skipDepth_ = depth_;  // a comment, a drawing, a table in the cell: not its value
            return;
        }
        if (name.space != ns::kText || !collect_) return;
        if (name.local == "p" || name.local == "h") {
            // Paragraphs after the first are joined by a line end: the paragraphs "a" and "b" give
            // "a\nb".
            if (paragraphs_++ > 0) Append("\n");
            inParagraph_ = true;
        } else if (!inParagraph_) {
            return;
        } else if (name.local == "s") {
            // A missing c attribute means one blank. The count is capped at kMaxRowTextBytes + 1,
            // so a huge c still marks the text too long without making a huge string.
            const long count = CountOf(AttributeOf(attributes, ns::kText, "c"));
            Append(std::string(static_cast<std::size_t>(
                                   std::min<long>(count, static_cast<long>(kMaxRowTextBytes) + 1)),
                               ' '));
        } else if (name.local == "tab") {
            Append("\t");
        } else if (name.local == "line-break") {
            Append("\n");
        }
    }

    void Append(std::string_view text) {
        text_.append(text);
        CheckTextLength();
    }

    void CheckTextLength() {
        if (text_.size() > kMaxRowTextBytes) {
            text_.resize(kMaxRowTextBytes + 1);  // enough to mark the row too long
            // Collecting stops, so later text in this cell is dropped instead of appended.
            collect_ = false;
        }
    }

    void CellEnd() {
        inCell_ = inParagraph_ = false;
        // Only Text and Error cells take the collected text. A Text cell with none, such as an
        // untyped cell with no paragraph, becomes Empty.
        if (cell_.kind == CellKind::Text || cell_.kind == CellKind::Error) {
            cell_.text.swap(text_);
            if (cell_.kind == CellKind::Text && cell_.text.empty()) cell_.kind = CellKind::Empty;
        }
        if (!row.Put(column_, cell_, cellCopies_)) {
            // The builder refused the cell, which stops the parse with a TooManyColumns error
            // naming content.xml.
            parser_->Stop({SpreadsheetError::Kind::TooManyColumns, {}, std::string(kContent), {}});
            return;
        }
        // The column is capped at kMaxColumns + 1 so that repeat counts cannot overflow it. For
        // example, column 5 with 3 copies gives 8.
        column_ = std::min(column_ + cellCopies_, kMaxColumns + 1);
    }

    void RowEnd() {
        // Rows are numbered from 1. An empty row still moves the numbering on: if three empty rows
        // come first, the next row is reported as number 4.
        const long first = rowNumber_ + 1;
        rowNumber_ = std::min(rowNumber_ + rowCopies_, kMaxRows + 1);
        if (row.Empty()) return;
        // Only a row that has content and ends past kMaxRows is an error; empty rows past the
        // bound are passed over.
        if (rowNumber_ > kMaxRows) {
            parser_->Stop({SpreadsheetError::Kind::TooManyRows, {}, std::string(kContent), {}});
            return;
        }
        ready = true;
        readyNumber = first;
        // For example, rowNumber_ = 10 and rowCopies_ = 3 give first = 11, rowNumber_ = 13 and 3
        // copies.
        readyCopies = rowNumber_ - first + 1;
        // Pause hands control back to OdsReader::Next with the row ready.
        parser_->Pause();
    }

    const std::string active_;
    XmlPartParser*& parser_;
    std::unordered_set<std::string> hidden_;
    bool inTableStyle_ = false;
    std::string styleName_;

    // Nesting depths: the current depth, the skipped element's depth (0 when nothing is skipped),
    // and the depths outside the table and the cell.
    int depth_ = 0, skipDepth_ = 0, tableDepth_ = 0, cellDepth_ = 0;
    bool reading_ = false, found_ = false;
    std::string tableName_;
    long rowNumber_ = 0, rowCopies_ = 1, column_ = 0, cellCopies_ = 1;

    bool inCell_ = false, inParagraph_ = false, collect_ = false;
    int paragraphs_ = 0;
    Cell cell_;
    std::string text_;
};

class OdsReader : public SheetReader {
public:
    OdsReader(std::unique_ptr<ZipArchive> archive, std::string active)
        : archive_(std::move(archive)), active_(std::move(active)) {}

    bool Start(SpreadsheetError& error) { return Begin(active_, error); }

    bool Next(SheetRow& row) override {
        // A repeated row is served from last_ with the next number, without parsing.
        if (copiesLeft_ > 0) {
            row.cells = last_.cells;
            row.tooLong = last_.tooLong;
            row.number = ++lastNumber_;
            --copiesLeft_;
            return true;
        }
        // After an error or after Finish, every later call returns false.
        if (error_ || parser_ == nullptr) return false;
        for (;;) {
            const bool paused = parser_->Next(error_);
            if (error_) return Finish();
            if (content_->ready) {
                content_->ready = false;
                SheetRow& made = content_->row.Row();
                // The cells are swapped out of the builder, not copied; the builder is cleared at
                // the next row start anyway.
                row.cells.swap(made.cells);
                row.tooLong = made.tooLong;
                row.number = lastNumber_ = content_->readyNumber;
                sheetName_ = content_->TableName();
                copiesLeft_ = content_->readyCopies - 1;
                // last_ keeps a copy only when repeats remain to be served.
                if (copiesLeft_ > 0) last_ = row;
                return true;
            }
            if (paused) continue;
            // The end of the part: the active table was not there (or is hidden): read the first
            // visible one instead.
            if (!content_->Found() && !active_.empty()) {
                active_.clear();
                if (!Begin({}, error_)) return Finish();
                continue;
            }
            if (!content_->Found()) error_ = {SpreadsheetError::Kind::NoSheet, {}, {}, {}};
            return Finish();
        }
    }

private:
    bool Begin(std::string active, SpreadsheetError& error) {
        // The old parser refers to the old handler, so it is destroyed before content_ is
        // replaced.
        parser_.reset();
        const std::optional<std::uint64_t> index = archive_->Find(kContent);
        if (!index) {
            error = {SpreadsheetError::Kind::Damaged, {}, std::string(kContent), "missing"};
            return false;
        }
        ZipPart part = archive_->Open(*index, error);
        if (!part) return false;
        // current_ is passed by reference and set only after the parser exists, the same order
        // that OpenOds uses.
        content_ = std::make_unique<OdsContent>(std::move(active), current_);
        parser_ = std::make_unique<XmlPartParser>(std::move(part), *content_);
        current_ = parser_.get();
        return true;
    }

    bool Finish() {
        // Dropping the parser makes later Next calls return false.
        parser_.reset();
        return false;
    }

    std::unique_ptr<ZipArchive> archive_;
    std::string active_;
    std::unique_ptr<OdsContent> content_;
    std::unique_ptr<XmlPartParser> parser_;
    // This is the pointer that the OdsContent handler reaches its parser through; Begin updates it
    // for each new parser.
    XmlPartParser* current_ = nullptr;
    SheetRow last_;
    long lastNumber_ = 0, copiesLeft_ = 0;
};

}  // namespace

std::unique_ptr<SheetReader> OpenOds(std::unique_ptr<ZipArchive> archive, SpreadsheetError& error) {
    std::string active;
    // settings.xml is optional. Without it, active stays empty and the first visible table is
    // read.
    if (const std::optional<std::uint64_t> index = archive->Find("settings.xml")) {
        ZipPart part = archive->Open(*index, error);
        if (!part) return nullptr;
        XmlPartParser* current = nullptr;
        ActiveTableSetting setting(current);
        XmlPartParser parser(std::move(part), setting);
        current = &parser;
        // A settings.xml that fails to parse fails the open.
        if (!parser.ParseAll(error)) return nullptr;
        active = std::move(setting.value);
    }
    auto reader = std::make_unique<OdsReader>(std::move(archive), std::move(active));
    // Start only opens content.xml and reads no row, so a missing or unreadable content.xml fails
    // the open here.
    if (!reader->Start(error)) return nullptr;
    return reader;
}

}  // namespace zenovar::keys::spreadsheet
