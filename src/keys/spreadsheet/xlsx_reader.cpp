// SPDX-License-Identifier: MIT
#include "keys/spreadsheet/xlsx_reader.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <vector>

#include "keys/spreadsheet/cell_dates.h"
#include "keys/spreadsheet/number_format_kind.h"
#include "keys/spreadsheet/row_builder.h"
#include "keys/spreadsheet/shortest_decimal.h"
#include "keys/spreadsheet/xml_names.h"
#include "keys/spreadsheet/xml_stream.h"
#include "keys/utf8.h"

namespace zenovar::keys::spreadsheet {

namespace {

// Days between Excel's two calendars: a 1904-based day number plus this is a 1900-based one.
constexpr double kDays1904 = 1462;

// Both the transitional and the strict SpreadsheetML namespaces match, so the same handlers read
// either kind of file.
bool IsMl(const XmlName& name, std::string_view local) {
    return name.local == local &&
           (name.space == ns::kSpreadsheetMl || name.space == ns::kSpreadsheetMlStrict);
}

const char* RelationshipId(const char** attributes) {
    const char* id = AttributeOf(attributes, ns::kRelationships, "id");
    return id != nullptr ? id : AttributeOf(attributes, ns::kRelationshipsStrict, "id");
}

bool IsTrue(const char* value) {
    return value != nullptr && (std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0);
}

// Succeeds only when the whole text is the number: "12x" fails because `end` stops short, and a
// value out of the type's range fails through `ec`.
template <typename Number>
bool NumberOf(std::string_view text, Number& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code unit of an escape "_xHHHH_" at `text[at]`, or -1.
int EscapeAt(std::string_view text, std::size_t at) {
    // Needs seven characters: '_', 'x', four hex digits and '_'. For example, "_x0041_" gives
    // 0x41.
    if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_') {
        return -1;
    }
    int unit = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// A cell reference's column ("BC12" → 54, A being 0) and row (12), either of which may be absent
// (-1); false when it is not a reference.
bool ReferenceOf(std::string_view reference, long& column, long& row) {
    column = row = -1;
    std::size_t i = 0;
    long letters = 0;
    while (i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z') {
        // Past the last column the number only needs to stay past it.
        letters = std::min(letters * 26 + (reference[i] - 'A' + 1), kMaxColumns + 1);
        ++i;
    }
    // Example: "BC12" gives letters 2·26 + 3 = 55, so column 54 and row 12. "12" alone gives
    // column -1 and row 12.
    if (i > 0) column = letters - 1;
    if (i < reference.size()) {
        long number = 0;
        // "A0" and "A-1" fail by being below 1, and "A1B" fails for not parsing whole. Lowercase
        // letters are not column letters, so "a1" fails too.
        if (!NumberOf(reference.substr(i), number) || number < 1) return false;
        row = number;
    }
    // An empty reference is not a reference.
    return i > 0 || row > 0;
}

// A part's path from a relationship's target: relative to the folder of the part that names it,
// or from the root when it starts with "/".
std::string ResolvePart(std::string_view from, std::string_view target) {
    // Example: from "xl/worksheets/sheet1.xml", the target "../styles.xml" gives [xl, worksheets],
    // then ".." leaves [xl], giving "xl/styles.xml". ".." at the root is ignored.
    std::vector<std::string> segments;
    if (!target.starts_with('/')) {
        // With an empty `from` (the package's own relationships), rfind gives npos and npos + 1 is
        // 0, so the folder is empty and targets resolve from the root.
        std::string_view folder = from.substr(0, from.rfind('/') + 1);
        // The folder ends with '/', so every find hits a slash and the loop ends once it is used
        // up.
        while (!folder.empty()) {
            const std::size_t slash = folder.find('/');
            segments.emplace_back(folder.substr(0, slash));
            folder.remove_prefix(slash + 1);
        }
    }
    while (!target.empty()) {
        const std::size_t slash = target.find('/');
        const std::string_view segment = target.substr(0, slash);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.emplace_back(segment);
        }
        // A target without a trailing slash ends on its last segment here.
        if (slash == std::string_view::npos) break;
        target.remove_prefix(slash + 1);
    }
    std::string path;
    for (const std::string& segment : segments) {
        if (!path.empty()) path += '/';
        path += segment;
    }
    return path;
}

// The relationships of one part (_rels/….rels): id → type and resolved target.
class Relationships : public XmlHandler {
public:
    struct Relationship {
        std::string type, target;
    };

