// SPDX-License-Identifier: MIT
// The worked solution in school form: the text of typical throws, a table of lines across the
// pairs, the digits, the remarks and the explanations of computes without results; every
// formula shown read back and computed from the program's exact values, every substitution read
// back and computed from the numbers it shows, every value shown the program's own value rounded,
// and the second angle of a range checked against the physics of complementary angles.

#include "solver/school_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "numtext/float_text.h"
#include "numtext/significant_digits.h"
#include "solver/formulas.h"
#include "solver/quantity_names.h"
#include "solver/real.h"
#include "solver/solution_tables.h"
#include "solver/solve.h"
#include "solver/worked_solution.h"

namespace zenovar {
namespace {

using Q = Quantity;

// The first field is the decimal separator the texts are written with: a comma for the expected
// texts, and a point in kPoint for the tests where only the separator changes.
constexpr TFormatSettings kComma{',', ' '};
constexpr TFormatSettings kPoint{'.', ','};

// Runs the whole path a user takes: Explain on the two selected quantities and their typed texts,
// then SchoolForm at the given significant digits. A nullopt quantity is a list with no selection.
std::string Form(std::optional<Q> first, const std::string& text1, std::optional<Q> second,
                 const std::string& text2, int digits = kSchoolSignificantDigits,
                 const TFormatSettings& settings = kComma) {
    return SchoolForm(Explain(first, second, text1, text2, settings), digits);
}

// getline drops each '\n', so a text ending in a newline gives no empty last line. The blank lines
// between sections do come back as empty strings, and Section uses them as ends.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines of one section, without its heading.
std::vector<std::string> Section(const std::string& form, const std::string& heading) {
    std::vector<std::string> lines;
    bool inside = false;
    for (const std::string& line : Lines(form)) {
        if (line == heading) {
            inside = true;
        } else if (inside && line.empty()) {
            break;
        } else if (inside) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The school notation joins a number and its unit with a no-break space: the expected texts
// below are written with blanks there, and this puts the no-break space in.
std::string Nb(std::string text) {
    // The first unit that fits after the blank ends the search. Only the blank itself is replaced,
    // so the list decides no more than whether this blank stands before some unit.
    static const std::vector<std::string> kUnits = {"м/с²", "м/с", "км/с", "км", "м", "с", "%"};
    // What may end a number: a digit, a superscript digit (the exponent of a power of ten, as in
    // 10⁶ м), or the last letter of +Inf and Nan.
    static const std::vector<std::string> kBefore = {"0", "1", "2", "3", "4", "5", "6", "7",
                                                     "8", "9", "⁰", "¹", "²", "³", "⁴", "⁵",
                                                     "⁶", "⁷", "⁸", "⁹", "f", "n"};
    // Characters that may follow a unit. Anything else means the blank stands before a word that
    // only begins like a unit, and that blank stays.
    static const std::string kAfter = " ,.:;)\n";
    // Walks every ASCII blank. After a replacement the search goes on from at + 1, which lies
    // inside the two-byte no-break space, so it finds the next blank after it.
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        // Compares bytes, so the multi-byte superscripts are matched as whole byte sequences
        // ending right at the blank.
        const bool number = std::any_of(kBefore.begin(), kBefore.end(), [&](const std::string& b) {
            return at >= b.size() && text.compare(at - b.size(), b.size(), b) == 0;
        });
        if (!number) continue;
        for (const std::string& unit : kUnits) {
            const std::size_t end = at + 1 + unit.size();
            if (text.compare(at + 1, unit.size(), unit) != 0) continue;
            // A unit ending the text, or followed by one of kAfter or by ², counts as a unit;
            // otherwise the next unit in the list is tried.
            if (end < text.size() && kAfter.find(text[end]) == std::string::npos &&
                text.compare(end, std::string("²").size(), "²") != 0)
                continue;
            // One byte becomes the two-byte U+00A0, which is why the loop searches on from the
            // current position rather than from positions found beforehand.
            text.replace(at, 1, "\u00A0");
            break;
        }
    }
    return text;
}

// The flat ground's remark after the values it names.
const std::string kFlatGround =
    " больше 64 км, 1 % радиуса Земли (6371 км): на таких расстояниях Земля уже не плоская и g не "
    "постоянно, поэтому формулы броска над плоской Землёй этот полёт не описывают, а найденные "
    "значения — лишь формальный результат этих формул.";

// ---- Whole texts ------------------------------------------------------------------------------

TEST(SchoolForm, TypicalThrow) {
    // At 20 m/s and 30°: S = 400 · sin 60° / 9,8 = 400 · 0,866 / 9,8 ≈ 35,3, and h = 400 · 0,25 /
    // 19,6 ≈ 5,10, where three significant digits keep the trailing zero. t = 40 · 0,5 / 9,8 ≈
    // 2,04. Найти lists t, S, h while Решение gives S first, and 20 m/s below v₁ gives the falls
    // verdict.
    EXPECT_EQ(Form(Q::InitialSpeed, "20", Q::ThrowAngle, "30"),
              Nb("Дано:\n"
                 "v₀ = 20 м/с\n"
                 "α = 30°\n"
                 "g = 9,8 м/с²\n"
                 "\n"
                 "Найти:\n"
                 "t, S, h\n"
                 "\n"
                 "Решение:\n"
                 "S = v₀²·sin 2α / g = (20 м/с)² · sin 60° / 9,8 м/с² ≈ 35,3 м\n"
                 "h = v₀²·sin²α / (2g) = (20 м/с)² · sin² 30° / (2 · 9,8 м/с²) ≈ 5,10 м\n"
                 "t = 2v₀·sin α / g = 2 · 20 м/с · sin 30° / 9,8 м/с² ≈ 2,04 с\n"
                 "v₀ = 20 м/с < v₁ = 7,91 км/с — тело упадёт на Землю.\n"
                 "\n"
                 "Ответ:\n"
                 "t ≈ 2,04 с\n"
                 "S ≈ 35,3 м\n"
                 "h ≈ 5,10 м\n"
                 "Тело упадёт на Землю.\n"));
}

TEST(SchoolForm, BothAnglesOfARange) {
    // The range is chosen first, and Дано follows the lists. sin 2α = 9,8 · 30 / 400 = 0,735 has
    // two angles in 0°…90°: α₁ = ½ · arcsin 0,735 ≈ 23,7° and α₂ ≈ 66,3°. Each has its own height
    // and time, joined by «или» both in Решение and in Ответ.
    EXPECT_EQ(Form(Q::FlightRange, "30", Q::InitialSpeed, "20"),
              Nb("Дано:\n"
                 "S = 30 м\n"
                 "v₀ = 20 м/с\n"
                 "g = 9,8 м/с²\n"
                 "\n"
                 "Найти:\n"
                 "α, t, h\n"
                 "\n"
                 "Решение:\n"
                 "Из S = v₀²·sin 2α / g:\n"
                 "sin 2α = g·S / v₀² = 9,8 м/с² · 30 м / (20 м/с)² = 0,735\n"
                 "Эту дальность дают два угла: α₁ и α₂ = 90° − α₁.\n"
                 "α₁ = ½·arcsin(g·S / v₀²) = ½ · arcsin 0,735 ≈ 23,7°\n"
                 "h₁ = v₀²·sin²α₁ / (2g) = (20 м/с)² · sin² 23,7° / (2 · 9,8 м/с²) ≈ 3,29 м\n"
                 "t₁ = 2v₀·sin α₁ / g = 2 · 20 м/с · sin 23,7° / 9,8 м/с² ≈ 1,64 с\n"
                 "или\n"
                 "α₂ = 90° − α₁ = 90° − 23,7° ≈ 66,3°\n"
                 "h₂ = v₀²·sin²α₂ / (2g) = (20 м/с)² · sin² 66,3° / (2 · 9,8 м/с²) ≈ 17,1 м\n"
                 "t₂ = 2v₀·sin α₂ / g = 2 · 20 м/с · sin 66,3° / 9,8 м/с² ≈ 3,74 с\n"
                 "v₀ = 20 м/с < v₁ = 7,91 км/с — тело упадёт на Землю.\n"
                 "\n"
                 "Ответ:\n"
                 "α₁ ≈ 23,7°, t₁ ≈ 1,64 с, h₁ ≈ 3,29 м\n"
                 "или α₂ ≈ 66,3°, t₂ ≈ 3,74 с, h₂ ≈ 17,1 м\n"
                 "Тело упадёт на Землю.\n"));
}

// A range and a height far beyond 1 % of the Earth's radius, at a speed below v₁; the verdict
// of a satellite at 45°; an escape speed.
TEST(SchoolForm, FarBeyondFlatGround) {
    // At 7000 m/s and 45°, S is written as 5·10⁶ with "=" while h and t carry "≈". S and h both
    // pass 64 km, so one remark names both values and every answer line is marked formal, while
    // the verdict still says the body falls.
    EXPECT_EQ(Form(Q::InitialSpeed, "7000", Q::ThrowAngle, "45"),
              Nb("Дано:\n"
                 "v₀ = 7000 м/с\n"
                 "α = 45°\n"
                 "g = 9,8 м/с²\n"
                 "\n"
                 "Найти:\n"
                 "t, S, h\n"
                 "\n"
                 "Решение:\n"
                 "S = v₀²·sin 2α / g = (7000 м/с)² · sin 90° / 9,8 м/с² = 5·10⁶ м\n"
                 "h = v₀²·sin²α / (2g) = (7000 м/с)² · sin² 45° / (2 · 9,8 м/с²) ≈ 1,25·10⁶ м\n"
                 "t = 2v₀·sin α / g = 2 · 7000 м/с · sin 45° / 9,8 м/с² ≈ 1,01·10³ с\n"
                 "Замечание: S = 5·10⁶ м и h ≈ 1,25·10⁶ м" +
                 kFlatGround +
                 "\n"
                 "v₀ = 7000 м/с < v₁ = 7,91 км/с — тело упадёт на Землю.\n"
                 "\n"
                 "Ответ:\n"
                 "t ≈ 1,01·10³ с (формально)\n"
                 "S = 5·10⁶ м (формально)\n"
                 "h ≈ 1,25·10⁶ м (формально)\n"
                 "Тело упадёт на Землю.\n"));
}

// 8000 m/s reaches v₁ but not v₂, so the verdict is an Earth satellite. Because the angle is not
// 0°, a remark follows the verdict and the answer says the body returns instead.
TEST(SchoolForm, SatelliteSpeedAtFortyFiveDegrees) {
    const std::string form = Form(Q::InitialSpeed, "8000", Q::ThrowAngle, "45");
    EXPECT_EQ(Section(form, "Решение:"),
              (std::vector<std::string>{
                  Nb("S = v₀²·sin 2α / g = (8000 м/с)² · sin 90° / 9,8 м/с² ≈ 6,53·10⁶ м"),
                  Nb("h = v₀²·sin²α / (2g) = (8000 м/с)² · sin² 45° / (2 · 9,8 м/с²) ≈ "
                     "1,63·10⁶ м"),
                  Nb("t = 2v₀·sin α / g = 2 · 8000 м/с · sin 45° / 9,8 м/с² ≈ 1,15·10³ с"),
                  Nb("Замечание: S ≈ 6,53·10⁶ м и h ≈ 1,63·10⁶ м" + kFlatGround),
                  Nb("v₁ = 7,91 км/с ≤ v₀ = 8 км/с < v₂ = 11,2 км/с — тело станет спутником "
                     "Земли."),
                  "Замечание: вывод сравнивает только скорость. Для тела, брошенного с "
                  "поверхности Земли (без сопротивления воздуха), при v₁ ≤ v₀ < v₂ спутником "
                  "становится лишь тело, запущенное горизонтально: при любом угле над горизонтом "
                  "его орбита проходит через точку броска, и тело возвращается на Землю."}));
    // back() is the last answer line, the one that stands in for the plain satellite verdict.
    EXPECT_EQ(Section(form, "Ответ:").back(),
              "По скорости тело стало бы спутником Земли, но лишь при горизонтальном запуске: "
              "брошенное под углом α = 45° к горизонту, оно вернётся на Землю.");
}

// sin 2α = 9,8 · 100 / 400 = 2,45 exceeds 1. The bound v₀² / g = 400 / 9,8 ≈ 40,8 m is shown in
// Решение and repeated in Ответ, and the last line names the window the program ends in.
TEST(SchoolForm, ImpossibleRange) {
    EXPECT_EQ(Form(Q::InitialSpeed, "20", Q::FlightRange, "100"),
              Nb("Дано:\n"
                 "v₀ = 20 м/с\n"
                 "S = 100 м\n"
                 "g = 9,8 м/с²\n"
                 "\n"
                 "Найти:\n"
                 "α, t, h\n"
                 "\n"
                 "Решение:\n"
                 "Из S = v₀²·sin 2α / g:\n"
                 "sin 2α = g·S / v₀² = 9,8 м/с² · 100 м / (20 м/с)² = 2,45\n"
                 "Синус не бывает больше 1. При v₀ = 20 м/с дальность не больше v₀² / g ≈ 40,8 м "
                 "(при α = 45°), а дано S = 100 м.\n"
                 "\n"
                 "Ответ:\n"
                 "Решения нет: при v₀ = 20 м/с дальность не больше v₀² / g ≈ 40,8 м.\n"
                 "Итог в программе: окно ошибки вычисления.\n"));
}

// With flight time and range: vₓ = 30 / 2 = 15 m/s, v₀y = 9,8 · 2 / 2 = 9,8 m/s, v₀ = √(225 +
// 96,04) ≈ 17,9 m/s, α = arctg(9,8 / 15) ≈ 33,2°, and h = 9,8 · 4 / 8 = 4,9 m. The two word lines
// say where the components and g·t²/8 come from.
TEST(SchoolForm, TimeAndRangeFromTheComponents) {
    EXPECT_EQ(Section(Form(Q::FlightTime, "2", Q::FlightRange, "30"), "Решение:"),
              (std::vector<std::string>{
                  "Горизонтальная составляющая скорости не меняется, а вертикальная за половину "
                  "времени полёта, t / 2, уменьшается до нуля:",
                  Nb("vₓ = S / t = 30 м / 2 с = 15 м/с"),
                  Nb("v₀y = g·t / 2 = 9,8 м/с² · 2 с / 2 = 9,8 м/с"),
                  Nb("v₀ = √(vₓ² + v₀y²) = √((15 м/с)² + (9,8 м/с)²) ≈ 17,9 м/с"),
                  Nb("α = arctg(v₀y / vₓ) = arctg(9,8 м/с / 15 м/с) ≈ 33,2°"),
                  "Тело поднимается половину времени полёта, поэтому h = g·(t / 2)² / 2:",
                  Nb("h = g·t² / 8 = 9,8 м/с² · (2 с)² / 8 = 4,9 м"),
                  Nb("v₀ ≈ 17,9 м/с < v₁ = 7,91 км/с — тело упадёт на Землю.")}));
}

// ---- A table of lines -------------------------------------------------------------------------

struct LineCase {
    // Becomes the gtest case name, through PrintTo and the name generator.
    const char* name;
    // Optional so that a list with no selection can be tested; text1 and text2 are what the fields
    // held, passed to Explain unchanged.
    std::optional<Q> first;
    std::string text1;
    std::optional<Q> second;
    std::string text2;
    // Significant digits of the form; each case sets them, rather than relying on Form's default.
    int digits;
    std::string line;  // a whole line the text holds (blanks before units as Nb puts them)
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class SchoolFormLine : public testing::TestWithParam<LineCase> {};

// The expected line, after Nb, must equal one whole line of the form, so a longer line that only
// contains it does not pass. The whole form is printed on failure.
TEST_P(SchoolFormLine, IsInTheText) {
    const LineCase& c = GetParam();
    const std::string form = Form(c.first, c.text1, c.second, c.text2, c.digits);
    const std::vector<std::string> lines = Lines(form);
    EXPECT_NE(std::find(lines.begin(), lines.end(), Nb(c.line)), lines.end()) << form;
}

// The shared end of every remark on data without physical meaning; the results after such a remark
// are still the program's.
const std::string kNoMeaning =
    ": у таких данных нет физического смысла, ниже — лишь то, что дают формулы.";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, SchoolFormLine,
    testing::Values(
        // Each pair's characteristic step, in either list order.
        LineCase{"speed_time", Q::FlightTime, "2", Q::InitialSpeed, "20", 3,
                 "sin α = g·t / (2v₀) = 9,8 м/с² · 2 с / (2 · 20 м/с) = 0,49"},
        LineCase{"speed_time_angle", Q::InitialSpeed, "20", Q::FlightTime, "2", 3,
                 "α = arcsin(g·t / (2v₀)) = arcsin 0,49 ≈ 29,3°"},
        LineCase{"speed_time_range", Q::InitialSpeed, "20", Q::FlightTime, "2", 3,
                 "S = v₀·cos α·t = 20 м/с · cos 29,3° · 2 с ≈ 34,9 м"},
        LineCase{"speed_time_height", Q::InitialSpeed, "20", Q::FlightTime, "2", 3,
                 "h = v₀²·sin²α / (2g) = (20 м/с)² · 0,49² / (2 · 9,8 м/с²) = 4,9 м"},
        LineCase{"speed_height", Q::MaxHeight, "5", Q::InitialSpeed, "20", 3,
                 "sin α = √(2g·h / v₀²) = √(2 · 9,8 м/с² · 5 м / (20 м/с)²) ≈ 0,495"},
        LineCase{"speed_height_time", Q::MaxHeight, "5", Q::InitialSpeed, "20", 3,
                 "t = 2v₀·sin α / g = 2 · 20 м/с · 0,495 / 9,8 м/с² ≈ 2,02 с"},
        LineCase{"time_angle", Q::ThrowAngle, "30", Q::FlightTime, "2", 3,
                 "v₀ = g·t / (2·sin α) = 9,8 м/с² · 2 с / (2 · sin 30°) ≈ 19,6 м/с"},
        LineCase{"range_angle", Q::FlightRange, "30", Q::ThrowAngle, "30", 3,
                 "v₀ = √(g·S / sin 2α) = √(9,8 м/с² · 30 м / sin 60°) ≈ 18,4 м/с"},
        LineCase{"height_angle", Q::ThrowAngle, "30", Q::MaxHeight, "5", 3,
                 "v₀ = √(2g·h / sin²α) = √(2 · 9,8 м/с² · 5 м / sin² 30°) ≈ 19,8 м/с"},
        LineCase{"range_height", Q::MaxHeight, "5", Q::FlightRange, "30", 3,
                 "α = arctg(4h / S) = arctg(4 · 5 м / 30 м) ≈ 33,7°"},
        LineCase{"range_height_speed", Q::FlightRange, "30", Q::MaxHeight, "5", 3,
                 "v₀ = √(2g·h) / sin α = √(2 · 9,8 м/с² · 5 м) / sin 33,7° ≈ 17,8 м/с"},
        // Digits: two, fifteen (the result fields' texts), the decimal exponent of the program
        // as a power of ten.
        LineCase{"two_digits", Q::InitialSpeed, "20", Q::ThrowAngle, "30", 2,
                 "h = v₀²·sin²α / (2g) = (20 м/с)² · sin² 30° / (2 · 9,8 м/с²) ≈ 5,1 м"},
        LineCase{"fifteen_digits", Q::InitialSpeed, "20", Q::ThrowAngle, "30", 15,
                 "S = v₀²·sin 2α / g = (20 м/с)² · sin 60° / 9,8 м/с² = 35,3479756640601 м"},
        LineCase{"fifteen_digits_answer", Q::ThrowAngle, "30", Q::FlightTime, "2", 15,
                 "v₀ = 19,6000000005081 м/с"},
        LineCase{"tiny_range", Q::InitialSpeed, "0,001", Q::ThrowAngle, "30", 3,
                 "S ≈ 8,84·10⁻⁸ м"},
        LineCase{"tiny_range_fifteen", Q::InitialSpeed, "0,001", Q::ThrowAngle, "30", 15,
                 "S = 8,83699391601503·10⁻⁸ м"},
        LineCase{"carry", Q::FlightTime, "2", Q::FlightRange, "9,995", 3,
                 "α ≈ 63,0°"},
        LineCase{"given_keeps_its_digits", Q::InitialSpeed, "20,123456", Q::ThrowAngle, "30", 3,
                 "v₀ = 20,123456 м/с"},
        LineCase{"given_as_read", Q::InitialSpeed, "5,50", Q::ThrowAngle, "30", 3,
                 "v₀ = 5,5 м/с"},
        LineCase{"huge_given", Q::InitialSpeed, "1e20", Q::ThrowAngle, "30", 3,
                 "v₀ = 1·10²⁰ м/с"},
        // Remarks on data without physical meaning; the results are still the program's.
        LineCase{"angle_over_90", Q::InitialSpeed, "20", Q::ThrowAngle, "120", 3,
                 "Замечание: угол броска α = 120° — вне промежутка 0°…90°" + kNoMeaning},
        LineCase{"angle_over_90_range", Q::InitialSpeed, "20", Q::ThrowAngle, "120", 3,
                 "S ≈ −35,3 м"},
        LineCase{"negative_angle", Q::InitialSpeed, "20", Q::ThrowAngle, "-30", 3,
                 "Замечание: угол броска α = −30° — вне промежутка 0°…90°" + kNoMeaning},
        LineCase{"negative_angle_in_a_sine", Q::InitialSpeed, "20", Q::ThrowAngle, "-30", 3,
                 "t = 2v₀·sin α / g = 2 · 20 м/с · sin(−30°) / 9,8 м/с² ≈ −2,04 с"},
        LineCase{"negative_speed", Q::InitialSpeed, "-5", Q::ThrowAngle, "30", 3,
                 "Замечание: начальная скорость v₀ = −5 м/с < 0" + kNoMeaning},
        LineCase{"negative_speed_as_operand", Q::InitialSpeed, "-5", Q::ThrowAngle, "30", 3,
                 "t = 2v₀·sin α / g = 2 · (−5 м/с) · sin 30° / 9,8 м/с² ≈ −0,510 с"},
        LineCase{"negative_time", Q::FlightTime, "-2", Q::FlightRange, "30", 3,
                 "Замечание: время полёта t = −2 с < 0" + kNoMeaning},
        LineCase{"negative_time_in_a_fraction", Q::FlightTime, "-2", Q::FlightRange, "30", 3,
                 "vₓ = S / t = 30 м / (−2 с) = −15 м/с"},
        LineCase{"negative_range", Q::FlightRange, "-30", Q::MaxHeight, "5", 3,
                 "Замечание: дальность полёта S = −30 м < 0" + kNoMeaning},
        LineCase{"infinite_speed", Q::InitialSpeed, "Inf", Q::ThrowAngle, "30", 3,
                 "Замечание: начальная скорость v₀ = +Inf м/с — бесконечность, а не число" + kNoMeaning},
        LineCase{"infinite_speed_step", Q::InitialSpeed, "Inf", Q::ThrowAngle, "30", 3,
                 "S = v₀²·sin 2α / g = (+Inf м/с)² · sin 60° / 9,8 м/с² = +Inf м"},
        LineCase{"nan_angle", Q::InitialSpeed, "20", Q::ThrowAngle, "Nan", 3,
                 "Замечание: угол броска α = Nan° — не число" + kNoMeaning},
        // The flat ground: from 64 km on, whatever the speed; the answer is formal then.
        LineCase{"flat_ground_below_the_first_speed", Q::InitialSpeed, "1000", Q::ThrowAngle, "45", 3,
                 "Замечание: S ≈ 1,02·10⁵ м" + kFlatGround},
        LineCase{"flat_ground_formal", Q::InitialSpeed, "1000", Q::ThrowAngle, "45", 3,
                 "S ≈ 1,02·10⁵ м (формально)"},
        LineCase{"flat_ground_given_range", Q::ThrowAngle, "45", Q::FlightRange, "20000000", 3,
                 "Замечание: S = 20000000 м и h ≈ 5,00·10⁶ м" + kFlatGround},
        // The verdict: one comparison, the one that decides, and when it holds.
        LineCase{"satellite", Q::InitialSpeed, "8000", Q::ThrowAngle, "45", 3,
                 "v₁ = 7,91 км/с ≤ v₀ = 8 км/с < v₂ = 11,2 км/с — тело станет спутником Земли."},
        LineCase{"satellite_formal", Q::InitialSpeed, "8000", Q::ThrowAngle, "45", 3,
                 "t ≈ 1,15·10³ с (формально)"},
        LineCase{"satellite_launched_horizontally", Q::InitialSpeed, "8000", Q::ThrowAngle, "0", 3,
                 "Тело станет спутником Земли."},
        LineCase{"satellite_at_a_computed_angle", Q::InitialSpeed, "8000", Q::FlightTime, "100", 3,
                 "По скорости тело стало бы спутником Земли, но лишь при горизонтальном запуске: "
                 "брошенное под углом α ≈ 3,51° к горизонту, оно вернётся на Землю."},
        LineCase{"sun_satellite_computed", Q::ThrowAngle, "45", Q::FlightRange, "20000000", 3,
                 "v₂ = 11,2 км/с ≤ v₀ = 14 км/с < v₃ = 16,65 км/с — тело станет спутником Солнца."},
        LineCase{"sun_satellite_remark", Q::ThrowAngle, "45", Q::FlightRange, "20000000", 3,
                 "Замечание: вывод сравнивает только скорость. Тело, брошенное с поверхности Земли "
                 "(без сопротивления воздуха) со скоростью v₀ ≥ v₂, покидает Землю при любом угле "
                 "над горизонтом, а при v₀ < v₃ остаётся спутником Солнца."},
        LineCase{"sun_satellite_answer", Q::ThrowAngle, "45", Q::FlightRange, "20000000", 3,
                 "Тело станет спутником Солнца."},
        LineCase{"leaves_answer", Q::InitialSpeed, "20000", Q::ThrowAngle, "45", 3,
                 "Тело покинет пределы Солнечной системы, если его запустить по направлению "
                 "движения Земли по орбите."},
        LineCase{"leaves_remark", Q::InitialSpeed, "20000", Q::ThrowAngle, "45", 3,
                 "Замечание: вывод сравнивает только скорость. Тело, брошенное с поверхности Земли "
                 "(без сопротивления воздуха) со скоростью v₀ ≥ v₂, покидает Землю при любом угле "
                 "над горизонтом; но v₃ — скорость запуска по направлению движения Земли по "
                 "орбите, в другую сторону нужна скорость больше."},
        LineCase{"leaves", Q::InitialSpeed, "20000", Q::ThrowAngle, "45", 3,
                 "v₀ = 20 км/с ≥ v₃ = 16,65 км/с — тело покинет пределы Солнечной системы."},
        LineCase{"at_the_first_speed", Q::InitialSpeed, "7910", Q::ThrowAngle, "45", 3,
                 "v₁ = 7,91 км/с ≤ v₀ = 7,91 км/с < v₂ = 11,2 км/с — тело станет спутником Земли."},
        LineCase{"just_below_the_first", Q::InitialSpeed, "7909,999", Q::ThrowAngle, "45", 3,
                 "v₀ = 7909,999 м/с < v₁ = 7,91 км/с — тело упадёт на Землю."},
        // A computed speed just below v₁ gets the digits that show it below.
        LineCase{"computed_just_below_the_first", Q::ThrowAngle, "45", Q::FlightRange,
                 "6384434,69", 3,
                 "v₀ ≈ 7909,96 м/с < v₁ = 7,91 км/с — тело упадёт на Землю."},
        LineCase{"negative_speed_falls", Q::InitialSpeed, "-20000", Q::ThrowAngle, "30", 3,
                 "v₀ = −20000 м/с < v₁ = 7,91 км/с — тело упадёт на Землю."},
        LineCase{"nan_speed", Q::InitialSpeed, "Nan", Q::ThrowAngle, "30", 3,
                 "v₀ = Nan — не число, сравнить его с космическими скоростями нельзя."},
        LineCase{"nan_speed_outcome", Q::InitialSpeed, "Nan", Q::ThrowAngle, "30", 3,
                 "Итог в программе: результаты, затем окно ошибки вычисления."},
        // Zeros but for π: shown as 0, one plain line says why.
        LineCase{"vertical_range", Q::InitialSpeed, "10", Q::ThrowAngle, "90", 3,
                 "S = v₀²·sin 2α / g = (10 м/с)² · sin 180° / 9,8 м/с² = 0 м"},
        LineCase{"vertical_note", Q::InitialSpeed, "10", Q::ThrowAngle, "90", 3,
                 "При α = 90° sin 2α = 0, поэтому S = 0: бросок вертикальный (в поле результата "
                 "вместо 0 — очень малое число, потому что π при вычислении округлено)."},
        LineCase{"half_turn_note", Q::InitialSpeed, "10", Q::ThrowAngle, "180", 3,
                 "При α = 180° sin α = 0 и sin 2α = 0, поэтому t = 0, S = 0, h = 0 (в полях "
                 "результатов вместо 0 — очень малые числа, потому что π при вычислении "
                 "округлено)."},
        LineCase{"vertical_from_time", Q::FlightTime, "2", Q::ThrowAngle, "90", 3, "S = 0 м"},
        LineCase{"half_turn", Q::InitialSpeed, "10", Q::ThrowAngle, "180", 3, "h = 0 м"},
        LineCase{"vertical_range_given", Q::FlightRange, "30", Q::ThrowAngle, "90", 3,
                 "Замечание: при α = 90° бросок вертикальный, и S = 0 при любой скорости: S = 30 м "
                 "при таком угле не получить. Значения ниже дают формулы лишь потому, что π при "
                 "вычислении округлено."},
        LineCase{"vertical_from_the_sine", Q::InitialSpeed, "9,8", Q::FlightTime, "2", 3,
                 "S = v₀·cos α·t = 9,8 м/с · cos 90,0° · 2 с = 0 м"},
        // The two angles of a range where they are one at the digits shown, and just past the
        // greatest range.
        LineCase{"two_angles_alike", Q::InitialSpeed, "20", Q::FlightRange, "40,8163265306122", 3,
                 "α ≈ 45,0° (оба угла этой дальности, α₁ и α₂ = 90° − α₁, с показанной точностью "
                 "равны 45,0°)"},
        LineCase{"two_angles_alike_step", Q::InitialSpeed, "20", Q::FlightRange,
                 "40,8163265306122", 3,
                 "α₂ = 90° − α = 90° − 45,0° ≈ 45,0°: с показанной точностью оба угла совпадают — "
                 "это угол наибольшей дальности, 45°."},
        LineCase{"two_angles_apart_at_more_digits", Q::InitialSpeed, "20", Q::FlightRange,
                 "40,8163265306122", 15,
                 "или α₂ = 45,0000013424051°, t₂ = 2,88615019484797 с, h₂ = 10,2040821103457 м"},
        LineCase{"just_past_the_greatest_range", Q::InitialSpeed, "20", Q::FlightRange, "40,82", 3,
                 "sin 2α = g·S / v₀² = 9,8 м/с² · 40,82 м / (20 м/с)² ≈ 1,0001"},
        LineCase{"just_past_the_greatest_range_bound", Q::InitialSpeed, "20", Q::FlightRange,
                 "40,82", 3,
                 "Синус не бывает больше 1. При v₀ = 20 м/с дальность не больше v₀² / g ≈ 40,8 м "
                 "(при α = 45°), а дано S = 40,82 м."},
        // The bound gets the digits that show it below the given value.
        LineCase{"bound_below_the_given", Q::InitialSpeed, "20,3", Q::FlightRange, "42,06", 3,
                 "Решения нет: при v₀ = 20,3 м/с дальность не больше v₀² / g = 42,05 м."},
        // Why there is no solution.
        LineCase{"time_over_the_bound", Q::InitialSpeed, "20", Q::FlightTime, "5", 3,
                 "Решения нет: при v₀ = 20 м/с время полёта не больше 2v₀ / g ≈ 4,08 с."},
        LineCase{"height_over_the_bound", Q::MaxHeight, "25", Q::InitialSpeed, "20", 3,
                 "Решения нет: при v₀ = 20 м/с высота не больше v₀² / (2g) ≈ 20,4 м."},
        LineCase{"bound_with_more_digits", Q::InitialSpeed, "20", Q::FlightRange, "100", 6,
                 "Решения нет: при v₀ = 20 м/с дальность не больше v₀² / g ≈ 40,8163 м."},
        LineCase{"sine_below_minus_one", Q::InitialSpeed, "20", Q::FlightRange, "-100", 3,
                 "Синус лежит между −1 и 1, а здесь sin 2α = −2,45: такого угла нет."},
        LineCase{"speed_zero", Q::InitialSpeed, "0", Q::FlightRange, "30", 3,
                 "При v₀ = 0 тело не летит: S = v₀²·sin 2α / g = 0 при любом угле, а в "
                 "sin 2α = g·S / v₀² на v₀² = 0 делить нельзя."},
        LineCase{"speed_zero_height", Q::InitialSpeed, "0", Q::MaxHeight, "5", 3,
                 "При v₀ = 0 тело не летит: h = v₀²·sin²α / (2g) = 0 при любом угле, а в "
                 "sin α = √(2g·h / v₀²) на v₀² = 0 делить нельзя."},
        LineCase{"angle_zero", Q::MaxHeight, "5", Q::ThrowAngle, "0", 3,
                 "Решения нет: при α = 0° тело не летит."},
        LineCase{"angle_zero_why", Q::FlightTime, "2", Q::ThrowAngle, "0", 3,
                 "При α = 0° тело брошено вдоль земли и не летит: t = 0 при любой скорости, а в "
                 "v₀ = g·t / (2·sin α) на sin α = 0 делить нельзя."},
        LineCase{"angle_against_range", Q::FlightRange, "30", Q::ThrowAngle, "150", 3,
                 "Решения нет: при α = 150° такой дальности не бывает."},
        LineCase{"negative_height", Q::MaxHeight, "-5", Q::ThrowAngle, "30", 3,
                 "Решения нет: максимальная высота не может быть отрицательной."},
        LineCase{"time_zero", Q::FlightTime, "0", Q::FlightRange, "30", 3,
                 "Решения нет: при t = 0 тело не летит."},
        LineCase{"range_zero", Q::FlightTime, "2", Q::FlightRange, "0", 3,
                 "Решения нет: при S = 0 угол 90° через тангенс не найти."},
        LineCase{"range_zero_step_before", Q::FlightTime, "2", Q::FlightRange, "0", 3,
                 "v₀ = √(vₓ² + v₀y²) = √((0 м/с)² + (9,8 м/с)²) = 9,8 м/с"},
        LineCase{"height_zero", Q::FlightRange, "30", Q::MaxHeight, "0", 3,
                 "Решения нет: при h = 0 тело не летит."},
        LineCase{"overflow", Q::InitialSpeed, "1e2500", Q::ThrowAngle, "30", 3,
                 "Решения нет: числа слишком велики для вычисления."},
        LineCase{"infinite_angle", Q::InitialSpeed, "10", Q::ThrowAngle, "-Inf", 3,
                 "α = -Inf° — бесконечность: с ней формулы приводят к действию без результата "
                 "(например, ∞ − ∞, 0·∞ или sin ∞)."},
        LineCase{"fault_outcome", Q::InitialSpeed, "0", Q::FlightTime, "2", 3,
                 "Итог в программе: окно ошибки вычисления."},
        LineCase{"not_a_number", Q::InitialSpeed, "2x", Q::ThrowAngle, "30", 3,
                 "Решения нет: «2x» в первом поле (начальная скорость) — не число."},
        LineCase{"not_a_number_read_first", Q::ThrowAngle, "1.5", Q::InitialSpeed, "2.5", 3,
                 "Решения нет: «2.5» во втором поле (начальная скорость) — не число."},
        LineCase{"decimal_point", Q::InitialSpeed, "20", Q::ThrowAngle, "1.5", 3,
                 "Точка здесь не разделяет дробную часть: пишите 1,5, а не 1.5."},
        LineCase{"blank", Q::InitialSpeed, "20", Q::ThrowAngle, "30 ", 3,
                 "Пробелов в числе быть не должно, ни внутри, ни по краям."},
        LineCase{"what_the_field_takes", Q::InitialSpeed, "2,,5", Q::ThrowAngle, "30", 3,
                 "В поле набирают только цифры и одну десятичную запятую (точка и запятая при "
                 "наборе становятся запятой), например 12,5; вставленный текст должен быть таким "
                 "же числом."},
        LineCase{"conversion_outcome", Q::InitialSpeed, "2x", Q::ThrowAngle, "30", 3,
                 "Итог в программе: окно ошибки чтения числа."},
        LineCase{"control_bytes", Q::InitialSpeed, std::string("2\x01") + "3", Q::ThrowAngle, "30", 3,
                 "Решения нет: «2\\x013» в первом поле (начальная скорость) — не число."},
        LineCase{"long_text", Q::InitialSpeed, std::string(60, 'x'), Q::ThrowAngle, "30", 3,
                 "Решения нет: «" + std::string(40, 'x') + "…» в первом поле (начальная скорость) — не число."},
        LineCase{"empty_field", Q::InitialSpeed, "", Q::ThrowAngle, "30", 3,
                 "Нужны значения обеих известных величин: введите в первое поле значение величины "
                 "«начальная скорость» (v₀, м/с) и нажмите «Вычислить»."},
        LineCase{"empty_second_field", Q::InitialSpeed, "20", Q::ThrowAngle, "", 3,
                 "Нужны значения обеих известных величин: введите во второе поле значение величины "
                 "«угол броска» (α, в градусах) и нажмите «Вычислить»."},
        LineCase{"empty_field_outcome", Q::InitialSpeed, "", Q::ThrowAngle, "", 3,
                 "Итог в программе: сообщение «Введите данные»."},
        LineCase{"same_quantity", Q::FlightRange, "20", Q::FlightRange, "30", 3,
                 "Решения нет: в обоих списках выбрана одна и та же величина — дальность полёта."},
        LineCase{"same_quantity_outcome", Q::FlightRange, "20", Q::FlightRange, "30", 3,
                 "Итог в программе: сообщение «Невозможно вычислить»."},
        LineCase{"time_with_height", Q::MaxHeight, "5", Q::FlightTime, "2", 3,
                 "Решения нет: время полёта и максимальная высота связаны друг с другом. Тело "
                 "поднимается половину времени полёта, t / 2, поэтому h = g·(t / 2)² / 2 = g·t² / 8."},
        LineCase{"time_with_height_contradicting", Q::FlightTime, "2", Q::MaxHeight, "10", 3,
                 "Данные противоречат друг другу: при t = 2 с высота h = g·t² / 8 = "
                 "9,8 м/с² · (2 с)² / 8 = 4,9 м, а дано h = 10 м, на 5,1 м больше."},
        LineCase{"time_with_height_lower", Q::FlightTime, "3", Q::MaxHeight, "5", 3,
                 "Данные противоречат друг другу: при t = 3 с высота h = g·t² / 8 = "
                 "9,8 м/с² · (3 с)² / 8 ≈ 11,0 м, а дано h = 5 м, на 6,03 м меньше."},
        LineCase{"time_with_height_contradicting_still", Q::FlightTime, "2", Q::MaxHeight, "10", 3,
                 "Да и согласованные t и h говорят лишь о том, как высоко поднялось тело: это одна "
                 "величина, скорость и угол броска по ним не найти. Нужна другая пара известных "
                 "величин."},
        LineCase{"time_with_height_agreeing", Q::MaxHeight, "4,9", Q::FlightTime, "2", 3,
                 "Данные согласованы: при t = 2 с высота h = g·t² / 8 = 9,8 м/с² · (2 с)² / 8 = "
                 "4,9 м, как и дано, h = 4,9 м."},
        LineCase{"time_with_height_agreeing_still", Q::MaxHeight, "4,9", Q::FlightTime, "2", 3,
                 "Но t и h говорят лишь о том, как высоко поднялось тело: это одна величина, "
                 "скорость и угол броска по ним не найти. Нужна другая пара известных величин."},
        LineCase{"time_with_height_unreadable", Q::FlightTime, "2x", Q::MaxHeight, "5", 3,
                 "Обе величины говорят лишь о том, как высоко поднялось тело: это одна величина, "
                 "скорость и угол броска по ним не найти. Нужна другая пара известных величин."},
        LineCase{"time_with_height_outcome", Q::FlightTime, "3", Q::MaxHeight, "5", 3,
                 "Итог в программе: сообщение «Невозможно вычислить»."},
        LineCase{"no_selection", std::nullopt, "20", Q::ThrowAngle, "30", 3,
                 "Решения нет: в первом списке не выбрана величина."},
        LineCase{"no_selection_second", Q::InitialSpeed, "20", std::nullopt, "30", 3,
                 "Решения нет: во втором списке не выбрана величина."},
        LineCase{"no_selection_at_all", std::nullopt, "20", std::nullopt, "30", 3,
                 "Решения нет: ни в одном из списков не выбрана величина."},
        LineCase{"no_selection_outcome", std::nullopt, "20", std::nullopt, "30", 3,
                 "Итог в программе: ничего не вычисляется и не показывается."}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });
// clang-format on

// The explanations of what to type say what the front end takes: the window's fields (and the
// page's), or the command line's arguments.
TEST(SchoolForm, ExplanationsByWhereTheyAreRead) {
    // Renders the speed-and-angle case at three digits for one audience; only v₀'s text varies.
    const auto form = [](Audience audience, const std::string& v0) {
        return SchoolForm(Explain(Q::InitialSpeed, Q::ThrowAngle, v0, "30", kComma), 3, audience);
    };
    // For the window, a bad text is blamed on the first field, and the advice describes what the
    // field lets one type.
    EXPECT_EQ(form(Audience::Window, "2,,5"),
              "Решения нет: «2,,5» в первом поле (начальная скорость) — не число.\n"
              "В поле набирают только цифры и одну десятичную запятую (точка и запятая при наборе "
              "становятся запятой), например 12,5; вставленный текст должен быть таким же "
              "числом.\n"
              "Итог в программе: окно ошибки чтения числа.\n");
    // For the command line, the same fault names the v0= argument and explains the number syntax
    // instead, E exponent included; the outcome line stays the same.
    EXPECT_EQ(form(Audience::CommandLine, "2,,5"),
              "Решения нет: «2,,5» в v0= (начальная скорость) — не число.\n"
              "Число пишется цифрами с десятичной запятой (например, 12,5), знак минус можно "
              "поставить впереди, порядок — буквой E: 1,5E3 = 1500.\n"
              "Итог в программе: окно ошибки чтения числа.\n");
    // The point hint also names the --decimal-separator option, which only the command line
    // offers.
    EXPECT_NE(form(Audience::CommandLine, "1.5")
                  .find("Точка здесь не разделяет дробную часть: пишите 1,5, а не 1.5 (или укажите "
                        "--decimal-separator=.).\n"),
              std::string::npos);
    // An empty value gets its own wording, asking for an argument written like v0=12,5 rather than
    // for a field.
    EXPECT_EQ(form(Audience::CommandLine, ""),
              "Решения нет: значение v0= пустое.\n"
              "Нужны значения обеих известных величин: напишите после v0= значение величины "
              "«начальная скорость» (v₀, м/с), например v0=12,5.\n"
              "Итог в программе: сообщение «Введите данные».\n");
    // A computed solution is the same wherever it is read.
    EXPECT_EQ(form(Audience::CommandLine, "20"), form(Audience::Window, "20"));
    // The separators of the settings: the decimal point.
    EXPECT_NE(SchoolForm(Explain(Q::InitialSpeed, Q::ThrowAngle, "2..5", "30", kPoint))
                  .find("одну десятичную точку (точка и запятая при наборе становятся точкой), "
                        "например 12.5"),
              std::string::npos);
}

// The lists the other way round: Дано in the order of the lists, the rest the same.
TEST(SchoolForm, GivenInTheOrderOfTheLists) {
    // Only Дано follows the lists; Решение and Ответ are identical whichever list held the speed.
    const std::string swapped = Form(Q::ThrowAngle, "30", Q::InitialSpeed, "20");
    const std::string straight = Form(Q::InitialSpeed, "20", Q::ThrowAngle, "30");
    EXPECT_EQ(Section(swapped, "Дано:"),
              (std::vector<std::string>{"α = 30°", Nb("v₀ = 20 м/с"), Nb("g = 9,8 м/с²")}));
    EXPECT_EQ(Section(swapped, "Решение:"), Section(straight, "Решение:"));
    EXPECT_EQ(Section(swapped, "Ответ:"), Section(straight, "Ответ:"));
}

// With the decimal point every number is written with a point, and nothing else changes.
TEST(SchoolForm, DecimalPoint) {
    // The point form is typed with a point and the comma form with a comma, each under its own
    // settings.
    const std::string point = Form(Q::FlightTime, "2", Q::FlightRange, "30.5", 3, kPoint);
    const std::string comma = Form(Q::FlightTime, "2", Q::FlightRange, "30,5", 3, kComma);
    EXPECT_NE(point.find(Nb("g = 9.8 м/с²\n")), std::string::npos) << point;
    // Replacing each comma between two digits with a point must turn the comma form into the point
    // form exactly. Commas followed by a blank, such as those between answer items, are not
    // between digits and stay.
    EXPECT_EQ(point, std::regex_replace(comma, std::regex("(\\d),(\\d)"), "$1.$2"));
}

// ---- Nothing of the program's own notation ---------------------------------------------------

const std::vector<std::pair<Q, Q>> kPairs = {
    {Q::InitialSpeed, Q::ThrowAngle},  {Q::InitialSpeed, Q::FlightTime},
    {Q::InitialSpeed, Q::FlightRange}, {Q::InitialSpeed, Q::MaxHeight},
    {Q::FlightTime, Q::ThrowAngle},    {Q::FlightRange, Q::ThrowAngle},
    {Q::MaxHeight, Q::ThrowAngle},     {Q::FlightTime, Q::FlightRange},
    {Q::FlightRange, Q::MaxHeight}};

// Values of every kind: ordinary, zero, negative, huge, tiny, not finite.
std::string RandomText(std::mt19937_64& random) {
    // Kinds 0 to 6, one chance in 25 each, are the special texts: zero, infinity, NaN, a very
    // large and a very small power of ten, a negative integer, and 90. The other 18 in 25 are
    // m·10^k with m from 1 to 999999 and k from −7 to 2; for example, m = 4321 and an exponent
    // draw of −4 give "4321e-7".
    std::uniform_int_distribution<int> kind(0, 24);
    std::uniform_int_distribution<int> mantissa(1, 999999);
    std::uniform_int_distribution<int> exponent(-4, 5);
    switch (kind(random)) {
        case 0:
            return "0";
        case 1:
            return "Inf";
        case 2:
            return "Nan";
        case 3:
            return "1e3000";
        case 4:
            return "-" + std::to_string(mantissa(random));
        case 5:
            return "90";
        case 6:
            return "1e-4000";
        default:
            return std::to_string(mantissa(random)) + "e" + std::to_string(exponent(random) - 3);
    }
}

// Defined below with the reader of steps.
void ExpectSchoolNotation(const std::string& form);

// 3000 forms cycle through the nine pairs, swap the lists on every other round of nine, and use 2
// to 15 digits. The seed is fixed, so a failure repeats.
TEST(SchoolForm, NoProgramNamesBareConstantsOrExponentForm) {
    std::mt19937_64 random(20250115);
    for (int i = 0; i < 3000; ++i) {
        const auto& pair = kPairs[static_cast<std::size_t>(i) % kPairs.size()];
        // (i / 9) % 2 flips once per full cycle of kPairs, so each pair is seen in both list
        // orders.
        const bool swapped = (i / 9) % 2 == 1;
        const std::string a = RandomText(random), b = RandomText(random);
        const int digits = 2 + i % 14;
        const std::string form = swapped ? Form(pair.second, b, pair.first, a, digits)
                                         : Form(pair.first, a, pair.second, b, digits);
        SCOPED_TRACE(form);
        ExpectSchoolNotation(form);
        // Stops at the first failing form, so one bad case does not bury the output under
        // thousands of traces.
        if (testing::Test::HasFailure()) return;
    }
}

// ---- Reading formulas and substitutions back --------------------------------------------------
//
// An independent reader of the school notation: sums, products ("·" and " · ", " / ") left to
// right, powers ² and ⁴, a number written before a symbol or a bracket multiplying it (2v₀, 2g,
// 4S²), the functions sin, sin², arcsin, arctg and √ with their argument in brackets or after a
// blank (sin 2α, arcsin 0,49, sin² 30°), ½, numbers as the school form writes them (decimal
// separator, "·10" and a superscript exponent, "−" for minus) with an optional unit after them.
// Angles are degrees: sin x is computed as sin(x · π / 180) with the program's π, and arcsin and
// arctg give degrees.

class SchoolReader {
public:
    // Keeps a view of the text and a reference to the symbol values, both of which must outlive
    // the reader; pos_ is a byte offset into the UTF-8 text.
    SchoolReader(std::string_view text, const std::map<std::string, Real>& symbols)
        : text_(text), symbols_(symbols) {}

    // The whole text must be one expression; anything left after the sum is a failure.
    Real ReadAll() {
        const Real value = Sum();
        if (pos_ != text_.size()) Fail("unexpected text");
        return value;
    }

private:
    // Addition and subtraction, left to right. The minus here is U+2212 with blanks around it; a
    // minus without blanks is a sign, which Number reads.
    Real Sum() {
        Real value = Product();
        for (;;) {
            if (Take(" + ")) {
                value = value + Product();
            } else if (Take(" − ")) {
                value = value - Product();
            } else {
                return value;
            }
        }
    }

    // Both the tight "·" of a formula and the spaced " · " of a substitution multiply. Operators
    // apply left to right, so "9,8 м/с² · 2 с / 2" is (9,8 · 2) / 2 = 9,8.
    Real Product() {
        Real value = Power();
        for (;;) {
            if (Take(" · ") || Take("·")) {
                value = value * Power();
            } else if (Take(" / ")) {
                value = value / Power();
            } else {
                return value;
            }
        }
    }

    // Only the squares and fourth powers the forms use; "(20 м/с)²" squares the whole bracket.
    // Powers of ten are read by Number instead.
    Real Power() {
        Real value = Primary();
        if (Take("²")) value = value * value;
        if (Take("⁴")) value = value * value * value * value;
        return value;
    }

    // "sin²" is tried before "sin", which would otherwise take its first three bytes and leave the
    // square to be read as the argument. "arcsin" does not clash with "sin", since its text starts
    // with "a".
    Real Primary() {
        if (Take("sin²")) {
            const Real s = Sine(Argument());
            return s * s;
        }
        if (Take("sin")) return Sine(Argument());
        if (Take("cos")) return Cosine(Argument());
        if (Take("arcsin")) return Degrees(arcsin(Argument()));
        if (Take("arctg")) return Degrees(arctan(Argument()));
        if (Take("√")) return sqrt(Argument());
        // ½ is the number 0,5; what it multiplies follows through the "·" of the product, as in
        // ½·arcsin(…).
        if (Take("½")) return Real(1) / 2;
        if (Take("(")) {
            const Real inner = Sum();
            if (!Take(")")) Fail("no closing bracket");
            return inner;
        }
        // A known name at this position is a symbol; anything else must be a number.
        if (AtSymbol()) return Symbol();
        // For example, "2v₀²" reads 2, sees the symbol v₀ and multiplies by the next power, v₀²,
        // so this factor binds tighter than any product that follows.
        Real number = Number();
        // A number right before a symbol or a bracket multiplies it.
        if (AtSymbol() || At("(")) number = number * Power();
        return number;
    }

    // A function's argument: in brackets, or after a blank the next power ("sin 2α",
    // "arcsin √(…)"), or at once a symbol ("sin²α").
    Real Argument() {
        // A bracket goes through Power, so "sin(−30°)" takes the bracket. Otherwise one blank is
        // skipped and the next power is read: "sin 2α" gives 2·α through Primary, while "sin²α"
        // has no blank and reads α at once.
        if (At("(")) return Power();
        Take(" ");
        return Power();
    }

    // Angles are degrees converted with the program's PI, so a formula read back uses the same π
    // as the program.
    Real Sine(Real degrees) const { return sin(degrees * PI / 180); }
    Real Cosine(Real degrees) const { return cos(degrees * PI / 180); }
    static Real Degrees(Real radians) { return radians * 180 / PI; }

    // True if any known name begins here; Symbol then decides which one.
    bool AtSymbol() const {
        for (const auto& [name, value] : symbols_) {
            if (At(name)) return true;
        }
        return false;
    }

    // The longest name that stands here (α₁ before α).
    Real Symbol() {
        std::string best;
        for (const auto& [name, value] : symbols_) {
            if (At(name) && name.size() > best.size()) best = name;
        }
        pos_ += best.size();
        return symbols_.at(best);
    }

    // Reads a sign, digits and separators. Both ',' and '.' become '.', so the text can be read
    // with kPoint whatever separator the form used.
    Real Number() {
        std::string digits;
        if (Take("−")) digits += '-';
        while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) ||
                                       text_[pos_] == ',' || text_[pos_] == '.')) {
            digits += text_[pos_] == ',' ? '.' : text_[pos_];
            ++pos_;
        }
        // No digits: the non-finite texts as the form writes them, that is +Inf, -Inf with an
        // ASCII minus, and Nan.
        if (digits.empty() || digits == "-") {
            if (Take("+Inf")) return Read("Inf");
            if (Take("-Inf")) return Read("-Inf");
            if (Take("Nan")) return Read("Nan");
            Fail("expected a number");
        }
        // A "·10" right after the digits starts a power of ten. Its superscript exponent becomes
        // an "e" suffix, so "1,25·10⁶" reads as "1.25e6".
        if (Take("·10")) {
            std::string power = "e";
            static const std::pair<const char*, char> kSuperscripts[] = {
                {"⁻", '-'}, {"⁰", '0'}, {"¹", '1'}, {"²", '2'}, {"³", '3'}, {"⁴", '4'},
                {"⁵", '5'}, {"⁶", '6'}, {"⁷", '7'}, {"⁸", '8'}, {"⁹", '9'}};
            // Scans the table until a pass takes nothing. Each Take checks the current position,
            // so digits are appended in text order: "⁴⁹³²" gives 4 and 9 in the first pass, 3 in
            // the second and 2 in the third, making "e4932".
            for (bool more = true; more;) {
                more = false;
                for (const auto& [superscript, digit] : kSuperscripts) {
                    if (Take(superscript)) {
                        power += digit;
                        more = true;
                    }
                }
            }
            digits += power;
        }
        // The unit is dropped without scaling, so a value shown in км/с reads in its own digits.
        // "м/с²" comes before "м/с", and that before "м", so the whole unit is removed rather than
        // its start.
        for (const char* unit :
             {"\u00A0м/с²", "\u00A0м/с", "\u00A0км/с", "\u00A0м", "\u00A0с", "°"}) {
            if (Take(unit)) break;
        }
        return Read(digits);
    }

