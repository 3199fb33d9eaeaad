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
#include "solver/solve.h"
#include "solver/worked_solution.h"

namespace zenovar {
namespace {

using Q = Quantity;

constexpr TFormatSettings kComma{',', ' '};
constexpr TFormatSettings kPoint{'.', ','};

std::string Form(std::optional<Q> first, const std::string& text1, std::optional<Q> second,
                 const std::string& text2, int digits = kSchoolSignificantDigits,
                 const TFormatSettings& settings = kComma) {
    return SchoolForm(Explain(first, second, text1, text2, settings), digits);
}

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

// ---- Whole texts ------------------------------------------------------------------------------

TEST(SchoolForm, TypicalThrow) {
    EXPECT_EQ(Form(Q::InitialSpeed, "20", Q::ThrowAngle, "30"),
              "Дано:\n"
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
              "Тело упадёт на Землю.\n");
}

TEST(SchoolForm, BothAnglesOfARange) {
    EXPECT_EQ(Form(Q::FlightRange, "30", Q::InitialSpeed, "20"),
              "Дано:\n"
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
              "Эту дальность дают два угла: α₁ (его показывает программа) и α₂ = 90° − α₁.\n"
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
              "Тело упадёт на Землю.\n");
}

TEST(SchoolForm, EscapeSpeed) {
    EXPECT_EQ(
        Form(Q::InitialSpeed, "20000", Q::ThrowAngle, "45"),
        "Дано:\n"
        "v₀ = 20000 м/с\n"
        "α = 45°\n"
        "g = 9,8 м/с²\n"
        "\n"
        "Найти:\n"
        "t, S, h\n"
        "\n"
        "Решение:\n"
        "Замечание: v₀ ≥ v₁ = 7,91 км/с. Формулы для плоской Земли с постоянным g такой полёт "
        "не описывают: найденные величины — лишь формальный результат этих формул.\n"
        "S = v₀²·sin 2α / g = (20000 м/с)² · sin 90° / 9,8 м/с² ≈ 4,08·10⁷ м\n"
        "h = v₀²·sin²α / (2g) = (20000 м/с)² · sin² 45° / (2 · 9,8 м/с²) ≈ 1,02·10⁷ м\n"
        "t = 2v₀·sin α / g = 2 · 20000 м/с · sin 45° / 9,8 м/с² ≈ 2,89·10³ с\n"
        "v₀ = 20 км/с ≥ v₃ = 16,65 км/с — тело покинет пределы Солнечной системы.\n"
        "\n"
        "Ответ:\n"
        "t ≈ 2,89·10³ с (формально)\n"
        "S ≈ 4,08·10⁷ м (формально)\n"
        "h ≈ 1,02·10⁷ м (формально)\n"
        "Тело покинет пределы Солнечной системы.\n");
}

TEST(SchoolForm, ImpossibleRange) {
    EXPECT_EQ(Form(Q::InitialSpeed, "20", Q::FlightRange, "100"),
              "Дано:\n"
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
              "Синус не бывает больше 1. При v₀ = 20 м/с дальность не больше v₀²/g ≈ 40,8 м "
              "(при α = 45°), а дано S = 100 м.\n"
              "Программа сообщает: «Invalid floating point operation».\n"
              "\n"
              "Ответ:\n"
              "Решения нет: при v₀ = 20 м/с дальность не больше v₀²/g ≈ 40,8 м.\n");
}

// ---- A table of lines -------------------------------------------------------------------------

struct LineCase {
    const char* name;
    std::optional<Q> first;
    std::string text1;
    std::optional<Q> second;
    std::string text2;
    int digits;
    std::string line;  // a whole line the text holds
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class SchoolFormLine : public testing::TestWithParam<LineCase> {};

TEST_P(SchoolFormLine, IsInTheText) {
    const LineCase& c = GetParam();
    const std::string form = Form(c.first, c.text1, c.second, c.text2, c.digits);
    const std::vector<std::string> lines = Lines(form);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << form;
}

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
                 "S = 2v₀²·sin α·√(1 − sin²α) / g = 2 · (20 м/с)² · 0,49 · √(1 − 0,49²) / 9,8 м/с² ≈ 34,9 м"},
        LineCase{"speed_height", Q::MaxHeight, "5", Q::InitialSpeed, "20", 3,
                 "sin α = √(2g·h / v₀²) = √(2 · 9,8 м/с² · 5 м / (20 м/с)²) ≈ 0,495"},
        LineCase{"time_angle", Q::ThrowAngle, "30", Q::FlightTime, "2", 3,
                 "v₀ = g·t / (2·sin α) = 9,8 м/с² · 2 с / (2 · sin 30°) ≈ 19,6 м/с"},
        LineCase{"range_angle", Q::FlightRange, "30", Q::ThrowAngle, "30", 3,
                 "v₀ = √(g·S / sin 2α) = √(9,8 м/с² · 30 м / sin 60°) ≈ 18,4 м/с"},
        LineCase{"height_angle", Q::ThrowAngle, "30", Q::MaxHeight, "5", 3,
                 "v₀ = √(2g·h / sin²α) = √(2 · 9,8 м/с² · 5 м / sin² 30°) ≈ 19,8 м/с"},
        LineCase{"time_range_height", Q::FlightRange, "30", Q::FlightTime, "2", 3,
                 "h = g·t² / 8 = 9,8 м/с² · (2 с)² / 8 = 4,9 м"},
        LineCase{"time_range_speed", Q::FlightTime, "2", Q::FlightRange, "30", 3,
                 "v₀ = √(g²·t⁴ + 4S²) / (2t) = √((9,8 м/с²)² · (2 с)⁴ + 4 · (30 м)²) / (2 · 2 с) ≈ 17,9 м/с"},
        LineCase{"time_range_angle", Q::FlightTime, "2", Q::FlightRange, "30", 3,
                 "α = arctg(g·t² / (2S)) = arctg(9,8 м/с² · (2 с)² / (2 · 30 м)) ≈ 33,2°"},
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
        LineCase{"negative_range", Q::FlightRange, "-30", Q::MaxHeight, "5", 3,
                 "Замечание: дальность полёта S = −30 м < 0" + kNoMeaning},
        LineCase{"infinite_speed", Q::InitialSpeed, "Inf", Q::ThrowAngle, "30", 3,
                 "Замечание: начальная скорость v₀ = +Inf м/с — бесконечность, а не число" + kNoMeaning},
        LineCase{"infinite_speed_step", Q::InitialSpeed, "Inf", Q::ThrowAngle, "30", 3,
                 "S = v₀²·sin 2α / g = (+Inf м/с)² · sin 60° / 9,8 м/с² = +Inf м"},
        LineCase{"nan_angle", Q::InitialSpeed, "20", Q::ThrowAngle, "Nan", 3,
                 "Замечание: угол броска α = Nan° — не число" + kNoMeaning},
        // The honest word on cosmic speeds; one comparison, the one that decides.
        LineCase{"satellite", Q::InitialSpeed, "8000", Q::ThrowAngle, "45", 3,
                 "v₁ = 7,91 км/с ≤ v₀ = 8 км/с < v₂ = 11,2 км/с — тело станет спутником Земли."},
        LineCase{"satellite_formal", Q::InitialSpeed, "8000", Q::ThrowAngle, "45", 3,
                 "t ≈ 1,15·10³ с (формально)"},
        LineCase{"sun_satellite_computed", Q::ThrowAngle, "45", Q::FlightRange, "20000000", 3,
                 "v₂ = 11,2 км/с ≤ v₀ = 14 км/с < v₃ = 16,65 км/с — тело станет спутником Солнца."},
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
        // Zeros but for π.
        LineCase{"vertical_range", Q::InitialSpeed, "10", Q::ThrowAngle, "90", 3,
                 "S = v₀²·sin 2α / g = (10 м/с)² · sin 180° / 9,8 м/с² = 0 м"},
        LineCase{"vertical_note", Q::InitialSpeed, "10", Q::ThrowAngle, "90", 3,
                 "При α = 90° sin 2α = 0, поэтому S = 0: бросок вертикальный. Программа считает с "
                 "π ≈ 3,1415926535 и получает S ≈ 9,16·10⁻¹⁰ м — это ноль с точностью такого π."},
        LineCase{"half_turn_note", Q::InitialSpeed, "10", Q::ThrowAngle, "180", 3,
                 "При α = 180° sin α = 0 и sin 2α = 0, поэтому t = 0, S = 0, h = 0. Программа "
                 "считает с π ≈ 3,1415926535 и получает t ≈ 1,83·10⁻¹⁰ с, S ≈ −1,83·10⁻⁹ м, "
                 "h ≈ 4,11·10⁻²⁰ м — это ноль с точностью такого π."},
        LineCase{"vertical_from_time", Q::FlightTime, "2", Q::ThrowAngle, "90", 3, "S = 0 м"},
        LineCase{"half_turn", Q::InitialSpeed, "10", Q::ThrowAngle, "180", 3, "h = 0 м"},
        LineCase{"vertical_range_given", Q::FlightRange, "30", Q::ThrowAngle, "90", 3,
                 "При α = 90° бросок вертикальный и S = 0 при любой v₀: такую дальность так не "
                 "получить. Программа находит v₀ лишь потому, что считает с π ≈ 3,1415926535, и "
                 "sin 2α у неё не равен нулю."},
        LineCase{"vertical_from_the_sine", Q::InitialSpeed, "9,8", Q::FlightTime, "2", 3,
                 "S = 2v₀²·sin α·√(1 − sin²α) / g = 2 · (9,8 м/с)² · 1 · √(1 − 1²) / 9,8 м/с² = 0 м"},
        // Why there is no solution.
        LineCase{"time_over_the_bound", Q::InitialSpeed, "20", Q::FlightTime, "5", 3,
                 "Решения нет: при v₀ = 20 м/с время полёта не больше 2v₀/g ≈ 4,08 с."},
        LineCase{"height_over_the_bound", Q::MaxHeight, "25", Q::InitialSpeed, "20", 3,
                 "Решения нет: при v₀ = 20 м/с высота не больше v₀²/(2g) ≈ 20,4 м."},
        LineCase{"bound_with_more_digits", Q::InitialSpeed, "20", Q::FlightRange, "100", 6,
                 "Решения нет: при v₀ = 20 м/с дальность не больше v₀²/g ≈ 40,8163 м."},
        LineCase{"sine_below_minus_one", Q::InitialSpeed, "20", Q::FlightRange, "-100", 3,
                 "Синус лежит между −1 и 1, а здесь sin 2α = −2,45: такого угла нет."},
        LineCase{"speed_zero", Q::InitialSpeed, "0", Q::FlightRange, "30", 3,
                 "При v₀ = 0 тело не летит: S = v₀²·sin 2α / g = 0 при любом угле, а в "
                 "sin 2α = g·S / v₀² на v₀² = 0 делить нельзя."},
        LineCase{"angle_zero", Q::MaxHeight, "5", Q::ThrowAngle, "0", 3,
                 "Решения нет: при α = 0° тело не летит."},
        LineCase{"angle_against_range", Q::FlightRange, "30", Q::ThrowAngle, "150", 3,
                 "Решения нет: при α = 150° такой дальности не бывает."},
        LineCase{"negative_height", Q::MaxHeight, "-5", Q::ThrowAngle, "30", 3,
                 "Решения нет: максимальная высота не может быть отрицательной."},
        LineCase{"time_zero", Q::FlightTime, "0", Q::FlightRange, "30", 3,
                 "Решения нет: при t = 0 тело не летит."},
        LineCase{"range_zero", Q::FlightTime, "2", Q::FlightRange, "0", 3,
                 "Решения нет: при S = 0 угол 90° через тангенс не найти."},
        LineCase{"range_zero_step_before", Q::FlightTime, "2", Q::FlightRange, "0", 3,
                 "v₀ = √(g²·t⁴ + 4S²) / (2t) = √((9,8 м/с²)² · (2 с)⁴ + 4 · (0 м)²) / (2 · 2 с) = 9,8 м/с"},
        LineCase{"height_zero", Q::FlightRange, "30", Q::MaxHeight, "0", 3,
                 "Решения нет: при h = 0 тело не летит."},
        LineCase{"overflow", Q::InitialSpeed, "1e2500", Q::ThrowAngle, "30", 3,
                 "Решения нет: числа слишком велики для вычисления."},
        LineCase{"infinite_angle", Q::InitialSpeed, "10", Q::ThrowAngle, "-Inf", 3,
                 "α = -Inf° — бесконечность: с ней формулы приводят к действию без результата "
                 "(например, ∞ − ∞, 0·∞ или sin ∞)."},
        LineCase{"fault_message", Q::InitialSpeed, "0", Q::FlightTime, "2", 3,
                 "Программа сообщает: «Division by zero»."},
        LineCase{"not_a_number", Q::InitialSpeed, "2x", Q::ThrowAngle, "30", 3,
                 "Решения нет: «2x» в первом поле (начальная скорость) — не число."},
        LineCase{"not_a_number_read_first", Q::ThrowAngle, "1.5", Q::InitialSpeed, "2.5", 3,
                 "Решения нет: «2.5» во втором поле (начальная скорость) — не число."},
        LineCase{"decimal_point", Q::InitialSpeed, "20", Q::ThrowAngle, "1.5", 3,
                 "Точка здесь не разделяет дробную часть: пишите 1,5, а не 1.5."},
        LineCase{"blank", Q::InitialSpeed, "20", Q::ThrowAngle, "30 ", 3,
                 "Пробелов в числе быть не должно, ни внутри, ни по краям."},
        LineCase{"conversion_message", Q::InitialSpeed, "2x", Q::ThrowAngle, "30", 3,
                 "Программа сообщает: «\"2x\" is an invalid float»."},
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
        LineCase{"empty_field_message", Q::InitialSpeed, "", Q::ThrowAngle, "", 3,
                 "Программа сообщает: «Введите данные»."},
        LineCase{"same_quantity", Q::FlightRange, "20", Q::FlightRange, "30", 3,
                 "Решения нет: в обоих списках выбрана одна и та же величина — дальность полёта."},
        LineCase{"time_with_height", Q::MaxHeight, "5", Q::FlightTime, "2", 3,
                 "Решения нет: время полёта и максимальная высота связаны друг с другом. Тело "
                 "поднимается половину времени полёта, t / 2, поэтому h = g·(t / 2)² / 2 = g·t² / 8."},
        LineCase{"time_with_height_example", Q::FlightTime, "3", Q::MaxHeight, "5", 3,
                 "При t = 3 с высота h = g·t² / 8 ≈ 11,0 м."},
        LineCase{"time_with_height_message", Q::FlightTime, "3", Q::MaxHeight, "5", 3,
                 "Программа сообщает: «Невозможно вычислить»."},
        LineCase{"no_selection", std::nullopt, "20", Q::ThrowAngle, "30", 3,
                 "Решения нет: в первом списке не выбрана величина."},
        LineCase{"no_selection_second", Q::InitialSpeed, "20", std::nullopt, "30", 3,
                 "Решения нет: во втором списке не выбрана величина."},
        LineCase{"no_selection_at_all", std::nullopt, "20", std::nullopt, "30", 3,
                 "Решения нет: ни в одном из списков не выбрана величина."}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });
