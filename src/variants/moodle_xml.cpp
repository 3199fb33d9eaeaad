// SPDX-License-Identifier: MIT
#include "variants/moodle_xml.h"

#include <libxml/xmlwriter.h>

#include <memory>
#include <stdexcept>
#include <string_view>

#include "variants/problem_text.h"
#include "variants/quiz_fields.h"
#include "variants/variant_answers.h"

namespace zenovar::variants {

namespace {

// libxml2 takes UTF-8 text as `const xmlChar*` (unsigned char), so this cast changes only the
// pointer's type, not the bytes.
const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// Text for HTML: "&", "<" and ">" as entities.
std::string Html(std::string_view text) {
    // Built character by character, and only `&`, `<` and `>` are replaced, so UTF-8 bytes pass
    // through untouched. Example: "a<b & c" becomes "a&lt;b &amp; c".
    std::string html;
    for (const char c : text) {
        switch (c) {
            case '&':
                html += "&amp;";
                break;
            case '<':
                html += "&lt;";
                break;
            case '>':
                html += "&gt;";
                break;
            default:
                html += c;
        }
    }
    return html;
}

// "{1:NUMERICAL:=2.11:0.005}", "{1:NUMERICAL:=23.7:0.05~=66.3:0.05}".
std::string Cloze(const QuizField& field) {
    // Each answer becomes "=number:tolerance", and the answers after the first are joined by '~'.
    // The leading 1 is the field's weight, so two answers give
    // "{1:NUMERICAL:=23.7:0.05~=66.3:0.05}" with both marked right.
    std::string cloze = "{1:NUMERICAL:";
    for (std::size_t i = 0; i < field.answers.size(); ++i) {
        if (i > 0) cloze += '~';
        cloze += "=" + field.answers[i].number + ":" + field.answers[i].tolerance;
    }
    return cloze + "}";
}

// Owns a libxml2 memory buffer and a text writer that writes into it. Elements are opened with
// Start and closed with End in nesting order, and Finish is called once, last, to get the text.
// Every libxml2 call goes through Check, so a failure throws instead of producing a half-written
// quiz.
class Writer {
public:
    // `writer_` starts null and the buffer is freed by hand here because a throwing constructor
    // never runs the destructor.
    Writer() : buffer_(xmlBufferCreate()), writer_(nullptr) {
        if (!buffer_) throw std::bad_alloc();
        writer_ = xmlNewTextWriterMemory(buffer_, 0);
        if (!writer_) {
            xmlBufferFree(buffer_);
            throw std::bad_alloc();
        }
        Check(xmlTextWriterSetIndent(writer_, 1));
        Check(xmlTextWriterSetIndentString(writer_, X("  ")));
    }
    // After Finish `writer_` is null, so only the buffer is freed. Otherwise the writer is freed
    // first, since it writes into the buffer.
    ~Writer() {
        if (writer_) xmlFreeTextWriter(writer_);
        xmlBufferFree(buffer_);
    }
    // A copy would free the same libxml2 buffer and writer a second time.
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void StartDocument() { Check(xmlTextWriterStartDocument(writer_, "1.0", "UTF-8", nullptr)); }
    void Start(const char* name) { Check(xmlTextWriterStartElement(writer_, X(name))); }
    void Attribute(const char* name, const char* value) {
        Check(xmlTextWriterWriteAttribute(writer_, X(name), X(value)));
    }
    void End() { Check(xmlTextWriterEndElement(writer_)); }
    // xmlTextWriterWriteElement escapes `text` itself, so callers pass plain text here and HTML
    // only to HtmlElement.
    void Element(const char* name, const std::string& text) {
        Check(xmlTextWriterWriteElement(writer_, X(name), X(text.c_str())));
    }
    // <name><text>…</text></name>
    void TextElement(const char* name, const std::string& text) {
        Start(name);
        Element("text", text);
        End();
    }
    // <name format="html"><text><![CDATA[…]]></text></name>
    void HtmlElement(const char* name, const std::string& html) {
        Start(name);
        Attribute("format", "html");
        Start("text");
        Check(xmlTextWriterWriteCDATA(writer_, X(html.c_str())));
        End();
        End();
    }
    // The order matters: ending the document closes any open elements, freeing the writer flushes
    // the rest into the buffer, and only then is the buffer complete. The writer is gone
    // afterwards, so no other call may follow.
    std::string Finish() {
        Check(xmlTextWriterEndDocument(writer_));
        xmlFreeTextWriter(writer_);  // flushes into the buffer
        writer_ = nullptr;
        return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer_)),
                           static_cast<std::size_t>(xmlBufferLength(buffer_)));
    }

private:
    // The text writer functions return a negative value on error and a byte count otherwise.
    static void Check(int result) {
        if (result < 0) throw std::runtime_error("the Moodle XML quiz could not be written");
    }

    xmlBufferPtr buffer_;
    xmlTextWriterPtr writer_;
};

}  // namespace

// `request.g` is dereferenced, so the request must carry g. The category question comes first so
// that on import the cloze questions after it land in that category.
std::string MoodleXml(const VariantSet& set) {
    const VariantRequest& request = set.request.request;
    const std::string g(GravityText(*request.g));
    Writer xml;
    xml.StartDocument();
    xml.Start("quiz");

    xml.Start("question");
    xml.Attribute("type", "category");
    xml.TextElement("category", MoodleCategory(set.request.title));
    xml.HtmlElement("info", "<p>" + Html(RequestDescription(set.request)) + "<br>\n<code>" +
                                Html(CommandLineOf(set.request)) + "</code></p>");
    xml.End();

    for (const Variant& variant : set.variants) {
        std::string text =
            "<p>" + Html(NumberedProblemText(variant.number, request.given, variant.given, g)) +
            "</p>\n<p>";
        const std::vector<QuizField> fields = QuizFieldsOf(variant, request.digits);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const QuizField& field = fields[i];
            if (i > 0) text += "<br>\n";
            text += std::string(field.name) + " " + std::string(field.symbol) + " = " +
                    Cloze(field) + (field.unit == "°" ? "" : "\u00A0") + std::string(field.unit);
        }
        text += "</p>";

        xml.Start("question");
        xml.Attribute("type", "cloze");
        xml.TextElement("name", "Вариант " + std::to_string(variant.number));
        xml.HtmlElement("questiontext", text);
        xml.HtmlElement("generalfeedback",
                        "<p>" + Html(AnswersText(variant.solution, request.digits)) + "</p>");
        // The penalty is the fraction of the grade lost for each wrong try, here a third.
        xml.Element("penalty", "0.3333333");
        xml.Element("hidden", "0");
        xml.End();
    }
    // Closes <quiz>, the last open element, before Finish ends the document.
    xml.End();
    return xml.Finish();
}

}  // namespace zenovar::variants
