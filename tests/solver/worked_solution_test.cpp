// SPDX-License-Identifier: MIT
// The worked solution: its school form, every step read back and recomputed from the formula it
// shows, its answer against the compute command's results, and that it is given exactly when the
// command writes results.

#include "solver/worked_solution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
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
#include "solver/formulas.h"
#include "solver/real.h"
#include "solver/solve.h"
#include "support/extended_values.h"

namespace zenovar {
namespace {

using Q = Quantity;

// The decimal comma with a blank beside it, and the decimal point with a comma beside it; the
// reader takes only DecimalSeparator, and Explain, FloatToStr and TextToFloat get the whole
// setting.
constexpr TFormatSettings kComma{',', ' '};
constexpr TFormatSettings kPoint{'.', ','};

// ---- Reading a formula back -------------------------------------------------------------------
//
// An independent reader of the notation: sums and products left to right, x², functions with
// their argument in parentheses, numbers as the program writes them (a signed one only in
// parentheses, since the subtraction sign is "−").

struct Expr {
    // Number and Symbol keep text and no operands, Square and Function one operand, the four
    // arithmetic kinds two; Show indexes its operator table by this order, so Add through Divide
    // must stay at positions 2 to 5.
    enum class Kind { Number, Symbol, Add, Subtract, Multiply, Divide, Square, Function };
    Kind kind = Kind::Number;
    std::string text;  // a number, a symbol or a function name
    std::vector<Expr> operands;

    // The defaulted equality compares kind, text and operands, recursing through the whole tree.
    friend bool operator==(const Expr&, const Expr&) = default;
};

// Writes a tree fully bracketed, so two trees of the same shape give the same string and a
// different grouping shows in a failure; e.g. a − b − c comes out as [[a - b] - c].
std::string Show(const Expr& e) {
    switch (e.kind) {
        case Expr::Kind::Number:
        case Expr::Kind::Symbol:
            return e.text;
        case Expr::Kind::Square:
            return "sq[" + Show(e.operands[0]) + "]";
        case Expr::Kind::Function:
            return e.text + "[" + Show(e.operands[0]) + "]";
        default: {
            // Indexed by the Kind value; the two empty entries sit at the Number and Symbol
            // positions, which return before this branch.
            const char* op[] = {"", "", "+", "-", "*", "/"};
            return "[" + Show(e.operands[0]) + " " + op[static_cast<int>(e.kind)] + " " +
                   Show(e.operands[1]) + "]";
        }
    }
}

// A recursive-descent reader with one method per binding level, Sum over Product over Power over
// Primary. Every method moves the shared pos_, and a Take that does not match leaves it unchanged,
// so alternatives can be tried one after another.
class FormulaReader {
public:
    FormulaReader(std::string_view text, char decimal) : text_(text), decimal_(decimal) {}

    // The whole text as one expression; a failure names where reading stopped.
    Expr ReadAll() {
        // Trailing blanks are skipped; any other text left after the sum means the line holds
        // something this grammar does not cover.
        Expr e = Sum();
        Blanks();
        if (pos_ != text_.size()) Fail("unexpected text");
        return e;
    }

private:
    // A loop rather than recursion, so "a − b − c" becomes Subtract(Subtract(a, b), c), the
    // left-to-right grouping the program writes without parentheses.
    Expr Sum() {
        Expr e = Product();
        for (;;) {
            // Operators are matched together with their blanks, so a sign written straight before
            // a digit is never read as an operator; the subtraction sign is "−", not the hyphen
            // that starts a negative number.
            if (Take(" + ")) {
                e = {Expr::Kind::Add, "", {e, Product()}};
            } else if (Take(" − ")) {
                e = {Expr::Kind::Subtract, "", {e, Product()}};
            } else {
                return e;
            }
        }
    }

    // The same left-to-right loop one level tighter: "a · b / c" groups as Divide(Multiply(a, b),
    // c), and a sum inside a product only gets in through parentheses.
    Expr Product() {
        Expr e = Power();
        for (;;) {
            if (Take(" · ")) {
                e = {Expr::Kind::Multiply, "", {e, Power()}};
            } else if (Take(" / ")) {
                e = {Expr::Kind::Divide, "", {e, Power()}};
            } else {
                return e;
            }
        }
    }

    // At most one square mark is taken; a second one would be left over as unexpected text.
    Expr Power() {
        Expr e = Primary();
        if (Take("²")) e = {Expr::Kind::Square, "", {e}};
        return e;
    }