    // A text TextToFloat rejects is a reader failure, thrown as runtime_error rather than as a
    // fault of the form's arithmetic.
    Real Read(const std::string& text) const {
        Extended value = 0;
        if (!TextToFloat(text, value, kPoint)) Fail(("bad number " + text).c_str());
        return value;
    }

    // substr stops at the end of the text, so a name running past it compares unequal instead of
    // throwing.
    bool At(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }
    bool Take(std::string_view s) {
        if (!At(s)) return false;
        pos_ += s.size();
        return true;
    }
    // Reports the byte position and the whole text. runtime_error is the class ExpectStepsHold
    // treats as a failed reading, apart from the program's own Exception.
    [[noreturn]] void Fail(const char* what) const {
        throw std::runtime_error(std::string(what) + " at byte " + std::to_string(pos_) + " of \"" +
                                 std::string(text_) + "\"");
    }

    std::string_view text_;
    const std::map<std::string, Real>& symbols_;
    // Moves only forward, through Take and Symbol.
    std::size_t pos_ = 0;
};

// One step line: "lhs = formula = substitution ≈ result".
struct StepLine {
    // lhs, formula, substitution and result are the four parts between the relations; rounded is
    // true when the last relation is "≈".
    std::string lhs, formula, substitution, result;
    bool rounded = false;
};