// clang-format on

// The lists the other way round: Дано in the order of the lists, the rest the same.
TEST(SchoolForm, GivenInTheOrderOfTheLists) {
    const std::string swapped = Form(Q::ThrowAngle, "30", Q::InitialSpeed, "20");
    const std::string straight = Form(Q::InitialSpeed, "20", Q::ThrowAngle, "30");
    EXPECT_EQ(Section(swapped, "Дано:"),
              (std::vector<std::string>{"α = 30°", "v₀ = 20 м/с", "g = 9,8 м/с²"}));
    EXPECT_EQ(Section(swapped, "Решение:"), Section(straight, "Решение:"));
    EXPECT_EQ(Section(swapped, "Ответ:"), Section(straight, "Ответ:"));
}

// With the decimal point every number is written with a point, and nothing else changes.
TEST(SchoolForm, DecimalPoint) {
    const std::string point = Form(Q::FlightTime, "2", Q::FlightRange, "30.5", 3, kPoint);
    const std::string comma = Form(Q::FlightTime, "2", Q::FlightRange, "30,5", 3, kComma);
    EXPECT_NE(point.find("g = 9.8 м/с²\n"), std::string::npos) << point;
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

TEST(SchoolForm, NoProgramNamesBareConstantsOrExponentForm) {
    std::mt19937_64 random(20250115);
    for (int i = 0; i < 3000; ++i) {
        const auto& pair = kPairs[static_cast<std::size_t>(i) % kPairs.size()];
        const bool swapped = (i / 9) % 2 == 1;
        const std::string a = RandomText(random), b = RandomText(random);
        const int digits = 2 + i % 14;
        const std::string form = swapped ? Form(pair.second, b, pair.first, a, digits)
                                         : Form(pair.first, a, pair.second, b, digits);
        SCOPED_TRACE(form);
        ExpectSchoolNotation(form);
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
    SchoolReader(std::string_view text, const std::map<std::string, Real>& symbols)
        : text_(text), symbols_(symbols) {}

    Real ReadAll() {
        const Real value = Sum();
        if (pos_ != text_.size()) Fail("unexpected text");
        return value;
    }

private:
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

    Real Power() {
        Real value = Primary();
        if (Take("²")) value = value * value;
        if (Take("⁴")) value = value * value * value * value;
        return value;
    }

    Real Primary() {
        if (Take("sin²")) {
            const Real s = Sine(Argument());
            return s * s;
        }
        if (Take("sin")) return Sine(Argument());
        if (Take("arcsin")) return Degrees(arcsin(Argument()));
        if (Take("arctg")) return Degrees(arctan(Argument()));
        if (Take("√")) return sqrt(Argument());
        if (Take("½")) return Real(1) / 2;
        if (Take("(")) {
            const Real inner = Sum();
            if (!Take(")")) Fail("no closing bracket");
            return inner;
        }
        if (AtSymbol()) return Symbol();
        Real number = Number();
        // A number right before a symbol or a bracket multiplies it.
        if (AtSymbol() || At("(")) number = number * Power();
        return number;
    }

    // A function's argument: in brackets, or after a blank the next power ("sin 2α",
    // "arcsin √(…)"), or at once a symbol ("sin²α").
    Real Argument() {
        if (At("(")) return Power();
        Take(" ");
        return Power();
    }

    Real Sine(Real degrees) const { return sin(degrees * PI / 180); }
    static Real Degrees(Real radians) { return radians * 180 / PI; }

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

    Real Number() {
        std::string digits;
        if (Take("−")) digits += '-';
        while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) ||
                                       text_[pos_] == ',' || text_[pos_] == '.')) {
            digits += text_[pos_] == ',' ? '.' : text_[pos_];
            ++pos_;
        }
        if (digits.empty() || digits == "-") {
            if (Take("+Inf")) return Read("Inf");
            if (Take("-Inf")) return Read("-Inf");
            if (Take("Nan")) return Read("Nan");
            Fail("expected a number");
        }
        if (Take("·10")) {
            std::string power = "e";
            static const std::pair<const char*, char> kSuperscripts[] = {
                {"⁻", '-'}, {"⁰", '0'}, {"¹", '1'}, {"²", '2'}, {"³", '3'}, {"⁴", '4'},
                {"⁵", '5'}, {"⁶", '6'}, {"⁷", '7'}, {"⁸", '8'}, {"⁹", '9'}};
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
        for (const char* unit : {" м/с²", " м/с", " км/с", " м", " с", "°"}) {
            if (Take(unit)) break;
        }
        return Read(digits);
    }

    Real Read(const std::string& text) const {
        Extended value = 0;
        if (!TextToFloat(text, value, kPoint)) Fail(("bad number " + text).c_str());
        return value;
    }

    bool At(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }
    bool Take(std::string_view s) {
        if (!At(s)) return false;
        pos_ += s.size();
        return true;
    }
    [[noreturn]] void Fail(const char* what) const {
        throw std::runtime_error(std::string(what) + " at byte " + std::to_string(pos_) + " of \"" +
                                 std::string(text_) + "\"");
    }

    std::string_view text_;
    const std::map<std::string, Real>& symbols_;
    std::size_t pos_ = 0;
};

