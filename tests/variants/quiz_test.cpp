// SPDX-License-Identifier: MIT
// The Moodle XML and GIFT quizzes: well-formed, one field per found quantity, each right answer
// the answer key's rounded value with its tolerance, special characters escaped.

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <regex>
#include <string>
#include <vector>

#include "solver/quantity_names.h"
#include "variant_set_fixture.h"
#include "variants/gift.h"
#include "variants/moodle_xml.h"
#include "variants/quiz_fields.h"
#include "variants/variant_answers.h"

namespace zenovar::variants {
namespace {

using testing::KeyOfSheet;
using testing::SetOf;

// Owns a parsed document and frees it when the test scope ends. doc is null when the bytes are not
// well-formed XML. NONET keeps libxml from fetching anything over the network, and NOBLANKS drops
// whitespace-only text nodes between elements.
struct XmlDocument {
    xmlDocPtr doc = nullptr;
    explicit XmlDocument(const std::string& bytes)
        : doc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "moodle.xml", nullptr,
                            XML_PARSE_NONET | XML_PARSE_NOBLANKS)) {}
    ~XmlDocument() { xmlFreeDoc(doc); }
};

// xmlNodeGetContent returns a newly allocated string of all text below the node, which must be
// released with xmlFree. A null result becomes "".
std::string Content(xmlNodePtr node) {
    xmlChar* text = xmlNodeGetContent(node);
    std::string content = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return content;
}

// Returns the first element child with the given name. A null node gives null, so nested Child
// calls on a missing element end in null rather than crashing.
xmlNodePtr Child(xmlNodePtr node, const char* name) {
    for (xmlNodePtr c = node ? node->children : nullptr; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST name)) return c;
    }
    return nullptr;
}