// Needs two " = " for the left side and the formula. The last relation is the later of the last "
// ≈ " and the last " = ", and it must lie past the second " = " so a substitution stands between
// them. "S = v₀²·sin 2α / g = (20 м/с)² · sin 60° / 9,8 м/с² ≈ 35,3 м" splits into S, the formula,
// the substitution and "35,3 м", rounded.
std::optional<StepLine> ParseStep(const std::string& line) {
    const std::size_t first = line.find(" = ");
    // A line like "v₀ = 20 м/с" has one relation and is not a step.
    if (first == std::string::npos) return std::nullopt;
    const std::size_t second = line.find(" = ", first + 3);
    if (second == std::string::npos) return std::nullopt;
    std::size_t last = line.rfind(" ≈ ");
    const std::size_t equals = line.rfind(" = ");
    bool rounded = true;
    // A " = " after the last " ≈ " is the final relation, as in "h = g·t² / 8 = 9,8 м/с² · (2 с)²
    // / 8 = 4,9 м".
    if (last == std::string::npos || (equals != std::string::npos && equals > last)) {
        last = equals;
        rounded = false;
    }
    // With only two relations, last is the second " = " itself, and there is no substitution.
    if (last <= second) return std::nullopt;
    const std::string sep = rounded ? " ≈ " : " = ";
    return StepLine{line.substr(0, first), line.substr(first + 3, second - first - 3),
                    line.substr(second + 3, last - second - 3), line.substr(last + sep.size()),
                    rounded};
}

