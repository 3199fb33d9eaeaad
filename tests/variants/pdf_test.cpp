// SPDX-License-Identifier: MIT
// The cards and the answer sheet read back with poppler's pdftotext, as a teacher's PDF reader
// shows them: each card holds its variant's number and givens with their units.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "solver/school_form.h"
#include "variant_set_fixture.h"
#include "variants/pdf/answers_pdf.h"
#include "variants/pdf/cards_pdf.h"
#include "variants/pdf/pdf_document.h"
#include "variants/variant_answers.h"

namespace zenovar::variants {
namespace {

namespace fs = std::filesystem;
using testing::SetOf;

bool HavePdfToText() { return std::system("pdftotext -v >/dev/null 2>&1") == 0; }

// The output of a shell command.
std::string Output(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

// Line ends and no-break spaces as plain blanks, runs of blanks as one.
std::string Flat(const std::string& text) {
    std::string flat;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (text.compare(i, 2, "\u00A0") == 0) {
            c = ' ';
            ++i;
        }
        if (c == '\n' || c == '\f') c = ' ';
        // A blank right after a blank is dropped, so "a\n\n b" becomes "a b". A leading or
        // trailing blank survives as a single blank.
        if (c == ' ' && !flat.empty() && flat.back() == ' ') continue;
        flat += c;
    }
    return flat;
}

// Without any blank: what pdftotext makes of the spacing of small type varies.
std::string Tight(const std::string& text) {
    std::string tight;
    // Working on Flat's output means the no-break spaces and line ends are gone too, not only the
    // plain blanks.
    for (const char c : Flat(text)) {
        if (c != ' ') tight += c;
    }
    return tight;
}

// A word pdftotext found, where it found it (points from the page's top left corner).
struct Word {
    int page;
    double x, y;
    std::string text;
};

// The -bbox output is XHTML, so the text of each word arrives with entities. "&amp;" is replaced
// last so that "&amp;lt;" gives "&lt;" and not "<". Each search resumes one past the replacement,
// so a freshly written "&" is not read again.
std::string Unescaped(std::string text) {
    for (const auto& [entity, c] : {std::pair{"&lt;", "<"},
                                    {"&gt;", ">"},
                                    {"&quot;", "\""},
                                    {"&apos;", "'"},
                                    {"&amp;", "&"}}) {
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1)) {
            text.replace(at, std::strlen(entity), c);
        }
    }
    return text;
}

class PdfFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP in SetUp skips the test body, so machines without poppler pass quietly
        // instead of failing.
        if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        // The process id and the test name make the file name differ between tests and between
        // concurrently running test binaries.
        path_ = fs::temp_directory_path() /
                ("zenovar-pdf-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf");
    }
    void TearDown() override { fs::remove(path_); }

    // Binary mode keeps the PDF bytes untranslated. The temporary stream is closed at the end of
    // the statement, so the file is complete before pdftotext reads it.
    void Save(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
    // The "-" output file makes pdftotext print to standard output, which Output collects. The
    // path is single-quoted for the shell.
    std::string Text() const { return Output("pdftotext -enc UTF-8 '" + path_.string() + "' -"); }
    // Every word with its place, in the order pdftotext reads them.
    std::vector<Word> Words() const {
        const std::string html = Output("pdftotext -enc UTF-8 -bbox '" + path_.string() + "' -");
        // The alternation also matches each "<page " tag, which has no captured groups. An empty
        // group 1 therefore marks a new page, so the first page's words get page 1.
        static const std::regex word(
            R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
        std::vector<Word> words;
        int page = 0;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), word);
             it != std::sregex_iterator(); ++it) {
            if ((*it)[1].length() == 0) {
                ++page;
                continue;
            }
            // xMin and yMin are the top left corner of the word's box, so a word belongs to the
            // card cell its start lies in.
            words.push_back({page, std::stod((*it)[1]), std::stod((*it)[2]), Unescaped((*it)[3])});
        }
        return words;
    }
    int Pages() const {
        const std::string info = Output("pdfinfo '" + path_.string() + "'");
        const std::size_t at = info.find("Pages:");
        // pdfinfo prints "Pages:" followed by blanks and the count. std::stoi skips the blanks
        // after the 6 characters of the label. Without the label the result is 0, which fails the
        // page assertions.
        return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
    }

    fs::path path_;
};