    explicit Relationships(std::string source) : source_(std::move(source)) {}

    void Start(const XmlName& name, const char** attributes) override {
        // Relationships past kMaxEntries are dropped quietly, without an error.
        if (!name.Is(ns::kPackageRelationships, "Relationship") || all.size() >= kMaxEntries) {
            return;
        }
        const char* id = AttributeOf(attributes, {}, "Id");
        const char* type = AttributeOf(attributes, {}, "Type");
        const char* target = AttributeOf(attributes, {}, "Target");
        const char* mode = AttributeOf(attributes, {}, "TargetMode");
        // Entries lacking Id, Type or Target are skipped, and so are those that point outside the
        // package.
        if (id == nullptr || type == nullptr || target == nullptr ||
            (mode != nullptr && std::strcmp(mode, "External") == 0)) {
            return;
        }
        // emplace keeps the first of duplicate ids.
        all.emplace(id, Relationship{type, ResolvePart(source_, target)});
    }
    void End(const XmlName&) override {}
    void Text(std::string_view) override {}

    // The target of the first relationship whose type ends with `/kind`.
    std::string OfType(std::string_view kind) const {
        // The map is ordered by id, so "first" means the smallest id, not the earliest in the
        // file. The '/' check makes "…/styles" match "styles" but not "…/mystyles".
        for (const auto& [id, relationship] : all) {
            const std::string_view type = relationship.type;
            if (type.ends_with(kind) && type.size() > kind.size() &&
                type[type.size() - kind.size() - 1] == '/') {
                return relationship.target;
            }
        }
        return {};
    }

    // Id → type and target resolved against the part the relationships belong to.
    std::map<std::string, Relationship> all;

private:
    std::string source_;
};

struct SheetEntry {
    std::string name, id;
    bool visible = true;
};

class Workbook : public XmlHandler {
public:
    // A <sheet> whose state is anything but "visible" (or absent) is marked not visible.
    void Start(const XmlName& name, const char** attributes) override {
        if (IsMl(name, "sheet") && sheets.size() < kMaxEntries) {
            const char* sheetName = AttributeOf(attributes, {}, "name");
            const char* id = RelationshipId(attributes);
            const char* state = AttributeOf(attributes, {}, "state");
            sheets.push_back({sheetName != nullptr ? sheetName : "", id != nullptr ? id : "",
                              state == nullptr || std::strcmp(state, "visible") == 0});
        } else if (IsMl(name, "workbookView") && !viewSeen_) {
            // Only the first workbookView sets activeTab. A missing or unreadable activeTab means
            // the first sheet.
            viewSeen_ = true;
            const char* tab = AttributeOf(attributes, {}, "activeTab");
            if (tab == nullptr || !NumberOf(std::string_view(tab), activeTab)) activeTab = 0;
        } else if (IsMl(name, "workbookPr")) {
            date1904 = IsTrue(AttributeOf(attributes, {}, "date1904"));
        }
    }
    void End(const XmlName&) override {}
    void Text(std::string_view) override {}

    std::vector<SheetEntry> sheets;
    // May be negative or past the sheets, and Start checks it before use.
    long activeTab = 0;
    bool date1904 = false;

private:
    bool viewSeen_ = false;
};

// styles.xml: the kind of value each cell format (a cell's "s") shows.
class Styles : public XmlHandler {
public:
    // Keeps a reference to the reader's current_, so Fail stops whichever parser is running at
    // that moment.
    explicit Styles(XmlPartParser*& parser) : parser_(parser) {}