// What a step may find.
const std::vector<std::string> kStepNames = {"v₀", "α",  "t",  "S",  "h",  "sin α", "sin 2α", "α₁",
                                             "h₁", "t₁", "α₂", "h₂", "t₂", "vₓ",    "v₀y"};

// The steps of the Решение section: the lines that give one of the step names a formula, a
// substitution and a value; the other lines are words.
std::vector<StepLine> Steps(const std::string& form) {
    // Lines that happen to hold three relations are dropped unless their left side is exactly one
    // of kStepNames.
    std::vector<StepLine> steps;
    for (const std::string& line : Section(form, "Решение:")) {
        const auto step = ParseStep(line);
        if (step && std::find(kStepNames.begin(), kStepNames.end(), step->lhs) != kStepNames.end())
            steps.push_back(*step);
    }
    return steps;
}

void ExpectSchoolNotation(const std::string& form) {
    // The program's own names as separate tokens: preceded by the start or a non-letter, and
    // followed by a blank, ")" or the end, so a capital inside a word does not count.
    const std::regex programNames(R"((^|[^A-Za-zА-Яа-я])(A|SI|SI2|A0|V0|T|H)( |\)|$))");
    // A digit, E and a digit is the program's exponent notation, which the form must rewrite as a
    // power of ten.
    const std::regex exponentForm(R"(\dE-?\d)");
    EXPECT_FALSE(std::regex_search(form, programNames));
    EXPECT_FALSE(std::regex_search(form, exponentForm));
    // Angles appear only in degrees: «рад» may not stand as a word or begin «радиан…».
    EXPECT_FALSE(std::regex_search(form, std::regex("(^|[^а-я])рад([^а-я]|иан)")));
    // It speaks physics, in Russian: no English message, no word of the program's own, no trace
    // of its π, no leftover of the notation it is written in.
    for (const char* foreign : {"Программа", "программа", "Invalid", "Division", "overflow",
                                "3,1415926535", "v_", "_", "^", "[", "]", "$"}) {
        // Besides English fault words and the program's π, the fragments include the formula
        // notation's subscript and superscript markers, slot brackets and dollar signs, all of
        // which must have been turned into typeset text.
        EXPECT_EQ(form.find(foreign), std::string::npos) << foreign;
    }
    // Only ASCII Latin letters count; every byte of a Cyrillic or Greek letter in UTF-8 is above
    // 0x7F.
    const auto latin = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (std::size_t at = 0; at < form.size();) {
        std::size_t end = at;
        while (end < form.size() && latin(form[end])) ++end;
        const std::string word = form.substr(at, end - at);
        // Single Latin letters are symbols such as g, t, S and h and pass; longer runs must be a
        // function name, Inf or Nan.
        EXPECT_TRUE(word.size() < 2 || word == "sin" || word == "cos" || word == "arcsin" ||
                    word == "arctg" || word == "tg" || word == "Inf" || word == "Nan")
            << word;
        // A position that starts no word moves on by one byte; otherwise the scan jumps past the
        // word.
        at = end == at ? at + 1 : end;
    }
    // A number and its unit are joined by a no-break space, and that is the only one; nothing
    // invisible joins anything else.
    const std::string noBreak = "\u00A0";
    for (std::size_t at = form.find(noBreak); at != std::string::npos;
         at = form.find(noBreak, at + 1)) {
        // Three bytes hold a superscript digit, the longest thing that may end a number; near the
        // start of the text the window shrinks to what is there.
        const std::string before = form.substr(at > 3 ? at - 3 : 0, at > 3 ? 3 : at);
        // Eight bytes cover the longest unit start checked, "км", which takes four.
        const std::string after = form.substr(at + noBreak.size(), 8);
        const bool number =
            before.find_last_of("0123456789fn") == before.size() - 1 || before.ends_with("⁰") ||
            before.ends_with("¹") || before.ends_with("²") || before.ends_with("³") ||
            before.ends_with("⁴") || before.ends_with("⁵") || before.ends_with("⁶") ||
            before.ends_with("⁷") || before.ends_with("⁸") || before.ends_with("⁹");
        // A no-break space must sit between a number and a unit; any other use fails.
        EXPECT_TRUE(number && (after.starts_with("м") || after.starts_with("с") ||
                               after.starts_with("км") || after.starts_with("%")))
            << "a no-break space in …" << before << "|" << after << "…";
    }
    // The other direction: no plain blank between a digit and a unit. Each unit is paired with
    // what may follow it, so a digit before a word that merely begins with м or с is not caught.
    for (const char* unit : {" м/с", " м ", " м\n", " с ", " с\n", " км/с"}) {
        for (const char* digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
            EXPECT_EQ(form.find(std::string(digit) + unit), std::string::npos)
                << "a blank between a number and its unit: " << digit << unit;
        }
    }
    // The word joiner, the zero-width characters, the byte-order mark and the narrow no-break
    // space must not appear, so U+00A0 is the only glue.
    for (const char* invisible : {"\u2060", "\u200B", "\u200C", "\u200D", "\uFEFF", "\u202F"}) {
        EXPECT_EQ(form.find(invisible), std::string::npos);
    }
    // In the formulas the only numbers are 1 (√(1 − sin²α)), 2, 4, 8 and 90 (90° − α₁): the
    // constants are 2g, g², "/ 8" and ½.
    const std::regex number(R"(\d+(,\d+)?)");
    // Only the formula part of each step is checked. Its numbers are the fixed constants, while g
    // stays a symbol, so 9,8 never appears there.
    for (const StepLine& step : Steps(form)) {
        for (auto it = std::sregex_iterator(step.formula.begin(), step.formula.end(), number);
             it != std::sregex_iterator(); ++it) {
            const std::string n = it->str();
            EXPECT_TRUE(n == "1" || n == "2" || n == "4" || n == "8" || n == "90")
                << n << " in " << step.formula;
        }
    }
}