TEST_F(PdfFiles, EachCardHoldsItsNumberAndItsGivensWithUnits) {
    for (const auto& pair : testing::kPairs) {
        // Eleven variants from seed 21 for every pair, so the last page is only partly filled.
        const VariantSet set = SetOf(pair, 11, 21);
        SCOPED_TRACE(set.request.title);
        const std::string pdf = CardsPdf(set);
        ASSERT_TRUE(pdf.starts_with("%PDF-"));
        Save(pdf);
        const int perPage = kCardColumns * kCardRows;
        // Ceiling division: 11 cards at perPage per page. With perPage = 4 that gives (11 + 3) / 4
        // = 3 pages.
        EXPECT_EQ(Pages(), (11 + perPage - 1) / perPage);
        // The card grid fills the A4 page inside a 10 mm margin on each side, so each cell is a
        // column or row share of the page less 20 mm.
        const double width = (pdf::kA4Width - 20 * pdf::kMillimetre) / kCardColumns;
        const double height = (pdf::kA4Height - 20 * pdf::kMillimetre) / kCardRows;
        const double margin = 10 * pdf::kMillimetre;
        // The words of each card, by where they stand.
        std::vector<std::string> cards(set.variants.size());
        for (const Word& word : Words()) {
            // The cast truncates, so a word at margin + 1.5·width lands in column 1.
            const int column = static_cast<int>((word.x - margin) / width);
            const int row = static_cast<int>((word.y - margin) / height);
            // Cards are numbered row by row across pages. With perPage = 4 and 2 columns, page 2,
            // row 1, column 0 gives 4 + 2 = 6.
            const std::size_t card = (word.page - 1) * perPage + row * kCardColumns + column;
            // Every word, headings included, must fall into the cell of an existing card.
            ASSERT_LT(card, cards.size()) << word.text;
            cards[card] += (cards[card].empty() ? "" : " ") + word.text;
        }
        for (const Variant& v : set.variants) {
            // Variant numbers start at 1 and the cards vector at 0.
            const std::string card = Flat(cards[v.number - 1]);
            EXPECT_TRUE(card.starts_with("Вариант " + std::to_string(v.number) + " ")) << card;
            for (std::size_t i = 0; i < 2; ++i) {
                const std::string given =
                    Flat(WithUnitNbsp(v.given[i], set.request.request.given[i]));
                EXPECT_NE(card.find(given), std::string::npos) << given << " not in: " << card;
            }
            EXPECT_NE(card.find("g = 9,8 м/с²."), std::string::npos) << card;
        }
    }
}

TEST_F(PdfFiles, TheAnswerSheetGivesEachVariantsGivensAndAnswers) {
    // The speed and range pair has two angles per variant, which the " или α₂ ≈ " check below
    // relies on.
    const VariantSet set = SetOf({Quantity::InitialSpeed, Quantity::FlightRange}, 30, 4);
    Save(AnswersPdf(set));
    const std::string text = Flat(Text());
    // The sheet's header carries the request description followed by its command line, so a
    // teacher can rebuild the set.
    EXPECT_NE(text.find(Flat(RequestDescription(set.request)) + " " + CommandLineOf(set.request)),
              std::string::npos)
        << text;
    for (const Variant& v : set.variants) {
        const std::string block = Flat("Вариант " + std::to_string(v.number) +
                                       " Дано: " + GivensText(set.request.request.given, v.given) +
                                       " Ответ: " + AnswersText(v.solution, 3));
        EXPECT_NE(text.find(block), std::string::npos) << block;
        // Each answer block must offer the second angle as well.
        EXPECT_NE(block.find(" или α₂ ≈ "), std::string::npos);
    }
    // Thirty variants with givens and answers do not fit on one page.
    EXPECT_GE(Pages(), 2);
}

TEST_F(PdfFiles, WithSolutionsEachVariantIsFollowedByItsWorkedSolution) {
    const VariantSet set = SetOf({Quantity::ThrowAngle, Quantity::MaxHeight}, 6, 8);
    // The second argument asks for worked solutions after each variant.
    Save(AnswersPdf(set, true));
    // The page numbers at the foot («— 1 —») out of the way of a solution that runs on.
    const std::string text = std::regex_replace(Tight(Text()), std::regex("—[0-9]+—"), "");
    std::size_t at = 0;
    for (const Variant& v : set.variants) {
        // Searching from the previous position checks the order too: each heading after the
        // previous solution, and its own solution after it.
        at = text.find("Вариант" + std::to_string(v.number) + "Дано:", at);
        ASSERT_NE(at, std::string::npos);
        // The solution text is built with the same three digits the sheet uses, and its blanks are
        // dropped like the PDF text's.
        const std::string solution = Tight(SchoolForm(v.solution, 3));
        at = text.find(solution, at);
        EXPECT_NE(at, std::string::npos) << solution;
    }
}

}  // namespace
}  // namespace zenovar::variants