    Expr Primary() {
        // A function name counts only with its "(" attached; the argument is a whole Sum, so "√(1
        // − sin(b) · sin(b))" holds a subtraction, and the matching ")" must follow it.
        for (const char* function : {"arcsin", "arctg", "sin", "cos", "√"}) {
            if (Take(std::string(function) + "(")) {
                Expr argument = Sum();
                if (!Take(")")) Fail("no closing parenthesis of a function");
                return {Expr::Kind::Function, function, {argument}};
            }
        }
        // After "(" a sign means a written negative or signed number such as "(-2)" or "(+Inf)",
        // read as one Number leaf with the brackets dropped; anything else is a grouped
        // subexpression.
        if (Take("(")) {
            Expr inner = At('-') || At('+') ? Number() : Sum();
            if (!Take(")")) Fail("no closing parenthesis");
            return inner;
        }
        // Longer symbols first: SI2 before SI before S.
        for (const char* symbol : {"SI2", "SI", "V0", "α", "π", "A", "t", "S", "h", "g"}) {
            if (Take(symbol)) return {Expr::Kind::Symbol, symbol, {}};
        }
        // Whatever is not a function, bracket or symbol must be a number.
        return Number();
    }

    // A number as FloatToStr writes it: [sign] digits [separator digits] [E [-] digits], or
    // [sign] Inf, or Nan.
    Expr Number() {
        // The number is kept as the text written, not converted; Evaluate converts it later with
        // the same settings.
        const std::size_t start = pos_;
        if (At('-') || At('+')) ++pos_;
        // Inf and Nan are taken as whole words after an optional sign, as in "+Inf", and skip the
        // digit checks.
        if (Take("Inf") || Take("Nan")) return {Expr::Kind::Number, Since(start), {}};
        Digits();
        // The separator comes from the settings, so "30,5" reads as one number under the comma,
        // but under the point the reading stops after "30".
        if (At(decimal_)) {
            ++pos_;
            Digits();
        }
        // Only '-' may follow E; a '+' there would be left unread and fail the end check in
        // ReadAll.
        if (At('E')) {
            ++pos_;
            if (At('-')) ++pos_;
            Digits();
        }
        // Nothing taken at all means the text at this point is no number.
        if (pos_ == start) Fail("expected a number");
        return {Expr::Kind::Number, Since(start), {}};
    }