// One step line: "lhs = formula = substitution ≈ result".
struct StepLine {
    std::string lhs, formula, substitution, result;
    bool rounded = false;
};

std::optional<StepLine> ParseStep(const std::string& line) {
    const std::size_t first = line.find(" = ");
    if (first == std::string::npos) return std::nullopt;
    const std::size_t second = line.find(" = ", first + 3);
    if (second == std::string::npos) return std::nullopt;
    std::size_t last = line.rfind(" ≈ ");
    const std::size_t equals = line.rfind(" = ");
    bool rounded = true;
    if (last == std::string::npos || (equals != std::string::npos && equals > last)) {
        last = equals;
        rounded = false;
    }
    if (last <= second) return std::nullopt;
    const std::string sep = rounded ? " ≈ " : " = ";
    return StepLine{line.substr(0, first), line.substr(first + 3, second - first - 3),
                    line.substr(second + 3, last - second - 3), line.substr(last + sep.size()),
                    rounded};
}

// What a step may find.
const std::vector<std::string> kStepNames = {"v₀", "α",  "t",  "S",  "h",  "sin α", "sin 2α",
                                             "α₁", "h₁", "t₁", "α₂", "h₂", "t₂"};

// The steps of the Решение section: the lines that give one of the step names a formula, a
// substitution and a value; the other lines are words.
std::vector<StepLine> Steps(const std::string& form) {
    std::vector<StepLine> steps;
    for (const std::string& line : Section(form, "Решение:")) {
        const auto step = ParseStep(line);
        if (step && std::find(kStepNames.begin(), kStepNames.end(), step->lhs) != kStepNames.end())
            steps.push_back(*step);
    }
    return steps;
}

