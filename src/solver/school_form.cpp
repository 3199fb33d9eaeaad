// SPDX-License-Identifier: MIT
#include "solver/school_form.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "numtext/exception.h"
#include "solver/failure_explanation.h"
#include "solver/float_environment.h"
#include "solver/formulas.h"
#include "solver/quantity_names.h"
#include "solver/school_notation.h"

namespace zenovar {

namespace {

using Q = Quantity;
using W = WorkingValue;

constexpr std::size_t Index(Q quantity) { return static_cast<std::size_t>(quantity); }

// The working value that holds each quantity.
constexpr W WorkingOf(Q quantity) {
    constexpr W kWorking[kQuantityCount] = {W::V0, W::A0, W::T, W::S, W::H};
    return kWorking[Index(quantity)];
}

std::string Str(std::string_view text) { return std::string(text); }

// The given angle as a whole number of degrees, when it is one the program writes exactly
// ("90", "-180"); quarter turns are what the next test needs.
std::optional<std::int64_t> WholeDegrees(Extended angle) {
    const SignificantNumber number = RoundSignificant(angle, kMaxSignificantDigits);
    if (number.kind == SignificantNumber::Kind::Zero) return 0;
    if (number.kind != SignificantNumber::Kind::Finite) return std::nullopt;
    const int length = static_cast<int>(number.digits.size());
    if (number.exponent < length - 1 || number.exponent > 15) return std::nullopt;
    std::int64_t whole = 0;
    for (int i = 0; i <= number.exponent; ++i) {
        whole = whole * 10 + (i < length ? number.digits[static_cast<std::size_t>(i)] - '0' : 0);
    }
    return number.negative ? -whole : whole;
}

// The speed in км/с: the program's digits with the point three places to the left.
std::string KilometresPerSecond(Extended speed, int digits, const TFormatSettings& settings,
                                bool& rounded) {
    SignificantNumber number = RoundSignificant(speed, digits);
    rounded = number.rounded;
    if (number.kind == SignificantNumber::Kind::Finite) number.exponent -= 3;
    return PeopleText(number, settings);
}

// The band of a rounded speed, so the comparison written reads true: 0 below v₁, 1 from v₁ to
// v₂, 2 from v₂ to v₃, 3 from v₃ on.
int BandOf(const SignificantNumber& speed) {
    if (speed.kind == SignificantNumber::Kind::Zero) return 0;
    if (speed.kind == SignificantNumber::Kind::NaN) return -1;
    if (speed.negative) return 0;
    if (speed.kind == SignificantNumber::Kind::Infinite || speed.exponent >= 6) return 3;
    if (speed.exponent < 3) return 0;
    // Below v₃ < 10⁵ every band is decided by the integer part.
    long whole = 0;
    for (int i = 0; i <= speed.exponent; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        whole = whole * 10 + (at < speed.digits.size() ? speed.digits[at] - '0' : 0);
    }
    if (whole < 7910) return 0;
    if (whole < 11200) return 1;
    if (whole < 16650) return 2;
    return 3;
}

int BandOf(Fate fate) {
    switch (fate) {
        case Fate::FallsBack:
            return 0;
        case Fate::EarthSatellite:
            return 1;
        case Fate::SunSatellite:
            return 2;
        case Fate::LeavesSolarSystem:
            return 3;
    }
    return 0;
}

// The fate in a pupil's words (the message box keeps the program's own text).
std::string_view FateSentence(Fate fate) {
    switch (fate) {
        case Fate::FallsBack:
            return "тело упадёт на Землю";
        case Fate::EarthSatellite:
            return "тело станет спутником Земли";
        case Fate::SunSatellite:
            return "тело станет спутником Солнца";
        case Fate::LeavesSolarSystem:
            return "тело покинет пределы Солнечной системы";
    }
    return "";
}

std::string Capitalized(std::string_view sentence) {
    // Every sentence starts with "т" (U+0442): its capital is "Т" (U+0422).
    std::string text(sentence);
    if (text.rfind("т", 0) == 0) text.replace(0, std::string_view("т").size(), "Т");
    return text;
}

class Writer {
public:
    Writer(const WorkedSolution& solution, int digits)
        : s_(solution), n_(solution.settings, digits, solution.gravity) {
        pair_ = PairOf(solution.given[0].quantity, solution.given[1].quantity);
        if (solution.kind == SolutionKind::Computed) FindZerosButForPi();
    }