    void Start(const XmlName& name, const char** attributes) override {
        // Custom codes are looked up when each xf is read, so only codes seen before cellXfs take
        // effect.
        if (IsMl(name, "numFmt")) {
            const char* id = AttributeOf(attributes, {}, "numFmtId");
            const char* code = AttributeOf(attributes, {}, "formatCode");
            int number = 0;
            if (id == nullptr || code == nullptr || !NumberOf(std::string_view(id), number)) return;
            // Fail returns void, so `return Fail();` both stops the parse and leaves.
            if (codes_.size() >= kMaxFormats) return Fail();
            codes_[number] = KindOfFormatCode(code);
        } else if (IsMl(name, "cellXfs")) {
            inCellFormats_ = true;
        } else if (IsMl(name, "xf") && inCellFormats_) {
            if (kinds.size() >= kMaxFormats) return Fail();
            const char* id = AttributeOf(attributes, {}, "numFmtId");
            int number = 0;
            // An xf without a readable numFmtId counts as format 0.
            if (id == nullptr || !NumberOf(std::string_view(id), number)) number = 0;
            const auto own = codes_.find(number);
            // A custom code with a built-in id replaces the built-in kind.
            kinds.push_back(own != codes_.end() ? own->second : KindOfBuiltInFormat(number));
        }
    }
    void End(const XmlName& name) override {
        if (IsMl(name, "cellXfs")) inCellFormats_ = false;
    }
    void Text(std::string_view) override {}

    std::vector<CellKind> kinds;

private:
    void Fail() {
        parser_->Stop({SpreadsheetError::Kind::TooManyItems, {}, parser_->PartName(), "formats"});
    }

    XmlPartParser*& parser_;
    std::map<int, CellKind> codes_;
    bool inCellFormats_ = false;
};

// Collects the text of a string item (<si> or <is>): its <t>, or its runs' <t>, without the
// phonetic runs (<rPh>).
class StringItemText {
public:
    void Start(const XmlName& name) {
        // phonetic_ counts nested rPh, so a <t> inside any phonetic run is skipped, while the <t>
        // of ordinary runs is collected.
        if (IsMl(name, "rPh")) ++phonetic_;
        if (IsMl(name, "t") && phonetic_ == 0) inText_ = true;
    }
    void End(const XmlName& name) {
        if (IsMl(name, "rPh")) --phonetic_;
        if (IsMl(name, "t")) inText_ = false;
    }
    // False when the text passes `limit` bytes.
    bool Text(std::string_view text, std::string& out, std::size_t limit) {
        if (!inText_) return true;
        // The room left is `limit` minus out.size(), or 0 when out is already past it. Text that
        // does not fit is not appended at all. Example: limit 10, out 8 and text 3 give 3 > 2, so
        // false.
        if (text.size() > limit - std::min(limit, out.size())) return false;
        out.append(text);
        return true;
    }
    void Reset() { phonetic_ = 0, inText_ = false; }

private:
    int phonetic_ = 0;
    bool inText_ = false;
};

// sharedStrings.xml, all of it in one buffer.
class SharedStrings : public XmlHandler {
public:
    explicit SharedStrings(XmlPartParser*& parser) : parser_(parser) {}