// The program's value of the quantity on the left of a step.
std::optional<Extended> ProgramValue(const WorkedSolution& s, const std::string& lhs) {
    // The second angle's height and time live only in secondSteps and are looked up by working
    // name; the result is nullopt when that step was not written.
    const auto second = [&](WorkingValue name) -> std::optional<Extended> {
        for (const TracedValue& v : s.secondSteps) {
            if (v.name == name) return v.value;
        }
        return std::nullopt;
    };
    // values holds the five quantities in list position order v₀, α, t, S, h; the first angle's
    // α₁, t₁ and h₁ are these same values.
    if (lhs == "v₀") return s.values[0];
    if (lhs == "α" || lhs == "α₁") return s.values[1];
    if (lhs == "t" || lhs == "t₁") return s.values[2];
    if (lhs == "S") return s.values[3];
    if (lhs == "h" || lhs == "h₁") return s.values[4];
    // sin α and sin 2α are working values of the compute, found by name.
    if (lhs == "sin α") return s.Find(WorkingValue::SI);
    if (lhs == "sin 2α") return s.Find(WorkingValue::SI2);
    if (lhs == "α₂") return s.secondAngle;
    // The components of the speed, from the given range and time as S / t and (g·t) / 2.
    if (lhs == "vₓ") return (Real(s.values[3]) / Real(s.values[2])).value();
    if (lhs == "v₀y") return (G * Real(s.values[2]) / 2).value();
    if (lhs == "h₂") return second(WorkingValue::H);
    if (lhs == "t₂") return second(WorkingValue::T);
    // Any other name has no value; ExpectStepsHold asserts on that.
    return std::nullopt;
}