    std::string Write() {
        Given();
        Sought();
        text_ += "\nРешение:\n";
        Remarks();
        Steps();
        if (s_.kind == SolutionKind::ArithmeticFault) {
            const FaultExplanation why = ExplainFault(s_, n_);
            for (const std::string& line : why.lines) Line(line);
            text_ += "\nОтвет:\n";
            Line(why.answer);
            return text_;
        }
        ZeroNote();
        VerdictLine();
        Answer();
        return text_;
    }

private:
    void Line(const std::string& line) { text_ += line + "\n"; }

    bool IsGiven(Q q) const { return s_.given[0].quantity == q || s_.given[1].quantity == q; }

    Extended GivenValue(Q q) const {
        return s_.given[0].quantity == q ? s_.given[0].value : s_.given[1].value;
    }

    // A quantity as shown: given, or computed and rounded (0 for a zero but for π).
    std::optional<ShownValue> Value(Q q) const {
        if (IsGiven(q)) return n_.Given(GivenValue(q), Unit(q));
        if (zeroButForPi_[Index(q)]) return n_.Given(0, Unit(q));
        const std::optional<Extended> value = s_.Find(WorkingOf(q));
        if (!value) return std::nullopt;
        return n_.Computed(*value, Unit(q));
    }

    std::optional<ShownValue> Working(W name) const {
        const std::optional<Extended> value = s_.Find(name);
        if (!value) return std::nullopt;
        return n_.Computed(*value, "");
    }

    void Step(std::string_view lhs, std::string_view formula, const std::string& substitution,
              const ShownValue& result) {
        text_ +=
            Str(lhs) + " = " + Str(formula) + " = " + substitution + " " + result.Result() + "\n";
    }

    // ---- Дано, Найти, remarks -----------------------------------------------------------------

    void Given() {
        text_ += "Дано:\n";
        for (const GivenQuantity& given : s_.given) {
            const std::string converted = given.inOtherUnit.empty() ? "" : given.inOtherUnit + " = ";
            Line(Str(Symbol(given.quantity)) + " = " + converted +
                 n_.Given(given.value, Unit(given.quantity)).Text());
        }
        Line("g = " + n_.Gravity().Text());
    }

    void Sought() {
        text_ += "\nНайти:\n";
        std::string line;
        for (int position = 0; position < kQuantityCount; ++position) {
            const Q q = static_cast<Q>(position);
            if (IsGiven(q)) continue;
            if (!line.empty()) line += ", ";
            line += Symbol(q);
        }
        Line(line);
    }

    void Remarks() {
        for (const GivenQuantity& given : s_.given) {
            const Q q = given.quantity;
            const ValueKind kind = KindOf(given.value);
            const std::string shown = Str(Describe(q).name) + " " + Str(Symbol(q)) + " = " +
                                      n_.Given(given.value, Unit(q)).Text();
            std::string why;
            if (kind == ValueKind::NaN) {
                why = " — не число";
            } else if (kind == ValueKind::Infinite) {
                why = " — бесконечность, а не число";
            } else if (q == Q::ThrowAngle &&
                       (kind == ValueKind::Negative || Real(given.value) > Real(90))) {
                why = " — вне промежутка 0°…90°";
            } else if (kind == ValueKind::Negative) {
                why = " < 0";
            }
            if (why.empty()) continue;
            Line("Замечание: " + shown + why +
                 ": у таких данных нет физического смысла, ниже — лишь то, что дают формулы.");
        }
        if (s_.fate && *s_.fate != Fate::FallsBack) {
            Line("Замечание: v₀ ≥ v₁ = " + CosmicSpeed(kOrbitEarthSpeed) +
                 ". Формулы для плоской Земли с постоянным g такой полёт не описывают: найденные "
                 "величины — лишь формальный результат этих формул.");
        }
    }

    std::string CosmicSpeed(Extended speed) const {
        bool rounded = false;
        return KilometresPerSecond(speed, kMaxSignificantDigits, s_.settings, rounded) + " км/с";
    }

    // ---- The steps of each pair ---------------------------------------------------------------