    void Start(const XmlName& name, const char**) override {
        if (IsMl(name, "si")) {
            inItem_ = true;
            item_.clear();
            text_.Reset();
        } else if (inItem_) {
            text_.Start(name);
        }
    }
    void End(const XmlName& name) override {
        if (!inItem_) return;
        if (!IsMl(name, "si")) return text_.End(name);
        inItem_ = false;
        // Escapes are decoded before the limits are checked, so the limits count decoded bytes.
        DecodeOoxmlEscapes(item_);
        if (ends_.size() >= kMaxSharedStrings) return Fail("strings");
        // Written as a subtraction, so the sum cannot overflow. buffer_ stays within
        // kMaxSharedStringBytes.
        if (item_.size() > kMaxSharedStringBytes - buffer_.size()) return Fail("MiB of strings");
        buffer_ += item_;
        // Strings are stored back to back and ends_[i] is where string i ends. Example: "ab", "",
        // "c" give buffer "abc" and ends 2, 2, 3.
        ends_.push_back(buffer_.size());
    }
    void Text(std::string_view text) override {
        if (inItem_ && !text_.Text(text, item_, kMaxSharedStringBytes)) Fail("MiB of strings");
    }

    std::size_t Count() const { return ends_.size(); }
    // The caller keeps i below Count(). String i starts where string i − 1 ended, or at 0.
    std::string_view At(std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(buffer_).substr(begin, ends_[i] - begin);
    }

private:
    void Fail(const char* what) {
        parser_->Stop({SpreadsheetError::Kind::TooManyItems, {}, parser_->PartName(), what});
    }

    XmlPartParser*& parser_;
    std::string buffer_;
    std::vector<std::size_t> ends_;
    std::string item_;
    bool inItem_ = false;
    StringItemText text_;
};

struct MergedRange {
    long firstRow, lastRow, firstColumn, lastColumn;
};

// The sheet's merged ranges (<mergeCell ref="B2:C3"/>, after its rows).
class MergedRanges : public XmlHandler {
public:
    explicit MergedRanges(XmlPartParser*& parser) : parser_(parser) {}

    void Start(const XmlName& name, const char** attributes) override {
        if (!IsMl(name, "mergeCell")) return;
        const char* reference = AttributeOf(attributes, {}, "ref");
        if (reference == nullptr) return;
        const std::string_view text(reference);
        const std::size_t colon = text.find(':');
        long c1, r1, c2, r2;
        // A ref without a colon, or a corner missing its row or column, is skipped. Corners are
        // put in order below, so "C3:B2" is the same range as "B2:C3".
        if (colon == std::string_view::npos || !ReferenceOf(text.substr(0, colon), c1, r1) ||
            !ReferenceOf(text.substr(colon + 1), c2, r2) || c1 < 0 || r1 < 0 || c2 < 0 || r2 < 0) {
            return;
        }
        if (ranges.size() >= kMaxMergedRanges) {
            parser_->Stop(
                {SpreadsheetError::Kind::TooManyItems, {}, parser_->PartName(), "merged ranges"});
            return;
        }
        ranges.push_back({std::min(r1, r2), std::max(r1, r2), std::min(c1, c2), std::max(c1, c2)});
    }
    void End(const XmlName& name) override {
        // The handler takes nothing after </mergeCells>, so the rest of the part is not read.
        // Without that element the whole part is parsed.
        if (IsMl(name, "mergeCells")) parser_->Stop();
    }
    void Text(std::string_view) override {}

    std::vector<MergedRange> ranges;

private:
    XmlPartParser*& parser_;
};

// Whether a cell is covered by a merged range (and not its first cell), row by row in order.
class Coverage {
public:
    explicit Coverage(std::vector<MergedRange> ranges) : ranges_(std::move(ranges)) {
        // Sorting by first row lets EnterRow take the ranges in one forward pass.
        std::sort(ranges_.begin(), ranges_.end(), [](const MergedRange& a, const MergedRange& b) {
            return a.firstRow < b.firstRow;
        });
    }

    void EnterRow(long row) {
        // The forward pass needs increasing rows. A smaller row restarts it from the first range,
        // and ranges ending above the row leave active_.
        if (row < row_) {  // rows out of order: start over
            next_ = 0;
            active_.clear();
        }
        row_ = row;
        while (next_ < ranges_.size() && ranges_[next_].firstRow <= row) {
            active_.push_back(&ranges_[next_++]);
        }
        std::erase_if(active_, [row](const MergedRange* r) { return r->lastRow < row; });
    }