// 10⁻ⁿ.
Real Tolerance(int n) {
    // Built by repeated division by 10 in Real, so it is the rounded value of 10⁻ⁿ: Tolerance(9)
    // is close to 1e-9, and Tolerance(0) is 1.
    Real tolerance = 1;
    for (int i = 0; i < n; ++i) tolerance = tolerance / 10;
    return tolerance;
}

// |a − b| ≤ tolerance · |b|, for finite non-zero b.
bool Close(Real a, Real b, Real tolerance) {
    // |a − b| ≤ tolerance·|b| is checked as two one-sided comparisons, with |b| taken as 0 − b for
    // a negative b. With b = 0 only an exact match passes, and a NaN raises EInvalidOp from the
    // ordered comparison.
    const Real difference = a - b;
    const Real size = b < Real(0) ? Real(0) - b : b;
    return difference <= tolerance * size && Real(0) - difference <= tolerance * size;
}

bool Ordinary(Extended value) {
    // Finite, with a decimal exponent strictly between −300 and 300 at 15 digits. Only such values
    // are compared, so infinities, NaN and extreme magnitudes are skipped.
    const SignificantNumber n = RoundSignificant(value, 15);
    return n.kind == SignificantNumber::Kind::Finite && n.exponent > -300 && n.exponent < 300;
}