void ExpectSchoolNotation(const std::string& form) {
    const std::regex programNames(R"((^|[^A-Za-zА-Яа-я])(A|SI|SI2|A0|V0|T|H)( |\)|$))");
    const std::regex exponentForm(R"(\dE-?\d)");
    EXPECT_FALSE(std::regex_search(form, programNames));
    EXPECT_FALSE(std::regex_search(form, exponentForm));
    EXPECT_EQ(form.find("рад"), std::string::npos);
    // In the formulas the only numbers are 1 (√(1 − sin²α)), 2, 4, 8 and 90 (90° − α₁): the
    // constants are 2g, g², "/ 8" and ½.
    const std::regex number(R"(\d+(,\d+)?)");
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
    const auto second = [&](WorkingValue name) -> std::optional<Extended> {
        for (const TracedValue& v : s.secondSteps) {
            if (v.name == name) return v.value;
        }
        return std::nullopt;
    };
    if (lhs == "v₀") return s.values[0];
    if (lhs == "α" || lhs == "α₁") return s.values[1];
    if (lhs == "t" || lhs == "t₁") return s.values[2];
    if (lhs == "S") return s.values[3];
    if (lhs == "h" || lhs == "h₁") return s.values[4];
    if (lhs == "sin α") return s.Find(WorkingValue::SI);
    if (lhs == "sin 2α") return s.Find(WorkingValue::SI2);
    if (lhs == "α₂") return s.secondAngle;
    if (lhs == "h₂") return second(WorkingValue::H);
    if (lhs == "t₂") return second(WorkingValue::T);
    return std::nullopt;
}