// xmlGetProp returns an allocated copy that must be freed. A missing attribute gives "".
std::string Attribute(xmlNodePtr node, const char* name) {
    xmlChar* value = xmlGetProp(node, BAD_CAST name);
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

// The right answers of each embedded field: {{"2.11", "0.005"}, …} per field.
std::vector<std::vector<std::pair<std::string, std::string>>> ClozeFields(const std::string& text) {
    std::vector<std::vector<std::pair<std::string, std::string>>> fields;
    // A cloze field reads "{1:NUMERICAL:=value:tolerance~=value:tolerance}". "[^}]*" ends the body
    // at the first closing brace.
    static const std::regex field(R"(\{1:NUMERICAL:([^}]*)\})");
    // Each "=value:tolerance" in a body becomes one pair. For example "=2.11:0.005~=58.9:0.05"
    // gives two answers for one field.
    static const std::regex answer(R"(=([-0-9.Ee+]+):([0-9.]+))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), field);
         it != std::sregex_iterator(); ++it) {
        const std::string body = (*it)[1];
        std::vector<std::pair<std::string, std::string>> answers;
        for (auto a = std::sregex_iterator(body.begin(), body.end(), answer);
             a != std::sregex_iterator(); ++a) {
            answers.emplace_back((*a)[1], (*a)[2]);
        }
        fields.push_back(answers);
    }
    return fields;
}

// The found quantities of a set, in the catalogue's order.
std::vector<int> Found(const VariantSet& set) {
    std::vector<int> found;
    // Collects the catalogue indices of the quantities that are not among the two givens; these
    // are the quantities a student must find.
    for (int q = 0; q < kQuantityCount; ++q) {
        const Quantity quantity = *QuantityAt(q);
        if (quantity != set.request.request.given[0] && quantity != set.request.request.given[1]) {
            found.push_back(q);
        }
    }
    return found;
}

TEST(MoodleXml, WellFormedWithEachFieldTheKeysRoundedValue) {
    for (const auto& pair : testing::kPairs) {
        // Two, three and five significant digits change both the rounded numbers and the
        // tolerances.
        for (const int digits : {2, 3, 5}) {
            const VariantSet set = SetOf(pair, 12, 77, digits);
            SCOPED_TRACE(set.request.title + ", digits " + std::to_string(digits));
            const std::string xml = MoodleXml(set);
            ASSERT_TRUE(xml.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>"));
            XmlDocument parsed(xml);
            ASSERT_NE(parsed.doc, nullptr) << "not well-formed";
            xmlNodePtr quiz = xmlDocGetRootElement(parsed.doc);
            ASSERT_TRUE(xmlStrEqual(quiz->name, BAD_CAST "quiz"));

            int status = -1;
            // KeyOfSheet reports a status through the pointer. Zero is expected, meaning the
            // answer key came out whole.
            const auto key = KeyOfSheet(set, &status);
            EXPECT_EQ(status, 0);
            ASSERT_EQ(key.size(), set.variants.size());
            const std::vector<int> found = Found(set);

            std::size_t questions = 0;
            for (xmlNodePtr q = quiz->children; q; q = q->next) {
                if (q->type != XML_ELEMENT_NODE) continue;
                // The first element is the category pseudo-question. After the post-increment, the
                // second element has questions == 2, which maps to variants[0].
                if (questions++ == 0) {
                    EXPECT_EQ(Attribute(q, "type"), "category");
                    EXPECT_EQ(Content(Child(Child(q, "category"), "text")),
                              "$course$/top/" + set.request.title);
                    continue;
                }
                const Variant& variant = set.variants[questions - 2];
                EXPECT_EQ(Attribute(q, "type"), "cloze");
                EXPECT_EQ(Content(Child(Child(q, "name"), "text")),
                          "Вариант " + std::to_string(variant.number));
                const std::string text = Content(Child(Child(q, "questiontext"), "text"));
                EXPECT_NE(text.find(variant.given[0]), std::string::npos);
                const auto fields = ClozeFields(text);
                ASSERT_EQ(fields.size(), 3u);
                for (std::size_t f = 0; f < 3; ++f) {
                    // The key is indexed by variant number and then by catalogue index, so
                    // found[f] picks the f-th field's quantity.
                    const std::string& keyValue = key.at(variant.number)[found[f]];
                    ASSERT_FALSE(fields[f].empty());
                    EXPECT_EQ(fields[f][0].first, keyValue) << "field " << f;
                    EXPECT_EQ(fields[f][0].second,
                              MoodleTolerance(variant.solution.values[found[f]], digits));
                    // The exact value lies within the tolerance of the key's number (a tie on
                    // its edge).
                    const double exact = ToDouble(variant.solution.values[found[f]]);
                    // The factor 1 + 1e-9 absorbs the error of reading both decimal strings back
                    // into doubles.
                    EXPECT_LE(std::abs(std::stod(keyValue) - exact),
                              std::stod(fields[f][0].second) * (1 + 1e-9));
                    // Two answers per field when a second angle exists: either angle with its own
                    // time or height.
                    const std::size_t expectedAnswers = variant.solution.secondAngle ? 2 : 1;
                    EXPECT_EQ(fields[f].size(), expectedAnswers);
                }
            }
            EXPECT_EQ(questions, set.variants.size() + 1);
        }
    }
}

TEST(MoodleXml, SpeedAndRangeAcceptsEitherAngleWithItsTimeAndHeight) {
    const VariantSet set = SetOf({Quantity::InitialSpeed, Quantity::FlightRange}, 5, 9);
    for (const Variant& variant : set.variants) {
        // For speed and range the fields come in catalogue order α, t, h. Each field has two
        // answers because each angle has its own time and height.
        const std::vector<QuizField> fields = QuizFieldsOf(variant, 3);
        ASSERT_EQ(fields.size(), 3u);
        EXPECT_EQ(fields[0].symbol, "α");
        ASSERT_EQ(fields[0].answers.size(), 2u);
        EXPECT_EQ(fields[0].answers[1].number, MoodleNumber(*variant.solution.secondAngle, 3));
        EXPECT_EQ(fields[1].symbol, "t");
        EXPECT_EQ(fields[1].answers.size(), 2u);
        EXPECT_EQ(fields[2].symbol, "h");
        EXPECT_EQ(fields[2].answers.size(), 2u);
    }
}

TEST(MoodleXml, TitlesAreTextWhateverTheyHold) {
    // The title holds XML's special characters and a CDATA terminator. It must come back as plain
    // text after parsing.
    const VariantSet set = SetOf({Quantity::InitialSpeed, Quantity::ThrowAngle}, 2, 1, 3,
                                 "9А & 9Б <контрольная> ]]> 1/2");
    const std::string xml = MoodleXml(set);
    XmlDocument parsed(xml);
    ASSERT_NE(parsed.doc, nullptr);
    // The first question element is the category.
    xmlNodePtr category = Child(xmlDocGetRootElement(parsed.doc), "question");
    EXPECT_EQ(Content(Child(Child(category, "category"), "text")),
              "$course$/top/9А & 9Б <контрольная> ]]> 1//2");
}

TEST(MoodleTolerance, HalfAUnitOfTheLastShownDigit) {
    struct Case {
        double value;
        int digits;
        std::string number, tolerance;
    };
    // For example 2.10711 at 3 digits shows as 2.11, with tolerance half of 0.01. 1154.3 shows as
    // 1150, with the last digit in the tens, giving 5. 4.9 and 9.995 (shown as 10) drop trailing
    // zeros, but their tolerances still follow from the 3 digits.
    const std::vector<Case> cases = {
        {2.10711, 3, "2.11", "0.005"},  {31.0535, 3, "31.1", "0.05"},
        {4.9, 3, "4.9", "0.005"},       {1154.3, 3, "1150", "5"},
        {0.0123, 2, "0.012", "0.0005"}, {66.346, 4, "66.35", "0.005"},
        {9.995, 3, "10", "0.05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const Extended value = Extended::FromDouble(c.value);
        EXPECT_EQ(MoodleNumber(value, c.digits), c.number);
        EXPECT_EQ(MoodleTolerance(value, c.digits), c.tolerance);
    }
}

TEST(Gift, OneNumericalQuestionPerFoundQuantityWithItsSpecialCharactersEscaped) {
    const VariantSet set =
        SetOf({Quantity::ThrowAngle, Quantity::FlightTime}, 4, 3, 3, "Тест: a=b {c} ~d #e \\f");
    const std::string gift = Gift(set);
    const auto key = KeyOfSheet(set);
    // The category keeps the title as it is; every other line is a comment, empty, or a question.
    EXPECT_NE(gift.find("\n$CATEGORY: $course$/top/Тест: a=b {c} ~d #e \\f\n"), std::string::npos);
    std::vector<std::string> questions;
    std::size_t start = 0;
    while (start < gift.size()) {
        const std::size_t end = gift.find('\n', start);
        const std::string line = gift.substr(start, end - start);
        start = end + 1;
        if (line.starts_with("::")) questions.push_back(line);
    }
    // Four variants times three found quantities gives twelve questions.
    ASSERT_EQ(questions.size(), 12u);
    // Group 2 is the variant number, 3 the quantity symbol, 4 the question text and 5 the numeric
    // answer after "{#".
    const std::regex question(R"(^::(Вариант (\d+), (\S+))::(.*) \{#([^}]*)\}$)");
    for (std::size_t i = 0; i < questions.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(questions[i], m, question)) << questions[i];
        const int number = std::stoi(m[2]);
        // Each variant contributes three consecutive questions, so questions 0 to 2 belong to
        // variant 1.
        EXPECT_EQ(number, static_cast<int>(i / 3) + 1);
        const std::string text = m[4];
        EXPECT_NE(text.find("g \\= 9,8\u00A0м/с²."), std::string::npos);
        // No special character unescaped in the text.
        for (std::size_t p = 0; p < text.size(); ++p) {
            if (std::string("~=#{}:").find(text[p]) != std::string::npos) {
                // Each special character in the text must follow a backslash, as in "g \= 9,8".
                EXPECT_EQ(text[p - 1], '\\') << text;
            }
        }
        const std::string answer = m[5];
        const int found[] = {0, 3, 4};  // v0, range, height from the angle and the time
        // The answer reads "number:tolerance", and the part before the colon must be the answer
        // key's text.
        EXPECT_EQ(answer.substr(0, answer.find(':')), key.at(number)[found[i % 3]]);
    }
}

TEST(GiftEscaped, EveryCharacterWithAMeaning) {
    // Each of ~ = # { } : and the backslash itself gets a backslash in front.
    EXPECT_EQ(GiftEscaped("a~b=c#d{e}f:g\\h"), "a\\~b\\=c\\#d\\{e\\}f\\:g\\\\h");
    // A line break becomes a blank because a GIFT question here occupies one line.
    EXPECT_EQ(GiftEscaped("two\nlines"), "two lines");
    // The no-break space is not special in GIFT and passes unchanged.
    EXPECT_EQ(GiftEscaped("скорость 18\u00A0м/с"), "скорость 18\u00A0м/с");
}

}  // namespace
}  // namespace zenovar::variants