    // sin 2α with the doubled angle written out ("sin 60°"); doubling is exact.
    std::string SineOfTwice(const ShownValue& alpha) const {
        if (IsGiven(Q::ThrowAngle)) {
            try {
                const Real twice = Real(GivenValue(Q::ThrowAngle)) * 2;
                return n_.Given(twice.value(), Unit(Q::ThrowAngle)).Sine();
            } catch (const Exception&) {
                // written as a product below
            }
        }
        return "sin(2 · " + alpha.Text() + ")";
    }

    void Steps() {
        const auto v0 = Value(Q::InitialSpeed);
        const auto alpha = Value(Q::ThrowAngle);
        const auto t = Value(Q::FlightTime);
        const auto S = Value(Q::FlightRange);
        const auto h = Value(Q::MaxHeight);
        const ShownValue g = n_.Gravity();

        // The three formulas of the base pair, from v₀ and α.
        const auto range = [&](const ShownValue& speed, const ShownValue& angle) {
            if (S) {
                Step("S", "v₀²·sin 2α / g",
                     speed.Squared() + " · " + SineOfTwice(angle) + " / " + g.Operand(), *S);
            }
        };
        const auto height = [&](const ShownValue& speed, const ShownValue& angle,
                                std::string_view lhs, std::string_view formula,
                                const std::optional<ShownValue>& result) {
            if (result) {
                Step(lhs, formula,
                     speed.Squared() + " · " + angle.SineSquared() + " / (2 · " + g.Text() + ")",
                     *result);
            }
        };
        const auto time = [&](const ShownValue& speed, const ShownValue& angle,
                              std::string_view lhs, std::string_view formula,
                              const std::optional<ShownValue>& result) {
            if (result) {
                Step(lhs, formula,
                     "2 · " + speed.Operand() + " · " + angle.Sine() + " / " + g.Operand(),
                     *result);
            }
        };
        // S = 2v₀²·sin α·√(1 − sin²α) / g, from the sine of the angle.
        const auto rangeFromSine = [&](const ShownValue& speed, const ShownValue& sine) {
            if (S) {
                Step("S", "2v₀²·sin α·√(1 − sin²α) / g",
                     "2 · " + speed.Squared() + " · " + sine.Operand() + " · √(1 − " +
                         sine.Squared() + ") / " + g.Operand(),
                     *S);
            }
        };

        switch (pair_) {
            case GivenPair::SpeedAngle:
                range(*v0, *alpha);
                height(*v0, *alpha, "h", "v₀²·sin²α / (2g)", h);
                time(*v0, *alpha, "t", "2v₀·sin α / g", t);
                break;

            case GivenPair::SpeedTime: {
                Line("Из t = 2v₀·sin α / g:");
                const auto sine = Working(W::SI);
                if (!sine) break;
                Step("sin α", "g·t / (2v₀)",
                     g.Operand() + " · " + t->Operand() + " / (2 · " + v0->Operand() + ")", *sine);
                if (alpha) {
                    Step("α", "arcsin(g·t / (2v₀))", "arcsin" + Argument(*sine), *alpha);
                }
                rangeFromSine(*v0, *sine);
                if (h) {
                    Step("h", "v₀²·sin²α / (2g)",
                         v0->Squared() + " · " + sine->Squared() + " / (2 · " + g.Text() + ")", *h);
                }
                break;
            }

            case GivenPair::SpeedRange:
                SpeedAndRange(*v0, *S, g);
                break;

            case GivenPair::SpeedHeight: {
                Line("Из h = v₀²·sin²α / (2g):");
                const auto sine = Working(W::SI);
                if (!sine) break;
                Step("sin α", "√(2g·h / v₀²)",
                     "√(2 · " + g.Text() + " · " + h->Operand() + " / " + v0->Squared() + ")",
                     *sine);
                if (alpha) {
                    Step("α", "arcsin √(2g·h / v₀²)", "arcsin" + Argument(*sine), *alpha);
                }
                rangeFromSine(*v0, *sine);
                if (t) {
                    Step("t", "2v₀·sin α / g",
                         "2 · " + v0->Operand() + " · " + sine->Operand() + " / " + g.Operand(),
                         *t);
                }
                break;
            }

            case GivenPair::TimeAngle:
                Line("Из t = 2v₀·sin α / g:");
                if (!v0) break;
                Step("v₀", "g·t / (2·sin α)",
                     g.Operand() + " · " + t->Operand() + " / (2 · " + alpha->Sine() + ")", *v0);
                height(*v0, *alpha, "h", "v₀²·sin²α / (2g)", h);
                range(*v0, *alpha);
                break;

            case GivenPair::RangeAngle:
                Line("Из S = v₀²·sin 2α / g:");
                if (!v0) break;
                Step("v₀", "√(g·S / sin 2α)",
                     "√(" + g.Operand() + " · " + S->Operand() + " / " + SineOfTwice(*alpha) + ")",
                     *v0);
                height(*v0, *alpha, "h", "v₀²·sin²α / (2g)", h);
                time(*v0, *alpha, "t", "2v₀·sin α / g", t);
                break;

            case GivenPair::HeightAngle:
                Line("Из h = v₀²·sin²α / (2g):");
                if (!v0) break;
                Step(
                    "v₀", "√(2g·h / sin²α)",
                    "√(2 · " + g.Text() + " · " + h->Operand() + " / " + alpha->SineSquared() + ")",
                    *v0);
                time(*v0, *alpha, "t", "2v₀·sin α / g", t);
                range(*v0, *alpha);
                break;

            case GivenPair::TimeRange:
                Line(
                    "Тело поднимается половину времени полёта, t / 2, поэтому h = g·(t / 2)² / 2:");
                if (!h) break;
                Step("h", "g·t² / 8", g.Operand() + " · " + t->Squared() + " / 8", *h);
                Line(
                    "Горизонтальная скорость vₓ = S / t, начальная вертикальная v_y0 = g·t / 2; "
                    "v₀ = √(vₓ² + v_y0²), tg α = v_y0 / vₓ, поэтому:");
                if (!v0) break;
                Step("v₀", "√(g²·t⁴ + 4S²) / (2t)",
                     "√(" + g.Squared() + " · " + t->Power("⁴") + " + 4 · " + S->Squared() +
                         ") / (2 · " + t->Operand() + ")",
                     *v0);
                if (alpha) {
                    Step("α", "arctg(g·t² / (2S))",
                         "arctg(" + g.Operand() + " · " + t->Squared() + " / (2 · " + S->Operand() +
                             "))",
                         *alpha);
                }
                break;

            case GivenPair::RangeHeight:
                Line("Из h = v₀²·sin²α / (2g) и S = v₀²·sin 2α / g: h / S = tg α / 4, поэтому:");
                if (!alpha) break;
                Step("α", "arctg(4h / S)", "arctg(4 · " + h->Operand() + " / " + S->Operand() + ")",
                     *alpha);
                if (!v0) break;
                Step("v₀", "√(2g·h) / sin α",
                     "√(2 · " + g.Text() + " · " + h->Operand() + ") / " + alpha->Sine(), *v0);
                time(*v0, *alpha, "t", "2v₀·sin α / g", t);
                break;
        }
    }