// 10⁻ⁿ.
Real Tolerance(int n) {
    Real tolerance = 1;
    for (int i = 0; i < n; ++i) tolerance = tolerance / 10;
    return tolerance;
}

// |a − b| ≤ tolerance · |b|, for finite non-zero b.
bool Close(Real a, Real b, Real tolerance) {
    const Real difference = a - b;
    const Real size = b < Real(0) ? Real(0) - b : b;
    return difference <= tolerance * size && Real(0) - difference <= tolerance * size;
}

bool Ordinary(Extended value) {
    const SignificantNumber n = RoundSignificant(value, 15);
    return n.kind == SignificantNumber::Kind::Finite && n.exponent > -300 && n.exponent < 300;
}

// Every step's formula, computed from the program's exact values, gives the program's value of
// the step; its substitution, computed from the numbers it shows at 15 digits, gives the value it
// shows; and the value shown is the program's, rounded to the digits, "≈" exactly where rounding
// changed it.
void ExpectStepsHold(const WorkedSolution& s) {
    std::map<std::string, Real> exact = {{"g", G}};
    const char* names[] = {"v₀", "α", "t", "S", "h"};
    for (int i = 0; i < kQuantityCount; ++i) exact[names[i]] = s.values[i];
    exact["α₁"] = s.values[1];
    if (s.secondAngle) exact["α₂"] = *s.secondAngle;

    const std::string full = SchoolForm(s, 15);
    for (const StepLine& step : Steps(full)) {
        SCOPED_TRACE(step.lhs + " = " + step.formula + " = " + step.substitution);
        const std::optional<Extended> program = ProgramValue(s, step.lhs);
        ASSERT_TRUE(program.has_value()) << "no program value for " << step.lhs;
        if (!Ordinary(*program)) continue;
        try {
            const Real formula = SchoolReader(step.formula, exact).ReadAll();
            EXPECT_TRUE(Close(formula, *program, Tolerance(9)))
                << FloatToStr(formula.value()) << " from the formula, the program has "
                << FloatToStr(*program);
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
    for (int digits = kMinSignificantDigits; digits <= kMaxSignificantDigits; ++digits) {
        for (const StepLine& step : Steps(SchoolForm(s, digits))) {
            const std::optional<Extended> program = ProgramValue(s, step.lhs);
            if (!program) continue;
            if (step.result.starts_with("0 ") && Ordinary(*program)) continue;  // zero but for π
            const SignificantNumber rounded = RoundSignificant(*program, digits);
            SCOPED_TRACE(step.lhs + " with " + std::to_string(digits) + " digits");
            EXPECT_TRUE(step.result.starts_with(PeopleText(rounded, s.settings)))
                << step.result << " is not " << PeopleText(rounded, s.settings);
            EXPECT_EQ(step.rounded, rounded.rounded);
        }
    }
}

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
    int solved = 0;
    for (const char* x : typical[a]) {
        for (const char* y : typical[b]) {
            for (const bool swapped : {false, true}) {
                SCOPED_TRACE(std::string(x) + ", " + y + (swapped ? ", swapped" : ""));
                const WorkedSolution s =
                    swapped ? Explain(b, a, y, x, kComma) : Explain(a, b, x, y, kComma);
                if (s.kind != SolutionKind::Computed) continue;
                ++solved;
                ExpectStepsHold(s);
            }
        }
    }
    EXPECT_GT(solved, 0);
}

INSTANTIATE_TEST_SUITE_P(Pairs, EveryPair, testing::ValuesIn(kPairs),
                         [](const testing::TestParamInfo<std::pair<Q, Q>>& info) {
                             return std::string(Key(info.param.first)) + "_" +
                                    std::string(Key(info.param.second));
                         });

TEST(EveryPairRandomly, FormulasSubstitutionsAndValuesHold) {
    std::mt19937_64 random(20250116);
    std::uniform_int_distribution<int> mantissa(1, 99999);
    std::uniform_int_distribution<int> exponent(-6, 0);
    const auto text = [&] {
        return std::to_string(mantissa(random)) + "e" + std::to_string(exponent(random));
    };
    for (int i = 0; i < 900; ++i) {
        const auto& pair = kPairs[static_cast<std::size_t>(i) % kPairs.size()];
        const std::string x = text(), y = text();
        SCOPED_TRACE(x + ", " + y);
        const WorkedSolution s = Explain(pair.first, pair.second, x, y, kComma);
        if (s.kind != SolutionKind::Computed) continue;
        ExpectStepsHold(s);
        if (testing::Test::HasFailure()) return;
    }
}

// ---- The answer -------------------------------------------------------------------------------

// At fifteen digits the answer is the result fields' texts, written for people.
TEST(SchoolForm, FifteenDigitsAnswerWithTheResultFieldsTexts) {
    std::mt19937_64 random(20250117);
    for (int i = 0; i < 900; ++i) {
        const auto& pair = kPairs[static_cast<std::size_t>(i) % kPairs.size()];
        if (pair == std::pair{Q::InitialSpeed, Q::FlightRange}) continue;  // two angles
        const std::string x = RandomText(random), y = RandomText(random);
        const WorkedSolution s = Explain(pair.first, pair.second, x, y, kComma);
        if (s.kind != SolutionKind::Computed) continue;
        SCOPED_TRACE(x + ", " + y);
        const std::vector<std::string> answer = Section(SchoolForm(s, 15), "Ответ:");
        std::size_t line = 0;
        for (int position = 0; position < kQuantityCount; ++position) {
            const Q q = static_cast<Q>(position);
            if (q == pair.first || q == pair.second) continue;
            ASSERT_LT(line, answer.size());
            std::string program = s.results[static_cast<std::size_t>(position)];
            if (program.starts_with("-") && program != "-Inf") program.replace(0, 1, "−");
            if (const std::size_t e = program.find('E'); e != std::string::npos) {
                program =
                    program.substr(0, e) + "·10" + Superscript(std::stoi(program.substr(e + 1)));
            }
            const std::string& shown = answer[line++];
            const bool zeroButForPi = shown.find(" = 0 ") != std::string::npos;
            if (!zeroButForPi) {
                EXPECT_NE(shown.find(" = " + program), std::string::npos)
                    << shown << " for " << program;
            }
        }
    }
}

// The second angle of a range: 90° − α, the same range, and with it t₁·t₂ = 2S/g and
// h₁ + h₂ = v₀²/(2g), as for any two complementary angles.
TEST(SecondAngle, ComplementsTheFirstWithTheSameRange) {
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
        EXPECT_TRUE(Close(a1 + a2, Real(90), Tolerance(15)));
        // To the precision of the program's π of 11 digits, which 90° − α meets.
        EXPECT_TRUE(Close(S2, range, Tolerance(6))) << FloatToStr(S2.value());
        EXPECT_TRUE(Close(t1 * t2, range * 2 / G, Tolerance(6)));
        EXPECT_TRUE(Close(h1 + h2, speed * speed / (G * 2), Tolerance(6)));
        EXPECT_TRUE(a2 > a1);
    }
}

TEST(SecondAngle, NoneWhereTheTwoAreOne) {
    // sin 2α = 1 exactly: 45°, the greatest range.
    const WorkedSolution s = Explain(Q::InitialSpeed, Q::FlightRange, "7", "5", kComma);
    ASSERT_EQ(s.kind, SolutionKind::Computed);
    EXPECT_FALSE(s.secondAngle.has_value());
    const std::string form = SchoolForm(s);
    EXPECT_EQ(form.find("или"), std::string::npos) << form;
    EXPECT_EQ(Section(form, "Ответ:").front(), "α ≈ 45,0°");
    // Not a number: no second angle either.
    EXPECT_FALSE(Explain(Q::InitialSpeed, Q::FlightRange, "20", "Nan", kComma).secondAngle);
}

}  // namespace
}  // namespace zenovar