    // Example: with B2:C3 active, row 2 column 1 (B) is the range's first cell and is not covered.
    // Row 2 column 2 and row 3 column 1 are covered.
    bool Covered(long column) const {
        for (const MergedRange* r : active_) {
            if (column >= r->firstColumn && column <= r->lastColumn &&
                (column != r->firstColumn || row_ != r->firstRow)) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<MergedRange> ranges_;
    std::size_t next_ = 0;
    std::vector<const MergedRange*> active_;
    long row_ = 0;
};

struct SheetContext {
    const SharedStrings* strings = nullptr;
    const std::vector<CellKind>* kinds = nullptr;
    bool date1904 = false;
};

// The worksheet's rows.
class SheetRows : public XmlHandler {
public:
    SheetRows(XmlPartParser*& parser, SheetContext context, std::vector<MergedRange> merged)
        : parser_(parser), context_(context), coverage_(std::move(merged)) {}

    // Set when a finished row waits for XlsxReader::Next, which clears it.
    bool ready = false;
    RowBuilder row;
    long rowNumber = 0;

    void Start(const XmlName& name, const char** attributes) override {
        // Inside a cell, only <v>, <is> and what lies inside <is> matter. Anything else, such as a
        // formula, is ignored.
        if (inCell_) {
            if (IsMl(name, "v")) {
                inValue_ = true;
            } else if (IsMl(name, "is")) {
                inInline_ = true;
                inline_.Reset();
            } else if (inInline_) {
                inline_.Start(name);
            }
            return;
        }
        // A <c> outside any <row> is ignored.
        if (IsMl(name, "c") && inRow_) {
            CellStart(attributes);
        } else if (IsMl(name, "row")) {
            const char* number = AttributeOf(attributes, {}, "r");
            long value = 0;
            // A row without a readable positive "r" is numbered one after the previous row.
            rowNumber = number != nullptr && NumberOf(std::string_view(number), value) && value > 0
                            ? value
                            : rowNumber + 1;
            inRow_ = true;
            // Cells without an "r" take the column after the previous cell, starting at 0.
            column_ = 0;
            row.Clear();
            coverage_.EnterRow(rowNumber);
        }
    }

    void End(const XmlName& name) override {
        if (inCell_) {
            if (IsMl(name, "c")) {
                CellEnd();
            } else if (IsMl(name, "v")) {
                inValue_ = false;
            } else if (IsMl(name, "is")) {
                inInline_ = false;
            } else if (inInline_) {
                inline_.End(name);
            }
            return;
        }
        if (IsMl(name, "row") && inRow_) {
            inRow_ = false;
            // A row without cells gives nothing and is never checked against kMaxRows.
            if (row.Empty()) return;
            if (rowNumber > kMaxRows) {
                parser_->Stop({SpreadsheetError::Kind::TooManyRows, {}, parser_->PartName(), {}});
                return;
            }
            ready = true;
            // Pausing hands the finished row back to XlsxReader::Next. The parse resumes from here
            // on the next call.
            parser_->Pause();
        } else if (IsMl(name, "sheetData")) {
            // The rows end with sheetData. The merged ranges after it were read by the earlier
            // pass.
            parser_->Stop();
        }
    }

    void Text(std::string_view text) override {
        if (inValue_) {
            // value_ keeps at most one byte past kMaxRowTextBytes, so a value over the limit stays
            // longer than the limit without growing without end.
            if (value_.size() <= kMaxRowTextBytes)
                value_.append(text.substr(0, kMaxRowTextBytes + 1));
        } else if (inInline_) {
            // When the inline text overflows, text_ is set to exactly one byte past the limit
            // instead of stopping the parse.
            if (!inline_.Text(text, text_, kMaxRowTextBytes + 1))
                text_.resize(kMaxRowTextBytes + 1);
        }
    }

private:
    void CellStart(const char** attributes) {
        inCell_ = true;
        inValue_ = inInline_ = false;
        value_.clear();
        text_.clear();
        const char* reference = AttributeOf(attributes, {}, "r");
        long column = -1, unusedRow = -1;
        // The column comes from "r" when it has a column part. Otherwise it comes from column_.
        if (reference != nullptr && ReferenceOf(reference, column, unusedRow) && column >= 0) {
            cellColumn_ = column;
        } else {
            cellColumn_ = column_;
        }
        const char* type = AttributeOf(attributes, {}, "t");
        // A cell without "t" is a number.
        type_ = type != nullptr ? type : "n";
        const char* style = AttributeOf(attributes, {}, "s");
        std::size_t index = 0;
        styleKind_ = CellKind::Number;
        // "s" indexes the cell formats. Without "s" the cell takes format 0, and an unreadable or
        // too large "s" leaves Number.
        if (style != nullptr && NumberOf(std::string_view(style), index) &&
            index < context_.kinds->size()) {
            styleKind_ = (*context_.kinds)[index];
        } else if (style == nullptr && !context_.kinds->empty()) {
            styleKind_ = context_.kinds->front();
        }
    }

    void CellEnd() {
        inCell_ = inValue_ = inInline_ = false;
        // column_ advances even for a covered cell, so a later cell without "r" still lands after
        // it.
        column_ = cellColumn_ + 1;
        // Cells covered by a merged range are dropped, so the range's value appears only in its
        // first cell.
        if (coverage_.Covered(cellColumn_)) return;
        if (!MakeCell()) return;
        // When Put refuses the cell, the parse stops as TooManyColumns.
        if (!row.Put(cellColumn_, cell_)) {
            parser_->Stop({SpreadsheetError::Kind::TooManyColumns, {}, parser_->PartName(), {}});
        }
    }

    // cell_ from the cell's type, value and format; false when the file is wrong.
    bool MakeCell() {
        cell_.kind = CellKind::Empty;
        cell_.number = 0;
        cell_.text.clear();
        if (type_ == "s") {
            std::size_t index = 0;
            // A shared-string cell without a value is left Empty.
            if (value_.empty()) return true;
            if (!NumberOf(std::string_view(value_), index) || index >= context_.strings->Count()) {
                // The message quotes at most 20 bytes of the bad index.
                parser_->Stop({SpreadsheetError::Kind::Damaged,
                               {},
                               parser_->PartName(),
                               "a shared string " + value_.substr(0, 20) + " that is not there"});
                return false;
            }
            SetText(context_.strings->At(index));
        } else if (type_ == "inlineStr") {
            DecodeOoxmlEscapes(text_);
            SetText(text_);
        } else if (type_ == "str") {
            DecodeOoxmlEscapes(value_);
            SetText(value_);
        } else if (value_.empty()) {
            return true;  // a formula without its cached value, or a cell with only a format
        } else if (type_ == "e") {
            cell_.kind = CellKind::Error;
            cell_.text = value_;
        } else if (type_ == "b") {
            cell_.kind = CellKind::Boolean;
            // Any value but "1" or "true" is false.
            cell_.number = value_ == "1" || value_ == "true" ? 1 : 0;
        } else if (type_ == "d") {
            if (const std::optional<double> days = DayNumberOfDate(value_)) {
                cell_.kind = CellKind::Date;
                cell_.number = *days;
            } else {
                SetText(value_);
            }
        } else if (const std::optional<double> number = StoredDouble(value_)) {
            cell_.kind = styleKind_;
            cell_.number = *number;
            // Only Date cells shift. For example, day 0 of the 1904 calendar becomes 1462, the
            // same day in 1900 numbering.
            if (cell_.kind == CellKind::Date && context_.date1904) cell_.number += kDays1904;
        } else {
            SetText(value_);  // not a number: its text, as typed
        }
        return true;
    }

    void SetText(std::string_view text) {
        // Empty text gives an Empty cell, not an empty Text one.
        cell_.kind = text.empty() ? CellKind::Empty : CellKind::Text;
        cell_.text.assign(text);
    }

    XmlPartParser*& parser_;
    SheetContext context_;
    Coverage coverage_;
    bool inRow_ = false, inCell_ = false, inValue_ = false, inInline_ = false;
    long column_ = 0, cellColumn_ = 0;
    std::string type_, value_, text_;
    CellKind styleKind_ = CellKind::Number;
    StringItemText inline_;
    Cell cell_;
};

// Parses the whole part at `path` (a missing part is no error when `optional`).
bool ParsePart(ZipArchive& archive, const std::string& path, XmlHandler& handler,
               XmlPartParser*& current, SpreadsheetError& error, bool optional = false) {
    const std::optional<std::uint64_t> index = archive.Find(path, true);
    if (!index) {
        if (optional) return true;
        error = {SpreadsheetError::Kind::Damaged, {}, path, "missing"};
        return false;
    }
    ZipPart part = archive.Open(*index, error);
    if (!part) return false;
    XmlPartParser parser(std::move(part), handler);
    // current points at this parser only while it runs, so the handlers' Stop and PartName reach
    // it. It is null again afterwards.
    current = &parser;
    const bool parsed = parser.ParseAll(error);
    current = nullptr;
    return parsed;
}

// Example: "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and "workbook.xml" gives
// "_rels/workbook.xml.rels".
std::string RelationshipsPathOf(std::string_view part) {
    const std::size_t slash = part.rfind('/');
    const std::size_t cut = slash == std::string_view::npos ? 0 : slash + 1;
    return std::string(part.substr(0, cut)) + "_rels/" + std::string(part.substr(cut)) + ".rels";
}

class XlsxReader : public SheetReader {
public:
    explicit XlsxReader(std::unique_ptr<ZipArchive> archive) : archive_(std::move(archive)) {}

    // Reads the package relationships (optional), then the workbook relationships and the
    // workbook. It picks a sheet, then reads shared strings and styles (both optional). It passes
    // once over the sheet for merged ranges, then opens the sheet again to stream rows. The
    // strings and kinds must be complete before rows are read, because SheetRows reads them
    // through pointers.
    bool Start(SpreadsheetError& error) {
        Relationships package("");
        if (!ParsePart(*archive_, "_rels/.rels", package, current_, error, true)) return false;
        std::string workbookPath = package.OfType("officeDocument");
        // With no officeDocument relationship, the usual workbook path is assumed.
        if (workbookPath.empty()) workbookPath = "xl/workbook.xml";

        Relationships parts(workbookPath);
        if (!ParsePart(*archive_, RelationshipsPathOf(workbookPath), parts, current_, error)) {
            return false;
        }
        Workbook workbook;
        if (!ParsePart(*archive_, workbookPath, workbook, current_, error)) return false;

        const SheetEntry* chosen = nullptr;
        std::string sheetPath;
        const auto worksheet = [&](const SheetEntry& sheet) -> std::string {
            const auto found = parts.all.find(sheet.id);
            if (!sheet.visible || found == parts.all.end() ||
                !std::string_view(found->second.type).ends_with("/worksheet")) {
                return {};
            }
            return found->second.target;
        };
        // The active tab is tried first. If it is out of range, hidden or not a worksheet, the
        // loop below takes the first sheet that is visible and a worksheet.
        if (workbook.activeTab >= 0 &&
            static_cast<std::size_t>(workbook.activeTab) < workbook.sheets.size()) {
            chosen = &workbook.sheets[static_cast<std::size_t>(workbook.activeTab)];
            sheetPath = worksheet(*chosen);
        }
        for (std::size_t i = 0; sheetPath.empty() && i < workbook.sheets.size(); ++i) {
            chosen = &workbook.sheets[i];
            sheetPath = worksheet(*chosen);
        }
        if (sheetPath.empty()) {
            error = {SpreadsheetError::Kind::NoSheet, {}, {}, {}};
            return false;
        }
        sheetName_ = chosen->name;

        if (const std::string path = parts.OfType("sharedStrings"); !path.empty()) {
            if (!ParsePart(*archive_, path, strings_, current_, error, true)) return false;
        }
        if (const std::string path = parts.OfType("styles"); !path.empty()) {
            Styles styles(current_);
            if (!ParsePart(*archive_, path, styles, current_, error, true)) return false;
            kinds_ = std::move(styles.kinds);
        }

        // Merged ranges follow the rows in the file, so a separate pass collects them before the
        // row pass needs them from its first row.
        MergedRanges merged(current_);
        if (!ParsePart(*archive_, sheetPath, merged, current_, error)) return false;

        const std::optional<std::uint64_t> index = archive_->Find(sheetPath, true);
        ZipPart part = archive_->Open(*index, error);
        if (!part) return false;
        // The context points at the members strings_ and kinds_, which live as long as the reader.
        rows_ = std::make_unique<SheetRows>(current_,
                                            SheetContext{&strings_, &kinds_, workbook.date1904},
                                            std::move(merged.ranges));
        parser_ = std::make_unique<XmlPartParser>(std::move(part), *rows_);
        current_ = parser_.get();
        return true;
    }

    // Runs the parser until a row is ready or the part ends. swap hands the cells over and leaves
    // the builder the caller's old vector. After the end or an error the parser is released, and
    // every later call returns false.
    bool Next(SheetRow& row) override {
        if (error_ || parser_ == nullptr) return false;
        for (;;) {
            const bool paused = parser_->Next(error_);
            if (rows_->ready && !error_) {
                rows_->ready = false;
                SheetRow& made = rows_->row.Row();
                row.cells.swap(made.cells);
                row.tooLong = made.tooLong;
                row.number = rows_->rowNumber;
                return true;
            }
            if (!paused || error_) {
                parser_.reset();
                return false;
            }
        }
    }

private:
    std::unique_ptr<ZipArchive> archive_;
    XmlPartParser* current_ = nullptr;
    // strings_ binds a reference to current_, so current_ must stay declared before it. parser_,
    // declared after rows_, is destroyed first.
    SharedStrings strings_{current_};
    std::vector<CellKind> kinds_;
    std::unique_ptr<SheetRows> rows_;
    std::unique_ptr<XmlPartParser> parser_;
};

}  // namespace

// Replaces each "_xHHHH_" with its character. A high-surrogate escape followed by a low one makes
// one code point, and a lone surrogate gives U+FFFD. Text without "_x" is left untouched, with no
// copy.
void DecodeOoxmlEscapes(std::string& text) {
    if (text.find("_x") == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const int unit = EscapeAt(text, i);
        if (unit < 0) {
            out.push_back(text[i++]);
            continue;
        }
        i += 7;
        char32_t code = static_cast<char32_t>(unit);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const int low = EscapeAt(text, i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                       (static_cast<char32_t>(low) - 0xDC00);
                i += 7;
            } else {
                code = kReplacementCharacter;
            }
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            code = kReplacementCharacter;
        }
        AppendUtf8(out, code);
    }
    text.swap(out);
}

std::unique_ptr<SheetReader> OpenXlsx(std::unique_ptr<ZipArchive> archive,
                                      SpreadsheetError& error) {
    auto reader = std::make_unique<XlsxReader>(std::move(archive));
    // On failure `error` says why, and no reader is returned.
    if (!reader->Start(error)) return nullptr;
    return reader;
}

}  // namespace zenovar::keys::spreadsheet