    // "arcsin 0,49" or "arcsin(−0,49)".
    static std::string Argument(const ShownValue& value) {
        if (value.negative || value.power || !value.finite) return "(" + value.Text() + ")";
        return " " + value.Text();
    }

    void SpeedAndRange(const ShownValue& v0, const ShownValue& S, const ShownValue& g) {
        Line("Из S = v₀²·sin 2α / g:");
        const auto sine = Working(W::SI2);
        if (!sine) return;
        Step("sin 2α", "g·S / v₀²", g.Operand() + " · " + S.Operand() + " / " + v0.Squared(),
             *sine);
        const auto alpha = Value(Q::ThrowAngle);
        const auto h = Value(Q::MaxHeight);
        const auto t = Value(Q::FlightTime);
        const bool two = s_.secondAngle.has_value();
        const char* one = two ? "₁" : "";
        if (two)
            Line("Эту дальность дают два угла: α₁ (его показывает программа) и α₂ = 90° − α₁.");
        if (!alpha) return;
        Step(Str("α") + one, "½·arcsin(g·S / v₀²)", "½ · arcsin" + Argument(*sine), *alpha);
        const std::string h1 = Str("h") + one, t1 = Str("t") + one, a1 = Str("α") + one;
        if (h) {
            Step(h1, "v₀²·sin²" + a1 + " / (2g)",
                 v0.Squared() + " · " + alpha->SineSquared() + " / (2 · " + g.Text() + ")", *h);
        }
        if (t) {
            Step(t1, "2v₀·sin " + a1 + " / g",
                 "2 · " + v0.Operand() + " · " + alpha->Sine() + " / " + g.Operand(), *t);
        }
        if (!two) return;
        const ShownValue alpha2 = n_.Computed(*s_.secondAngle, Unit(Q::ThrowAngle));
        Line("или");
        Step("α₂", "90° − α₁", "90° − " + alpha->Text(), alpha2);
        if (const auto h2 = SecondValue(W::H, Unit(Q::MaxHeight))) {
            Step("h₂", "v₀²·sin²α₂ / (2g)",
                 v0.Squared() + " · " + alpha2.SineSquared() + " / (2 · " + g.Text() + ")", *h2);
        }
        if (const auto t2 = SecondValue(W::T, Unit(Q::FlightTime))) {
            Step("t₂", "2v₀·sin α₂ / g",
                 "2 · " + v0.Operand() + " · " + alpha2.Sine() + " / " + g.Operand(), *t2);
        }
    }