    void Digits() {
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    }
    bool At(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    // Compares the next s.size() bytes; substr stops at the end of the text, so a short tail just
    // fails to match. Marks like "−", "·" and "²" are compared as their UTF-8 bytes, so pos_
    // counts bytes, as the failure message says.
    bool Take(std::string_view s) {
        if (text_.substr(pos_, s.size()) != s) return false;
        pos_ += s.size();
        return true;
    }
    void Blanks() {
        while (At(' ')) ++pos_;
    }
    std::string Since(std::size_t start) const {
        return std::string(text_.substr(start, pos_ - start));
    }
    // A std::runtime_error, so ExpectStepsReadBack catches it, reports it as one failed step and
    // goes on to the next step.
    [[noreturn]] void Fail(const char* what) const {
        throw std::runtime_error(std::string(what) + " at byte " + std::to_string(pos_) + " of \"" +
                                 std::string(text_) + "\"");
    }

    // A view into the caller's string: the reader must not outlive it, and ExpectStepsReadBack
    // keeps each step's strings alive while the step is read.
    std::string_view text_;
    char decimal_;
    std::size_t pos_ = 0;
};

using Values = std::map<std::string, Real>;

// The formula computed with Real, the program's arithmetic, from the exact values of its symbols.
Real Evaluate(const Expr& e, const Values& values, const TFormatSettings& settings) {
    // Recurses into one child with the same symbol values and settings.
    const auto operand = [&](int i) { return Evaluate(e.operands[i], values, settings); };
    switch (e.kind) {
        case Expr::Kind::Number: {
            Extended value = 0;
            // A number in the formula is read back with the separator it was written with, so
            // "19,6" under the comma gives the Extended that this text denotes.
            if (!TextToFloat(e.text, value, settings)) {
                throw std::runtime_error("bad number " + e.text);
            }
            return value;
        }
        case Expr::Kind::Symbol:
            // at() throws std::out_of_range for a symbol that is neither a constant, a given
            // quantity nor an earlier step; the caller reports it as a failed step.
            return values.at(e.text);
        case Expr::Kind::Add:
            return operand(0) + operand(1);
        case Expr::Kind::Subtract:
            return operand(0) - operand(1);
        case Expr::Kind::Multiply:
            return operand(0) * operand(1);
        case Expr::Kind::Divide:
            return operand(0) / operand(1);
        case Expr::Kind::Square: {
            // A square is computed as x · x with Real, so its rounding is that of a product of the
            // value with itself.
            const Real x = operand(0);
            return x * x;
        }
        case Expr::Kind::Function: {
            const Real x = operand(0);
            if (e.text == "sin") return sin(x);
            if (e.text == "cos") return cos(x);
            if (e.text == "arcsin") return arcsin(x);
            if (e.text == "arctg") return arctan(x);
            // Any other name is the root mark, the only name left that Primary produces.
            return sqrt(x);
        }
    }
    // Reached only by a Kind outside the enum; each listed kind returns above.
    return 0;
}

// The formula with each symbol replaced by its value as the program writes it.
Expr Substitute(Expr e, const Values& values, const TFormatSettings& settings) {
    // A symbol leaf becomes a Number whose text is FloatToStr of the exact value, e.g. V0 = 20
    // gives "20" and A gives "0,523598775583333"; the tree keeps its shape, so comparing it with
    // the read-back substituted line checks both digits and grouping.
    if (e.kind == Expr::Kind::Symbol) {
        return {Expr::Kind::Number, FloatToStr(values.at(e.text).value(), settings), {}};
    }
    // e arrived by value, so the operands are replaced in this copy and the caller's tree stays
    // unchanged.
    for (Expr& operand : e.operands) operand = Substitute(operand, values, settings);
    return e;
}

// Sign, exponent and mantissa in hex, so two values that print alike but differ in the last bit
// can be told apart in a failure.
std::string Bits(Extended a) {
    const ExtendedBits x = Decompose(a);
    std::ostringstream os;
    os << (x.negative ? "-" : "+") << std::hex << x.exponent << ":" << x.mantissa;
    return os.str();
}

// Every step, read back: its formula recomputed from the exact values of the given quantities,
// the constants and the earlier steps gives its value to the bit; its substituted formula is the
// formula with those values written in; its result is its value written. The last step of each
// of V0, α, t, S, h is the value the command wrote.
void ExpectStepsReadBack(const WorkedSolution& solution, const TFormatSettings& settings) {
    // Starts from the two constants; the given quantities come next, then each step's value once
    // it is checked, so a formula can use only what comes before it.
    Values values = {{"g", G}, {"π", PI}};
    for (const GivenQuantity& given : solution.given) values[given.symbol] = given.value;
    for (const FormulaStep& step : solution.steps) {
        // Every failure below carries the step's written line for context.
        SCOPED_TRACE(step.symbol + " = " + step.formula + " = " + step.substituted);
        try {
            const Expr formula = FormulaReader(step.formula, settings.DecimalSeparator).ReadAll();
            const Expr substituted =
                FormulaReader(step.substituted, settings.DecimalSeparator).ReadAll();
            // Recomputed with Real, the program's arithmetic, and compared bit for bit, with no
            // tolerance.
            const Extended recomputed = Evaluate(formula, values, settings).value();
            EXPECT_TRUE(SameBits(recomputed, step.value))
                << "recomputed " << Bits(recomputed) << ", step " << Bits(step.value);
            // Both trees are compared through Show; e.g. the formula "V0 · 2" with V0 = 20 must
            // match the substituted "20 · 2".
            EXPECT_EQ(Show(Substitute(formula, values, settings)), Show(substituted));
        } catch (const std::exception& e) {
            // Reading or evaluating errors fail this step only; the checks after the try still
            // run.
            ADD_FAILURE() << e.what();
        }
        // The result text must be exactly what FloatToStr writes for the step's value under these
        // settings.
        EXPECT_EQ(step.result, FloatToStr(step.value, settings));
        // Recorded even when the step failed, so later steps are checked against this step's value
        // and not a recomputed one; a symbol computed twice keeps its last value.
        values[step.symbol] = step.value;
    }
    // For each quantity position the last value recorded under its symbol, given or computed, must
    // be the bit pattern the solution holds at that position.
    for (int position = 0; position < kQuantityCount; ++position) {
        const std::string symbol(QuantitySymbol(static_cast<Q>(position)));
        // ASSERT returns from this helper only; the failure still marks the calling test.
        ASSERT_TRUE(values.count(symbol)) << symbol << " is neither given nor computed";
        EXPECT_TRUE(SameBits(values.at(symbol).value(), solution.values[position])) << symbol;
    }
}

// ---- Helpers on the compute command -----------------------------------------------------------

const SolveAction* Find(const std::vector<SolveAction>& plan, SolveAction::Kind kind) {
    // The first action of this kind, or nullptr when the plan has none; the tests take null to
    // mean that the command gave no such action.
    const auto it = std::find_if(plan.begin(), plan.end(),
                                 [kind](const SolveAction& a) { return a.kind == kind; });
    return it == plan.end() ? nullptr : &*it;
}

// The lines of one section of the school form, without its heading.
std::vector<std::string> Section(const std::string& form, const std::string& heading) {
    // A section starts at a line equal to the heading and ends at the first empty line after it;
    // the heading is not returned, and a heading that never occurs gives an empty list.
    std::vector<std::string> lines;
    std::istringstream in(form);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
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

// ---- The worked example ---------------------------------------------------------------------

TEST(SchoolForm, WorkedExampleOfTheBasePair) {
    // The base pair V0 = 20, α = 30 under the decimal comma; the whole form is compared, so any
    // change of wording, spacing, order or digits must be made here too.
    const auto solution = Explain(Q::InitialSpeed, Q::ThrowAngle, "20", "30", kComma);
    ASSERT_TRUE(solution.has_value());
    EXPECT_EQ(SchoolForm(*solution),
              "Дано:\n"
              "V0 = 20 м/с\n"
              "α = 30°\n"
              "g = 9,8 м/с²\n"
              "π = 3,1415926535\n"
              "\n"
              "Найти:\n"
              "t, S, h\n"
              "\n"
              "Решение:\n"
              "A = α · π / 180 = 30 · 3,1415926535 / 180 = 0,523598775583333 рад\n"
              "S = V0² · sin(A · 2) / g = 20² · sin(0,523598775583333 · 2) / 9,8 = "
              "35,3479756640601 м\n"
              "h = sin(A) · sin(A) · V0² / 19,6 = "
              "sin(0,523598775583333) · sin(0,523598775583333) · 20² / 19,6 = "
              "5,10204081606203 м\n"
              "t = V0 · 2 · sin(A) / g = 20 · 2 · sin(0,523598775583333) / 9,8 = "
              "2,04081632647771 с\n"
              "Космические скорости: v1 = 7910 м/с (первая), v2 = 11200 м/с (вторая), "
              "v3 = 16650 м/с (третья).\n"
              "V0 < v1: 20 м/с < 7910 м/с\n"
              "\n"
              "Ответ:\n"
              "t = 2,04081632647771 с\n"
              "S = 35,3479756640601 м\n"
              "h = 5,10204081606203 м\n"
              "Тело упадет  на Землю\n");
}

// The lists the other way round: the same steps, Дано in the order of the lists.
TEST(SchoolForm, GivenInTheOrderOfTheLists) {
    // The same values with the lists swapped; only the order of Дано may change, and Решение and
    // Ответ must be identical to the straight order.
    const auto swapped = Explain(Q::ThrowAngle, Q::InitialSpeed, "30", "20", kComma);
    const auto straight = Explain(Q::InitialSpeed, Q::ThrowAngle, "20", "30", kComma);
    ASSERT_TRUE(swapped && straight);
    const std::string form = SchoolForm(*swapped);
    EXPECT_EQ(
        Section(form, "Дано:"),
        (std::vector<std::string>{"α = 30°", "V0 = 20 м/с", "g = 9,8 м/с²", "π = 3,1415926535"}));
    EXPECT_EQ(Section(form, "Решение:"), Section(SchoolForm(*straight), "Решение:"));
    EXPECT_EQ(Section(form, "Ответ:"), Section(SchoolForm(*straight), "Ответ:"));
}

// ---- Every computable pair, both list orders --------------------------------------------------

struct PairCase {
    const char* name;
    Q a;
    const char* textA;
    Q b;
    const char* textB;
    const char* steps;   // the symbols of the steps, in the order computed
    const char* sought;  // Найти
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class EveryPair : public testing::TestWithParam<PairCase> {};

// Every row runs in both list orders: the solution's results and values must be the compute
// command's, the steps come in the row's order and read back, and Найти and Ответ follow the
// sought quantities.
TEST_P(EveryPair, AnswerIsTheCommandsResultsAndEveryStepReadsBack) {
    const PairCase& c = GetParam();
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "lists swapped" : "lists in table order");
        const Q first = swapped ? c.b : c.a, second = swapped ? c.a : c.b;
        const char* text1 = swapped ? c.textB : c.textA;
        const char* text2 = swapped ? c.textA : c.textB;

        // Solve gives the compute command's plan; every row here must reach both a Results and a
        // Verdict action.
        const std::vector<SolveAction> plan = Solve(first, second, text1, text2, kComma);
        const SolveAction* results = Find(plan, SolveAction::Kind::Results);
        const SolveAction* verdict = Find(plan, SolveAction::Kind::Verdict);
        ASSERT_TRUE(results && verdict);

        const auto solution = Explain(first, second, text1, text2, kComma);
        ASSERT_TRUE(solution.has_value());
        EXPECT_EQ(solution->results, results->results);
        // Positions 0 to 4 are compared bit for bit, so a NaN or a signed zero has to match too.
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_TRUE(SameBits(solution->values[i], results->values[i])) << i;
        }
        // given keeps the order of the lists, not a fixed order of quantities.
        EXPECT_EQ(solution->given[0].quantity, first);
        EXPECT_EQ(solution->given[1].quantity, second);

        std::string symbols;
        for (const FormulaStep& step : solution->steps) {
            // Joined with single blanks; e.g. the speed_angle row must give "A S h t".
            symbols += (symbols.empty() ? "" : " ") + step.symbol;
        }
        EXPECT_EQ(symbols, c.steps);
        ExpectStepsReadBack(*solution, kComma);

        const std::string form = SchoolForm(*solution);
        EXPECT_EQ(Section(form, "Найти:"), std::vector<std::string>{c.sought});
        std::vector<std::string> answer;
        for (Q q : solution->sought) {
            // The quantity's enum value indexes the command's result texts; an answer line is the
            // symbol, " = ", that text and the unit, with no blank before the degree sign: "t =
            // 2,04081632647771 с" but "α = 45°".
            const std::size_t i = static_cast<std::size_t>(q);
            const std::string unit(QuantityUnit(q));
            answer.push_back(std::string(QuantitySymbol(q)) + " = " + results->results[i] +
                             (unit == "°" ? "" : " ") + unit);
        }
        // The last line of Ответ is the text of the fate the command decided.
        answer.emplace_back(FateText(verdict->fate));
        EXPECT_EQ(Section(form, "Ответ:"), answer);
    }
}

// The nine computable pairs, plus vertical_throw with V0 = 9,8 and t = 2, and escape_speed, whose
// computed V0 is 14000 м/с, as the computed_speed verdict row shows.
INSTANTIATE_TEST_SUITE_P(
    Pairs, EveryPair,
    testing::Values(
        PairCase{"speed_angle", Q::InitialSpeed, "10", Q::ThrowAngle, "45", "A S h t", "t, S, h"},
        PairCase{"speed_time", Q::InitialSpeed, "20", Q::FlightTime, "2", "SI A α S h", "α, S, h"},
        PairCase{"speed_range", Q::InitialSpeed, "20", Q::FlightRange, "30", "SI2 A h t α",
                 "α, t, h"},
        PairCase{"speed_height", Q::InitialSpeed, "20", Q::MaxHeight, "5", "SI S t A α", "α, t, S"},
        PairCase{"time_angle", Q::FlightTime, "2", Q::ThrowAngle, "30", "A V0 h S", "V0, S, h"},
        PairCase{"range_angle", Q::FlightRange, "30", Q::ThrowAngle, "30", "A V0 h t", "V0, t, h"},
        PairCase{"height_angle", Q::MaxHeight, "5", Q::ThrowAngle, "30", "A V0 t S", "V0, t, S"},
        PairCase{"time_range", Q::FlightTime, "2", Q::FlightRange, "30", "h V0 A α", "V0, α, h"},
        PairCase{"range_height", Q::FlightRange, "30", Q::MaxHeight, "5", "A α V0 t", "V0, α, t"},
        PairCase{"vertical_throw", Q::InitialSpeed, "9,8", Q::FlightTime, "2", "SI A α S h",
                 "α, S, h"},
        PairCase{"escape_speed", Q::ThrowAngle, "45", Q::FlightRange, "20000000", "A V0 h t",
                 "V0, t, h"}),
    [](const testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// Random values on every pair: the solution is given exactly when the command writes results,
// its values are the command's to the bit, and every step reads back.
TEST(EveryPairRandomly, SolutionFollowsTheCommand) {
    // The same nine pairs; i % 9 cycles through them and (i / 9) % 2 flips the list order after
    // each full cycle, so every pair is run in both orders.
    const Q pairs[][2] = {{Q::InitialSpeed, Q::ThrowAngle},  {Q::InitialSpeed, Q::FlightTime},
                          {Q::InitialSpeed, Q::FlightRange}, {Q::InitialSpeed, Q::MaxHeight},
                          {Q::FlightTime, Q::ThrowAngle},    {Q::FlightRange, Q::ThrowAngle},
                          {Q::MaxHeight, Q::ThrowAngle},     {Q::FlightTime, Q::FlightRange},
                          {Q::FlightRange, Q::MaxHeight}};
    // A fixed seed: every run draws the same 3000 inputs, so a failure can be reproduced from its
    // trace.
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> exponent(-3, 6);
    // Zero, Inf, Nan and 1e3000 come one draw in twenty each; the other sixteen give 10 raised to
    // a real exponent between -3 and 6, written by FloatToStr under the comma.
    std::uniform_int_distribution<int> special(0, 19);
    const auto text = [&]() -> std::string {
        switch (special(random)) {
            case 0:
                return "0";
            case 1:
                return "Inf";
            case 2:
                return "Nan";
            case 3:
                return "1e3000";
            default:
                return FloatToStr(PowerOfTen(exponent(random)), kComma);
        }
    };
    int explained = 0;
    for (int i = 0; i < 3000; ++i) {
        const auto& pair = pairs[i % 9];
        const bool swapped = (i / 9) % 2 == 1;
        const Q first = pair[swapped ? 1 : 0], second = pair[swapped ? 0 : 1];
        const std::string text1 = text(), text2 = text();
        SCOPED_TRACE(std::to_string(static_cast<int>(first)) + " " + text1 + ", " +
                     std::to_string(static_cast<int>(second)) + " " + text2);

        const std::vector<SolveAction> plan = Solve(first, second, text1, text2, kComma);
        const SolveAction* results = Find(plan, SolveAction::Kind::Results);
        const auto solution = Explain(first, second, text1, text2, kComma);
        // A solution must exist exactly when the plan holds Results; ASSERT ends the test at the
        // first mismatch.
        ASSERT_EQ(solution.has_value(), results != nullptr);
        if (!solution) continue;
        ++explained;
        EXPECT_EQ(solution->results, results->results);
        const SolveAction* verdict = Find(plan, SolveAction::Kind::Verdict);
        // Results can come without a verdict, as for a NaN speed; the verdict must then be missing
        // from both.
        ASSERT_EQ(solution->verdict.has_value(), verdict != nullptr);
        if (verdict) {
            EXPECT_EQ(solution->verdict->fate, verdict->fate);
        }
        ExpectStepsReadBack(*solution, kComma);
        // Stops at the first failing iteration, so one fault does not repeat over thousands of
        // inputs.
        if (testing::Test::HasFailure()) return;
    }
    // The inputs must mostly compute; otherwise the step checks above would have little to test.
    EXPECT_GT(explained, 1000);  // the values are mostly ones that compute
}

// ---- The verdict's comparison -----------------------------------------------------------------

struct VerdictCase {
    const char* name;
    Q a;
    const char* textA;
    Q b;
    const char* textB;
    Fate fate;
    const char* comparison;
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class Verdict : public testing::TestWithParam<VerdictCase> {};

// The last line of Решение is the comparison that decided the fate, written as the verdict's
// comparison, ": " and its substituted form, and the last line of Ответ is the fate's text.
TEST_P(Verdict, ComparisonWithTheCosmicSpeedsThatDecidedIt) {
    const VerdictCase& c = GetParam();
    const auto solution = Explain(c.a, c.b, c.textA, c.textB, kComma);
    ASSERT_TRUE(solution.has_value());
    ASSERT_TRUE(solution->verdict.has_value());
    EXPECT_EQ(solution->verdict->fate, c.fate);
    const std::vector<SolveAction> plan = Solve(c.a, c.b, c.textA, c.textB, kComma);
    const SolveAction* verdict = Find(plan, SolveAction::Kind::Verdict);
    ASSERT_NE(verdict, nullptr);
    EXPECT_EQ(verdict->fate, c.fate);

    const std::vector<std::string> work = Section(SchoolForm(*solution), "Решение:");
    ASSERT_FALSE(work.empty());
    EXPECT_EQ(work.back(), c.comparison);
    EXPECT_EQ(solution->verdict->comparison + ": " + solution->verdict->substituted, c.comparison);
    EXPECT_EQ(Section(SchoolForm(*solution), "Ответ:").back(), FateText(c.fate));
}

// Rows lie on and just below each of the three cosmic speeds; a speed written in the lists keeps
// the digits typed, as "7909,999", and an infinite one is written "+Inf".
INSTANTIATE_TEST_SUITE_P(
    Speeds, Verdict,
    testing::Values(
        VerdictCase{"falls", Q::InitialSpeed, "20", Q::ThrowAngle, "30", Fate::FallsBack,
                    "V0 < v1: 20 м/с < 7910 м/с"},
        VerdictCase{"just_below_first", Q::InitialSpeed, "7909,999", Q::ThrowAngle, "45",
                    Fate::FallsBack, "V0 < v1: 7909,999 м/с < 7910 м/с"},
        VerdictCase{"first", Q::InitialSpeed, "7910", Q::ThrowAngle, "45", Fate::EarthSatellite,
                    "v1 ≤ V0 < v2: 7910 м/с ≤ 7910 м/с < 11200 м/с"},
        VerdictCase{"just_below_second", Q::InitialSpeed, "11199,9999", Q::ThrowAngle, "45",
                    Fate::EarthSatellite, "v1 ≤ V0 < v2: 7910 м/с ≤ 11199,9999 м/с < 11200 м/с"},
        VerdictCase{"second", Q::InitialSpeed, "11200", Q::ThrowAngle, "45", Fate::SunSatellite,
                    "v2 ≤ V0 < v3: 11200 м/с ≤ 11200 м/с < 16650 м/с"},
        VerdictCase{"computed_speed", Q::ThrowAngle, "45", Q::FlightRange, "20000000",
                    Fate::SunSatellite, "v2 ≤ V0 < v3: 11200 м/с ≤ 14000 м/с < 16650 м/с"},
        VerdictCase{"just_below_third", Q::InitialSpeed, "16649,99", Q::ThrowAngle, "45",
                    Fate::SunSatellite, "v2 ≤ V0 < v3: 11200 м/с ≤ 16649,99 м/с < 16650 м/с"},
        VerdictCase{"third", Q::InitialSpeed, "16650", Q::ThrowAngle, "45", Fate::LeavesSolarSystem,
                    "V0 ≥ v3: 16650 м/с ≥ 16650 м/с"},
        VerdictCase{"infinite", Q::InitialSpeed, "Inf", Q::ThrowAngle, "30",
                    Fate::LeavesSolarSystem, "V0 ≥ v3: +Inf м/с ≥ 16650 м/с"},
        VerdictCase{"negative", Q::InitialSpeed, "-5", Q::ThrowAngle, "30", Fate::FallsBack,
                    "V0 < v1: -5 м/с < 7910 м/с"}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

// The command writes its results and then fails on comparing a NaN speed: the solution is given,
// without a verdict.
TEST(VerdictOnNaN, SolutionWithoutAVerdict) {
    // A NaN speed given directly, or computed from a "nan" time with a range; the lower-case text
    // is accepted as input, since the command writes results.
    struct {
        Q a;
        const char* textA;
        Q b;
        const char* textB;
    } const cases[] = {{Q::InitialSpeed, "Nan", Q::ThrowAngle, "30"},
                       {Q::FlightTime, "nan", Q::FlightRange, "30"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.textA);
        const std::vector<SolveAction> plan = Solve(c.a, c.b, c.textA, c.textB, kComma);
        // The command both writes results and then fails; the solution follows the results part.
        ASSERT_NE(Find(plan, SolveAction::Kind::Results), nullptr);
        ASSERT_NE(Find(plan, SolveAction::Kind::Fail), nullptr);

        const auto solution = Explain(c.a, c.b, c.textA, c.textB, kComma);
        ASSERT_TRUE(solution.has_value());
        EXPECT_FALSE(solution->verdict.has_value());
        const std::string form = SchoolForm(*solution);
        // The comparison line is replaced by a sentence that the NaN V0 cannot be compared, and
        // Ответ keeps only its three value lines, with no fate line.
        EXPECT_EQ(Section(form, "Решение:").back(),
                  "V0 = Nan — не число, сравнить его с космическими скоростями нельзя.");
        EXPECT_EQ(Section(form, "Ответ:").size(), 3u);
        ExpectStepsReadBack(*solution, kComma);
    }
}

// ---- No solution where the command writes no results -----------------------------------------

struct NoSolutionCase {
    const char* name;
    std::optional<Q> first;
    const char* text1;
    std::optional<Q> second;
    const char* text2;
};

void PrintTo(const NoSolutionCase& c, std::ostream* os) { *os << c.name; }

class NoSolution : public testing::TestWithParam<NoSolutionCase> {};

// Rows fail before any results: empty, blank or malformed text, an unselected list, a pair that
// cannot be computed, or values whose computation faults; Explain must then return nothing.
TEST_P(NoSolution, WhereTheCommandWritesNoResults) {
    const NoSolutionCase& c = GetParam();
    EXPECT_EQ(Find(Solve(c.first, c.second, c.text1, c.text2, kComma), SolveAction::Kind::Results),
              nullptr);
    EXPECT_FALSE(Explain(c.first, c.second, c.text1, c.text2, kComma).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoSolution,
    testing::Values(
        NoSolutionCase{"first_empty", Q::InitialSpeed, "", Q::ThrowAngle, "30"},
        NoSolutionCase{"second_empty", Q::InitialSpeed, "20", Q::ThrowAngle, ""},
        NoSolutionCase{"first_list_unselected", std::nullopt, "20", Q::ThrowAngle, "30"},
        NoSolutionCase{"second_list_unselected", Q::InitialSpeed, "20", std::nullopt, "30"},
        NoSolutionCase{"same_quantity", Q::FlightRange, "20", Q::FlightRange, "30"},
        NoSolutionCase{"time_with_height", Q::FlightTime, "2", Q::MaxHeight, "5"},
        NoSolutionCase{"first_not_a_number", Q::InitialSpeed, "2x", Q::ThrowAngle, "30"},
        NoSolutionCase{"second_not_a_number", Q::InitialSpeed, "20", Q::ThrowAngle, "1.5"},
        NoSolutionCase{"blank", Q::FlightTime, "2", Q::FlightRange, " "},
        NoSolutionCase{"division_by_zero", Q::InitialSpeed, "0", Q::FlightTime, "2"},
        NoSolutionCase{"arcsine_over_one", Q::InitialSpeed, "10", Q::FlightRange, "11"},
        NoSolutionCase{"zero_over_zero", Q::FlightRange, "0", Q::ThrowAngle, "0"},
        NoSolutionCase{"range_zero_with_height", Q::FlightRange, "0", Q::MaxHeight, "5"},
        NoSolutionCase{"overflow", Q::InitialSpeed, "1e2500", Q::ThrowAngle, "30"},
        NoSolutionCase{"huge_speed", Q::InitialSpeed, "1E4000", Q::ThrowAngle, "30"},
        NoSolutionCase{"infinite_angle", Q::InitialSpeed, "10", Q::ThrowAngle, "-Inf"}),
    [](const testing::TestParamInfo<NoSolutionCase>& info) {
        return std::string(info.param.name);
    });

// ---- Separators and extreme numbers -----------------------------------------------------------

// With the decimal point every number is written with a point, and nothing else changes.
TEST(DecimalSeparator, PointWritesEveryNumberWithAPoint) {
    // 30.5 under the point and 30,5 under the comma are the same value, so the two forms may
    // differ only in their decimal marks.
    const auto point = Explain(Q::FlightTime, Q::FlightRange, "2", "30.5", kPoint);
    const auto comma = Explain(Q::FlightTime, Q::FlightRange, "2", "30,5", kComma);
    ASSERT_TRUE(point && comma);
    const std::string pointForm = SchoolForm(*point);
    EXPECT_NE(pointForm.find("π = 3.1415926535\n"), std::string::npos) << pointForm;
    EXPECT_NE(pointForm.find("h = t² · g · 0.125 = 2² · 9.8 · 0.125 = 4.9 м\n"), std::string::npos)
        << pointForm;
    // Replaces a comma only between two digits; in "V0, α, h" a blank follows the comma, so the
    // list after Найти is left as it is.
    const std::regex decimalComma("(\\d),(\\d)");
    EXPECT_EQ(pointForm, std::regex_replace(SchoolForm(*comma), decimalComma, "$1.$2"));
    ExpectStepsReadBack(*point, kPoint);

    // Under the point a comma is the thousands separator: not a number, no solution.
    EXPECT_FALSE(Explain(Q::FlightTime, Q::FlightRange, "2", "30,5", kPoint).has_value());
}

struct ExtremeCase {
    const char* name;
    Q a;
    std::string textA;
    Q b;
    std::string textB;
    const char* line;  // a line of Решение, or "" to check only that the text is formed
};

void PrintTo(const ExtremeCase& c, std::ostream* os) { *os << c.name; }

class Extremes : public testing::TestWithParam<ExtremeCase> {};

// Each result text must appear after " = " somewhere in the form, and the steps must still read
// back to the bit.
TEST_P(Extremes, TextIsFormedWithTheNumbersAsWritten) {
    const ExtremeCase& c = GetParam();
    const auto solution = Explain(c.a, c.b, c.textA, c.textB, kComma);
    ASSERT_TRUE(solution.has_value());
    const std::string form = SchoolForm(*solution);
    for (const std::string& result : solution->results) {
        EXPECT_NE(form.find(" = " + result), std::string::npos) << result << "\n" << form;
    }
    // An empty line field skips the Решение check.
    if (*c.line) {
        const std::vector<std::string> work = Section(form, "Решение:");
        EXPECT_NE(std::find(work.begin(), work.end(), c.line), work.end()) << form;
    }
    ExpectStepsReadBack(*solution, kComma);
}

// Infinite, NaN, huge and tiny inputs, a negative speed, a 255-character number and one with 31
// significant digits; a signed value is bracketed even as a square's base, as in "(+Inf)²".
INSTANTIATE_TEST_SUITE_P(
    Numbers, Extremes,
    testing::Values(
        ExtremeCase{"infinite_speed", Q::InitialSpeed, "Inf", Q::ThrowAngle, "30",
                    "S = V0² · sin(A · 2) / g = (+Inf)² · sin(0,523598775583333 · 2) / 9,8 = "
                    "+Inf м"},
        ExtremeCase{"nan_angle", Q::InitialSpeed, "20", Q::ThrowAngle, "Nan",
                    "A = α · π / 180 = Nan · 3,1415926535 / 180 = Nan рад"},
        ExtremeCase{"huge_speed", Q::InitialSpeed, "1e2400", Q::ThrowAngle, "30",
                    "t = V0 · 2 · sin(A) / g = 1E2400 · 2 · sin(0,523598775583333) / 9,8 = "
                    "1,02040816323886E2399 с"},
        ExtremeCase{"huge_range", Q::FlightRange, "1E4000", Q::ThrowAngle, "30", ""},
        ExtremeCase{"tiny_height", Q::MaxHeight, "1e-4900", Q::ThrowAngle, "30", ""},
        ExtremeCase{"negative_speed", Q::InitialSpeed, "-5", Q::ThrowAngle, "30",
                    "t = V0 · 2 · sin(A) / g = (-5) · 2 · sin(0,523598775583333) / 9,8 = "
                    "-0,510204081619428 с"},
        ExtremeCase{"longest_text", Q::FlightTime, "1" + std::string(254, '0'), Q::FlightRange,
                    "30", ""},
        ExtremeCase{"many_digits", Q::InitialSpeed, "20,12345678901234567890123456789",
                    Q::FlightRange, "30", ""}),
    [](const testing::TestParamInfo<ExtremeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zenovar