// Every step's formula, computed from the program's exact values, gives the program's value of
// the step; its substitution, computed from the numbers it shows at 15 digits, gives the value it
// shows; and the value shown is the program's, rounded to the digits, "≈" exactly where rounding
// changed it.
void ExpectStepsHold(const WorkedSolution& s) {
    // The symbols a formula may name, bound to the program's exact values: g, the five quantities,
    // α₁ as the first angle, α₂ when there is one, and the two components of the speed.
    std::map<std::string, Real> exact = {{"g", G}};
    const char* names[] = {"v₀", "α", "t", "S", "h"};
    // names follows the same position order as values, so names[i] and values[i] are one quantity.
    for (int i = 0; i < kQuantityCount; ++i) exact[names[i]] = s.values[i];
    exact["α₁"] = s.values[1];
    if (s.secondAngle) exact["α₂"] = *s.secondAngle;
    exact["vₓ"] = Real(s.values[3]) / Real(s.values[2]);
    exact["v₀y"] = G * Real(s.values[2]) / 2;

    // Read at 15 digits, so the numbers a substitution shows differ from the exact ones only in
    // the fifteenth digit, leaving room within the 1e-9 tolerance.
    const std::string full = SchoolForm(s, 15);
    for (const StepLine& step : Steps(full)) {
        SCOPED_TRACE(step.lhs + " = " + step.formula + " = " + step.substitution);
        const std::optional<Extended> program = ProgramValue(s, step.lhs);
        ASSERT_TRUE(program.has_value()) << "no program value for " << step.lhs;
        if (!Ordinary(*program)) continue;
        try {
            // The formula, read with the exact values, must give the program's value to within a
            // relative 1e-9.
            const Real formula = SchoolReader(step.formula, exact).ReadAll();
            EXPECT_TRUE(Close(formula, *program, Tolerance(9)))
                << FloatToStr(formula.value()) << " from the formula, the program has "
                << FloatToStr(*program);
            // The shown result is read back, and the substitution, computed from its own printed
            // numbers, must give it. A shown value that is not ordinary leaves the substitution
            // unchecked.
            const Real shown = SchoolReader(step.result, exact).ReadAll();
            if (Ordinary(shown.value())) {
                const Real substituted = SchoolReader(step.substitution, exact).ReadAll();
                EXPECT_TRUE(Close(substituted, shown, Tolerance(9)))
                    << FloatToStr(substituted.value()) << " from the substitution";
            }
        } catch (const std::runtime_error& e) {
            ADD_FAILURE() << e.what();
        } catch (const Exception& e) {
            // A formula whose plain computation faults with these values (a tiny angle's sine
            // squared underflowing, say) says nothing about the form.
        }
    }
    // For each digit count, the result shown must begin with the program's value rounded to those
    // digits and written as for people, and "≈" must stand exactly where rounding changed the
    // value.
    for (int digits = kMinSignificantDigits; digits <= kMaxSignificantDigits; ++digits) {
        for (const StepLine& step : Steps(SchoolForm(s, digits))) {
            const std::optional<Extended> program = ProgramValue(s, step.lhs);
            if (!program) continue;
            // A result shown as 0 for an ordinary program value is one of the zeros that
            // ZerosShownAndTheResultsAsShown checks, not a rounding of the program's value.
            if (step.result.starts_with("0\u00A0") && Ordinary(*program)) continue;  // a zero shown
            const SignificantNumber rounded = RoundSignificant(*program, digits);
            SCOPED_TRACE(step.lhs + " with " + std::to_string(digits) + " digits");
            EXPECT_TRUE(step.result.starts_with(PeopleText(rounded, s.settings, digits)))
                << step.result << " is not " << PeopleText(rounded, s.settings, digits);
            // rounded.rounded tells whether the digits lost anything, and it must agree with "≈"
            // against "=".
            EXPECT_EQ(step.rounded, rounded.rounded);
        }
    }
}

// Parameterised by an ordered pair of quantities from kPairs.
class EveryPair : public testing::TestWithParam<std::pair<Q, Q>> {};

TEST_P(EveryPair, FormulasSubstitutionsAndValuesHold) {
    const auto [a, b] = GetParam();
    struct Texts {
        const char* a;
        const char* b;
    };
    // Typical values by list order of a and b.
    std::map<Q, std::vector<const char*>> typical = {{Q::InitialSpeed, {"20", "7,5", "300", "9,8"}},
                                                     {Q::ThrowAngle, {"30", "45", "72,5", "5"}},
                                                     {Q::FlightTime, {"2", "0,5", "3,9"}},
                                                     {Q::FlightRange, {"30", "12,75", "40"}},
                                                     {Q::MaxHeight, {"5", "0,2", "18"}}};
    // Counts the cases that computed, so a pair whose typical values all fail cannot pass without
    // checking anything.
    int solved = 0;
    for (const char* x : typical[a]) {
        for (const char* y : typical[b]) {
            // Each combination of typical values is run in both list orders.
            for (const bool swapped : {false, true}) {
                SCOPED_TRACE(std::string(x) + ", " + y + (swapped ? ", swapped" : ""));
                const WorkedSolution s =
                    swapped ? Explain(b, a, y, x, kComma) : Explain(a, b, x, y, kComma);
                // Uncomputable combinations are skipped. For example, speed 7,5 with range 30
                // gives sin 2α = 9,8 · 30 / 56,25 ≈ 5,2, so there is no angle.
                if (s.kind != SolutionKind::Computed) continue;
                ++solved;
                ExpectStepsHold(s);
            }
        }
    }
    // At least one combination of each pair must have computed.
    EXPECT_GT(solved, 0);
}

// Each test is named by the keys of its two quantities, joined with an underscore.
INSTANTIATE_TEST_SUITE_P(Pairs, EveryPair, testing::ValuesIn(kPairs),
                         [](const testing::TestParamInfo<std::pair<Q, Q>>& info) {
                             return std::string(Key(info.param.first)) + "_" +
                                    std::string(Key(info.param.second));
                         });

TEST(EveryPairRandomly, FormulasSubstitutionsAndValuesHold) {
    // The seed is fixed. Texts are m·10^k with m from 1 to 99999 and k from −6 to 0, so values run
    // from 1e-6 to 99999.
    std::mt19937_64 random(20250116);
    std::uniform_int_distribution<int> mantissa(1, 99999);
    std::uniform_int_distribution<int> exponent(-6, 0);
    const auto text = [&] {
        return std::to_string(mantissa(random)) + "e" + std::to_string(exponent(random));
    };
    // 900 cases, a hundred per pair, each in kPairs order only.
    for (int i = 0; i < 900; ++i) {
        const auto& pair = kPairs[static_cast<std::size_t>(i) % kPairs.size()];
        const std::string x = text(), y = text();
        SCOPED_TRACE(x + ", " + y);
        const WorkedSolution s = Explain(pair.first, pair.second, x, y, kComma);
        if (s.kind != SolutionKind::Computed) continue;
        ExpectStepsHold(s);
        // Stops at the first failure.
        if (testing::Test::HasFailure()) return;
    }
}

// ---- The structured form ----------------------------------------------------------------------