    std::optional<ShownValue> SecondValue(W name, std::string_view unit) const {
        for (const TracedValue& value : s_.secondSteps) {
            if (value.name == name) return n_.Computed(value.value, unit);
        }
        return std::nullopt;
    }

    // ---- Zeros but for π ------------------------------------------------------------------------

    // With the angle given as a whole number of quarter turns the exact formulas give zeros the
    // program's π of 11 digits turns into tiny numbers: the range for every quarter turn from the
    // initial speed (v₀, α) or with it found from t or h (α = 90°, 270°, …), and also the time
    // and height for every half turn from the initial speed.
    void FindZerosButForPi() {
        if (!IsGiven(Q::ThrowAngle)) return;
        const std::optional<std::int64_t> degrees = WholeDegrees(GivenValue(Q::ThrowAngle));
        if (!degrees || *degrees % 90 != 0) return;
        const bool halfTurns = *degrees % 180 == 0;
        std::vector<Q> zeros;
        if (pair_ == GivenPair::SpeedAngle) {
            zeros = {Q::FlightRange};
            if (halfTurns) zeros = {Q::FlightTime, Q::FlightRange, Q::MaxHeight};
        } else if ((pair_ == GivenPair::TimeAngle || pair_ == GivenPair::HeightAngle) &&
                   !halfTurns) {
            zeros = {Q::FlightRange};
        } else if (pair_ == GivenPair::RangeAngle && !halfTurns) {
            verticalRange_ = true;
        }
        for (Q q : zeros) {
            const ValueKind kind = KindOf(s_.values[Index(q)]);
            if (kind == ValueKind::Positive || kind == ValueKind::Negative) {
                zeroButForPi_[Index(q)] = true;
            }
        }
    }

    void ZeroNote() {
        const ShownValue alpha = *Value(Q::ThrowAngle);
        std::string zeros, values;
        bool halfTurns = false;
        for (int position = 0; position < kQuantityCount; ++position) {
            const Q q = static_cast<Q>(position);
            if (!zeroButForPi_[Index(q)]) continue;
            if (!zeros.empty()) {
                zeros += ", ";
                values += ", ";
            }
            zeros += Str(Symbol(q)) + " = 0";
            values += Str(Symbol(q)) + " " + n_.Computed(s_.values[Index(q)], Unit(q)).Result();
            halfTurns = halfTurns || q != Q::FlightRange;
        }
        const std::string pi = "π ≈ " + n_.Given(PI.value(), "").Text();
        if (!zeros.empty()) {
            Line("При α = " + alpha.Text() +
                 (halfTurns ? " sin α = 0 и sin 2α = 0, поэтому " + zeros
                            : " sin 2α = 0, поэтому " + zeros + ": бросок вертикальный") +
                 ". Программа считает с " + pi + " и получает " + values +
                 " — это ноль с точностью такого π.");
        }
        if (verticalRange_) {
            Line("При α = " + alpha.Text() +
                 " бросок вертикальный и S = 0 при любой v₀: такую дальность так не получить. "
                 "Программа находит v₀ лишь потому, что считает с " +
                 pi + ", и sin 2α у неё не равен нулю.");
        }
    }

    // ---- Verdict and answer -------------------------------------------------------------------

    void VerdictLine() {
        const Extended speed = s_.values[Index(Q::InitialSpeed)];
        if (!s_.fate) {
            Line("v₀ = " + n_.Given(speed, "").Text() +
                 " — не число, сравнить его с космическими скоростями нельзя.");
            return;
        }
        // As many digits as it takes for the rounded speed to fall in the band of its fate.
        const int base = IsGiven(Q::InitialSpeed) ? kMaxSignificantDigits : n_.digits();
        int digits = base;
        while (digits < kMaxSignificantDigits &&
               BandOf(RoundSignificant(speed, digits)) != BandOf(*s_.fate)) {
            ++digits;
        }
        std::string v0;
        if (*s_.fate == Fate::FallsBack) {
            const ShownValue shown = n_.Rounded(speed, "м/с", digits);
            v0 = "v₀ " + shown.Result();
        } else {
            bool rounded = false;
            const std::string km = KilometresPerSecond(speed, digits, s_.settings, rounded);
            v0 = Str("v₀ ") + (rounded ? "≈ " : "= ") + km + " км/с";
        }
        const std::string v1 = "v₁ = " + CosmicSpeed(kOrbitEarthSpeed);
        const std::string v2 = "v₂ = " + CosmicSpeed(kEscapeEarthSpeed);
        const std::string v3 = "v₃ = " + CosmicSpeed(kEscapeSunSpeed);
        std::string comparison;
        switch (*s_.fate) {
            case Fate::FallsBack:
                comparison = v0 + " < " + v1;
                break;
            case Fate::EarthSatellite:
                comparison = v1 + " ≤ " + v0 + " < " + v2;
                break;
            case Fate::SunSatellite:
                comparison = v2 + " ≤ " + v0 + " < " + v3;
                break;
            case Fate::LeavesSolarSystem:
                comparison = v0 + " ≥ " + v3;
                break;
        }
        Line(comparison + " — " + Str(FateSentence(*s_.fate)) + ".");
    }

    void Answer() {
        text_ += "\nОтвет:\n";
        const bool formal = s_.fate && *s_.fate != Fate::FallsBack;
        const std::string mark = formal ? " (формально)" : "";
        if (pair_ == GivenPair::SpeedRange && s_.secondAngle) {
            const auto second = [&](W name, Q q) {
                for (const TracedValue& value : s_.secondSteps) {
                    if (value.name == name) return n_.Computed(value.value, Unit(q)).Result();
                }
                return std::string();
            };
            Line("α₁ " + Value(Q::ThrowAngle)->Result() + ", t₁ " + Value(Q::FlightTime)->Result() +
                 ", h₁ " + Value(Q::MaxHeight)->Result() + mark);
            Line("или α₂ " + n_.Computed(*s_.secondAngle, Unit(Q::ThrowAngle)).Result() + ", t₂ " +
                 second(W::T, Q::FlightTime) + ", h₂ " + second(W::H, Q::MaxHeight) + mark);
        } else {
            for (int position = 0; position < kQuantityCount; ++position) {
                const Q q = static_cast<Q>(position);
                if (IsGiven(q)) continue;
                Line(Str(Symbol(q)) + " " + Value(q)->Result() + mark);
            }
        }
        if (s_.fate) Line(Capitalized(FateSentence(*s_.fate)) + ".");
    }

    const WorkedSolution& s_;
    SchoolNotation n_;
    GivenPair pair_ = GivenPair::SpeedAngle;
    std::array<bool, kQuantityCount> zeroButForPi_{};
    bool verticalRange_ = false;
    std::string text_;
};

}  // namespace

std::string SchoolForm(const WorkedSolution& solution, int digits) {
    FloatEnvironment environment;  // for the doubled angle and the bounds of impossible data
    const SchoolNotation notation(solution.settings, digits, solution.gravity);
    switch (solution.kind) {
        case SolutionKind::Computed:
        case SolutionKind::ArithmeticFault:
            return Writer(solution, digits).Write();
        default:
            return NoSolutionText(solution, notation);
    }
}

}  // namespace zenovar