// Every value a line shows is in the line's plain text as it shows it, a step's at its end: what
// a key writer or a checker reads from the data is what the pupil reads.
TEST(SchoolSolution, TheValuesOfALineAreThoseOfItsText) {
    // The structured solution, written at 2 to 15 digits for the window, is checked against the
    // text form of the same solution; the seed is fixed.
    std::mt19937_64 random(20250119);
    int steps = 0;
    for (int i = 0; i < 900; ++i) {
        const auto& pair = kPairs[static_cast<std::size_t>(i) % kPairs.size()];
        const std::string x = RandomText(random), y = RandomText(random);
        const WorkedSolution s = Explain(pair.first, pair.second, x, y, kComma);
        SCOPED_TRACE(x + ", " + y);
        const SchoolSolution solution = WriteSchoolSolution(s, {2 + i % 14, Audience::Window});
        // PlainText of the structured form must be the school form itself, so both are the same
        // document.
        EXPECT_EQ(PlainText(solution), SchoolForm(s, 2 + i % 14));
        for (const SolutionSection& section : solution.sections) {
            for (const SolutionLine& line : section.lines) {
                const std::string text = PlainText(line.content);
                for (const ShownItem& item : line.values) {
                    // Result() is the value's text as shown, and it must appear in the line's
                    // text.
                    EXPECT_NE(text.find(item.value.Result()), std::string::npos) << text;
                }
                // A line counts as a step when it is in Решение, lists exactly one value, and
                // starts with that value's symbol in typeset form.
                if (section.heading == "Решение:" && line.values.size() == 1 &&
                    text.starts_with(
                        PlainText(ParseFormula(Describe(line.values[0].shown).symbol)))) {
                    ++steps;
                }
            }
        }
    }
    // Guards against a run in which no step line was found at all.
    EXPECT_GT(steps, 0);
}

TEST(SchoolSolution, ZerosShownAndTheResultsAsShown) {
    // zeros marks, by list position, the quantities whose result is shown as 0 because the angle
    // is a multiple of 90° and π is rounded.
    struct Case {
        Q first;
        const char* text1;
        Q second;
        const char* text2;
        std::array<bool, kQuantityCount> zeros;
    };
    // At 90° and 270° only the range is shown as 0; at 180° and −360° the time, range and height
    // are. Exact zeros, other angles and a given range show none.
    const Case cases[] = {
        {Q::InitialSpeed, "10", Q::ThrowAngle, "90", {false, false, false, true, false}},
        {Q::ThrowAngle, "270", Q::InitialSpeed, "10", {false, false, false, true, false}},
        {Q::InitialSpeed, "10", Q::ThrowAngle, "180", {false, false, true, true, true}},
        {Q::InitialSpeed, "10", Q::ThrowAngle, "-360", {false, false, true, true, true}},
        {Q::FlightTime, "2", Q::ThrowAngle, "90", {false, false, false, true, false}},
        {Q::MaxHeight, "5", Q::ThrowAngle, "90", {false, false, false, true, false}},
        // Exact zeros already, no whole quarter turn, a given range: nothing to show as 0.
        {Q::InitialSpeed, "10", Q::ThrowAngle, "0", {}},
        {Q::InitialSpeed, "10", Q::ThrowAngle, "45", {}},
        {Q::InitialSpeed, "10", Q::ThrowAngle, "90,5", {}},
        {Q::FlightRange, "30", Q::ThrowAngle, "90", {}},
        {Q::InitialSpeed, "9,8", Q::FlightTime, "2", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text1) + ", " + c.text2);
        const WorkedSolution s = Explain(c.first, c.second, c.text1, c.text2, kComma);
        // Every case must compute.
        ASSERT_EQ(s.kind, SolutionKind::Computed);
        EXPECT_EQ(ZerosShown(s), c.zeros);
        // The same from the compute's plan alone, which is what an answer key has.
        const auto plan = Solve(c.first, c.second, c.text1, c.text2, kComma);
        const SolveAction* results = FindAction(plan, SolveAction::Kind::Results);
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(ZerosShown(c.first, c.second, results->values), c.zeros);
        const std::array<Extended, kQuantityCount> shown = ShownResults(s);
        const std::array<Extended, kQuantityCount> fromPlan =
            ShownResults(c.first, c.second, results->values);
        // A rounded answer says what the solution says; at fifteen digits it is the result
        // fields' values, zeros or not.
        for (const int digits : {2, 3, 14, 15}) {
            const std::array<Extended, kQuantityCount> answer = AnswerValues(s, digits);
            const std::array<Extended, kQuantityCount> answerFromPlan =
                AnswerValues(c.first, c.second, results->values, digits);
            for (std::size_t q = 0; q < answer.size(); ++q) {
                const Extended want = c.zeros[q] && digits < 15 ? Extended(0) : s.values[q];
                EXPECT_TRUE(SameBits(answer[q], want)) << q << " at " << digits;
                EXPECT_TRUE(SameBits(answerFromPlan[q], want)) << q << " at " << digits;
            }
        }
        // ShownResults puts 0 where a zero is shown and the program's value elsewhere, with the
        // same result from the solution and from the plan.
        for (std::size_t q = 0; q < shown.size(); ++q) {
            EXPECT_TRUE(SameBits(shown[q], c.zeros[q] ? Extended(0) : s.values[q])) << q;
            EXPECT_TRUE(SameBits(fromPlan[q], shown[q])) << q;
        }
    }
    // A compute that wrote no results shows no zeros.
    EXPECT_EQ(ZerosShown(Explain(Q::InitialSpeed, Q::FlightRange, "20", "100", kComma)),
              (std::array<bool, kQuantityCount>{}));
}

// ---- The answer -------------------------------------------------------------------------------

// At fifteen digits the answer is the result fields' texts, written for people.
TEST(SchoolForm, FifteenDigitsAnswerWithTheResultFieldsTexts) {
    std::mt19937_64 random(20250117);
    for (int i = 0; i < 900; ++i) {
        const auto& pair = kPairs[static_cast<std::size_t>(i) % kPairs.size()];
        // Speed with range is skipped, because its two angles give answer lines that are not one
        // quantity per line.
        if (pair == std::pair{Q::InitialSpeed, Q::FlightRange}) continue;  // two angles
        const std::string x = RandomText(random), y = RandomText(random);
        const WorkedSolution s = Explain(pair.first, pair.second, x, y, kComma);
        if (s.kind != SolutionKind::Computed) continue;
        SCOPED_TRACE(x + ", " + y);
        const std::vector<std::string> answer = Section(SchoolForm(s, 15), "Ответ:");
        std::size_t line = 0;
        // The answer lists the three unknown quantities in list position order, one per line, and
        // line follows them.
        for (int position = 0; position < kQuantityCount; ++position) {
            const Q q = static_cast<Q>(position);
            if (q == pair.first || q == pair.second) continue;
            ASSERT_LT(line, answer.size());
            std::string program = s.results[static_cast<std::size_t>(position)];
            // The result field's text is rewritten as the form writes numbers: a leading "-"
            // becomes "−" except in "-Inf", and an E exponent becomes "·10" with a superscript, so
            // "4,08E7" becomes "4,08·10⁷".
            if (program.starts_with("-") && program != "-Inf") program.replace(0, 1, "−");
            if (const std::size_t e = program.find('E'); e != std::string::npos) {
                program =
                    program.substr(0, e) + "·10" + Superscript(std::stoi(program.substr(e + 1)));
            }
            const std::string& shown = answer[line++];
            // Quantities shown as 0 are not compared with the field's text.
            if (!ZerosShown(s)[static_cast<std::size_t>(position)]) {
                EXPECT_NE(shown.find(" = " + program), std::string::npos)
                    << shown << " for " << program;
            }
        }
    }
}

// The second angle of a range: 90° − α, the same range, and with it t₁·t₂ = 2S/g and
// h₁ + h₂ = v₀²/(2g), as for any two complementary angles.
TEST(SecondAngle, ComplementsTheFirstWithTheSameRange) {
    // The cases run from ordinary ranges up to 40,8, just under the greatest range v₀²/g ≈ 40,816
    // at 20 m/s.
    for (const auto& [v0, S] : std::vector<std::pair<const char*, const char*>>{
             {"20", "30"}, {"20", "0,5"}, {"7,5", "5,7"}, {"300", "9000"}, {"20", "40,8"}}) {
        SCOPED_TRACE(std::string(v0) + ", " + S);
        const WorkedSolution s = Explain(Q::InitialSpeed, Q::FlightRange, v0, S, kComma);
        ASSERT_EQ(s.kind, SolutionKind::Computed);
        ASSERT_TRUE(s.secondAngle.has_value());
        const Real speed = s.values[0], range = s.values[3];
        const Real a1 = s.values[1], t1 = s.values[2], h1 = s.values[4];
        Real a2, t2, h2, S2;
        for (const TracedValue& v : s.secondSteps) {
            if (v.name == WorkingValue::T) t2 = v.value;
            if (v.name == WorkingValue::H) h2 = v.value;
            if (v.name == WorkingValue::S) S2 = v.value;
        }
        a2 = *s.secondAngle;
        // α₂ is 90° − α₁, so the sum is 90° to nearly the last bit.
        EXPECT_TRUE(Close(a1 + a2, Real(90), Tolerance(15)));
        // To the precision of the program's π of 11 digits, which 90° − α meets.
        EXPECT_TRUE(Close(S2, range, Tolerance(6))) << FloatToStr(S2.value());
        // From t = 2v₀·sin α / g with α₂ = 90° − α₁: t₁·t₂ = 4v₀²·sin α₁·cos α₁ / g² = 2v₀²·sin
        // 2α₁ / g² = 2S / g.
        EXPECT_TRUE(Close(t1 * t2, range * 2 / G, Tolerance(6)));
        // Since sin²α₁ + cos²α₁ = 1 and h = v₀²·sin²α / (2g), the two heights add up to v₀²/(2g).
        EXPECT_TRUE(Close(h1 + h2, speed * speed / (G * 2), Tolerance(6)));
        // α₁ is always the smaller of the two angles.
        EXPECT_TRUE(a2 > a1);
    }
}

TEST(SecondAngle, NoneWhereTheTwoAreOne) {
    // sin 2α = 1 exactly: 45°, the greatest range.
    const WorkedSolution s = Explain(Q::InitialSpeed, Q::FlightRange, "7", "5", kComma);
    // 9,8 · 5 / 7² = 1, so sin 2α = 1, α₁ and α₂ coincide at 45°, and the form shows one angle.
    ASSERT_EQ(s.kind, SolutionKind::Computed);
    EXPECT_FALSE(s.secondAngle.has_value());
    const std::string form = SchoolForm(s);
    // No «или» anywhere, and the answer opens with the single angle.
    EXPECT_EQ(form.find("или"), std::string::npos) << form;
    EXPECT_EQ(Section(form, "Ответ:").front(), "α ≈ 45,0°");
    // Not a number: no second angle either.
    EXPECT_FALSE(Explain(Q::InitialSpeed, Q::FlightRange, "20", "Nan", kComma).secondAngle);
}

}  // namespace
}  // namespace zenovar
