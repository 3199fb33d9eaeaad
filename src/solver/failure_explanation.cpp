// SPDX-License-Identifier: MIT
#include "solver/failure_explanation.h"

#include <optional>
#include <string_view>

#include "numtext/exception.h"
#include "numtext/float_text.h"
#include "solver/formulas.h"
#include "solver/quantity_names.h"

namespace zenovar {

namespace {

using Q = Quantity;
using W = WorkingValue;

std::string Str(std::string_view text) { return std::string(text); }

// "первом"/"втором" and the like, for field or list 1 and 2.
std::string_view Ordinal(int which, std::string_view first, std::string_view second) {
    return which == 1 ? first : second;
}

std::string ProgramSays(std::string_view message) {
    return "Программа сообщает: «" + Str(message) + "».";
}

// A typed text as it can be quoted on one line: control bytes as \xNN, at most 40 bytes (cut
// between two characters) and "…".
std::string Quoted(std::string_view text) {
    constexpr std::size_t kLongest = 40;
    std::size_t end = text.size();
    bool cut = false;
    if (end > kLongest) {
        end = kLongest;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        cut = true;
    }
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown = "«";
    for (const char c : text.substr(0, end)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown + (cut ? "…»" : "»");
}

// "12,5" with the separator numbers are read with.
std::string Example(const TFormatSettings& settings, std::string_view whole,
                    std::string_view fraction) {
    return Str(whole) + settings.DecimalSeparator + Str(fraction);
}

class FaultWriter {
public:
    FaultWriter(const WorkedSolution& solution, const SchoolNotation& notation)
        : s_(solution), n_(notation) {}

    FaultExplanation Explain() {
        Reason();
        if (s_.failure) why_.lines.push_back(ProgramSays(s_.failure->message));
        return why_;
    }

private:
    Extended Given(Q q) const {
        return s_.given[0].quantity == q ? s_.given[0].value : s_.given[1].value;
    }
    std::string GivenText(Q q) const {
        return Str(Symbol(q)) + " = " + n_.Given(Given(q), Unit(q)).Text();
    }
    ValueKind KindOfGiven(Q q) const { return KindOf(Given(q)); }
    bool Has(Q q) const { return s_.given[0].quantity == q || s_.given[1].quantity == q; }

    void Say(std::string line, std::string answer) {
        why_.lines.push_back(std::move(line));
        why_.answer = "Решения нет: " + answer;
    }

    // A bound at the given speed, as "2v₀/g ≈ 4,08 с", or empty when it cannot be computed.
    template <typename Formula>
    std::string Bound(std::string_view formula, std::string_view unit, Formula compute) const {
        try {
            const Real value = compute(Real(Given(Q::InitialSpeed)), s_.gravity);
            return Str(formula) + " " + n_.Computed(value.value(), unit).Result();
        } catch (const Exception&) {
            return "";
        }
    }

    // A sine beyond ±1, the step that computed it already written.
    bool SineBeyondOne(W name, std::string_view sineSymbol, std::string_view quantity,
                       std::string_view boundFormula, std::string_view unit,
                       Real (*bound)(Real, const Gravity&), Q given, std::string_view where) {
        const std::optional<Extended> sine = s_.Find(name);
        if (!sine) return false;
        const ValueKind kind = KindOf(*sine);
        if (kind != ValueKind::Positive && kind != ValueKind::Negative) return false;
        if (!(Real(*sine) > Real(1)) && !(Real(*sine) < Real(-1))) return false;
        const std::string limit = Bound(boundFormula, unit, bound);
        if (kind == ValueKind::Positive && KindOfGiven(Q::InitialSpeed) == ValueKind::Positive &&
            !limit.empty()) {
            const std::string speed = GivenText(Q::InitialSpeed);
            Say("Синус не бывает больше 1. При " + speed + " " + Str(quantity) + " не больше " +
                    limit + " (" + Str(where) + "), а дано " + GivenText(given) + ".",
                "при " + speed + " " + Str(quantity) + " не больше " + limit + ".");
        } else {
            Say("Синус лежит между −1 и 1, а здесь " + Str(sineSymbol) + " " +
                    n_.Computed(*sine, "").Result() + ": такого угла нет.",
                "такого угла нет.");
        }
        return true;
    }

    void Reason() {
        if (s_.failure && s_.failure->kind == FailureKind::Overflow) {
            Say("Числа слишком велики: значение по формуле не помещается в числа программы "
                "(наибольшее из них около 1,19·10⁴⁹³²).",
                "числа слишком велики для вычисления.");
            return;
        }
        for (const GivenQuantity& given : s_.given) {
            const ValueKind kind = KindOf(given.value);
            if (kind != ValueKind::Infinite && kind != ValueKind::NaN) continue;
            Say(GivenText(given.quantity) +
                    (kind == ValueKind::NaN ? " — не число" : " — бесконечность") +
                    ": с ней формулы приводят к действию без результата (например, ∞ − ∞, "
                    "0·∞ или sin ∞).",
                "в данных не число.");
            return;
        }
        switch (PairOf(s_.given[0].quantity, s_.given[1].quantity)) {
            case GivenPair::SpeedTime:
                if (SpeedZero("t = 2v₀·sin α / g", "sin α = g·t / (2v₀)", "2v₀")) return;
                if (SineBeyondOne(
                        W::SI, "sin α", "время полёта", "2v₀/g", Unit(Q::FlightTime),
                        [](Real v0, const Gravity& g) { return v0 * 2 / g.g; }, Q::FlightTime,
                        "бросок вертикально вверх")) {
                    return;
                }
                break;
            case GivenPair::SpeedRange:
                if (SpeedZero("S = v₀²·sin 2α / g", "sin 2α = g·S / v₀²", "v₀²")) return;
                if (SineBeyondOne(
                        W::SI2, "sin 2α", "дальность", "v₀²/g", Unit(Q::FlightRange),
                        [](Real v0, const Gravity& g) { return v0 * v0 / g.g; }, Q::FlightRange,
                        "при α = 45°")) {
                    return;
                }
                break;
            case GivenPair::SpeedHeight:
                if (SpeedZero("h = v₀²·sin²α / (2g)", "sin α = √(2g·h / v₀²)", "v₀²")) return;
                if (Negative(Q::MaxHeight, "sin α = √(2g·h / v₀²)")) return;
                if (SineBeyondOne(
                        W::SI, "sin α", "высота", "v₀²/(2g)", Unit(Q::MaxHeight),
                        [](Real v0, const Gravity& g) { return v0 * v0 / (g.g * 2); }, Q::MaxHeight,
                        "бросок вертикально вверх")) {
                    return;
                }
                break;
            case GivenPair::TimeAngle:
                if (AngleZero("t", "v₀ = g·t / (2·sin α)", "sin α")) return;
                break;
            case GivenPair::RangeAngle:
                if (AngleZero("S", "v₀ = √(g·S / sin 2α)", "sin 2α")) return;
                if (RangeAgainstAngle()) return;
                break;
            case GivenPair::HeightAngle:
                if (AngleZero("h", "v₀ = √(2g·h / sin²α)", "sin²α")) return;
                if (Negative(Q::MaxHeight, "v₀ = √(2g·h / sin²α)")) return;
                break;
            case GivenPair::TimeRange:
                if (KindOfGiven(Q::FlightTime) == ValueKind::Zero) {
                    Say("При t = 0 тело не летит, а в v₀ = √(g²·t⁴ + 4S²) / (2t) на 2t = 0 "
                        "делить нельзя.",
                        "при t = 0 тело не летит.");
                    return;
                }
                if (KindOfGiven(Q::FlightRange) == ValueKind::Zero) {
                    Say("При S = 0 тело брошено вертикально вверх, α = 90°. Но угол находят из "
                        "tg α = g·t² / (2S), а на S = 0 делить нельзя: тангенса 90° нет.",
                        "при S = 0 угол 90° через тангенс не найти.");
                    return;
                }
                break;
            case GivenPair::RangeHeight:
                if (KindOfGiven(Q::FlightRange) == ValueKind::Zero) {
                    Say("При S = 0 тело брошено вертикально вверх, α = 90°. Но угол находят из "
                        "tg α = 4h / S, а на S = 0 делить нельзя: тангенса 90° нет.",
                        "при S = 0 угол 90° через тангенс не найти.");
                    return;
                }
                if (KindOfGiven(Q::MaxHeight) == ValueKind::Zero) {
                    Say("При h = 0 тело не поднимается: α = arctg(4h / S) = 0°, и в "
                        "v₀ = √(2g·h) / sin α получается 0 / 0 — у такого деления нет результата.",
                        "при h = 0 тело не летит.");
                    return;
                }
                if (Negative(Q::MaxHeight, "v₀ = √(2g·h) / sin α")) return;
                break;
            case GivenPair::SpeedAngle:
                break;
        }
        const bool division = s_.failure && s_.failure->kind == FailureKind::DivByZero;
        Say(division ? "При вычислении получилось деление на ноль."
                     : "При вычислении получилось действие без результата (0 / 0, корень из "
                       "отрицательного числа, арксинус числа больше 1 или действие с "
                       "бесконечностью).",
            "с такими данными формулы не дают результата.");
    }

    bool SpeedZero(std::string_view zeroFormula, std::string_view divided,
                   std::string_view divisor) {
        if (KindOfGiven(Q::InitialSpeed) != ValueKind::Zero) return false;
        Say("При v₀ = 0 тело не летит: " + Str(zeroFormula) + " = 0 при любом угле, а в " +
                Str(divided) + " на " + Str(divisor) + " = 0 делить нельзя.",
            "при v₀ = 0 тело не летит.");
        return true;
    }

    bool AngleZero(std::string_view zero, std::string_view formula, std::string_view divisor) {
        if (KindOfGiven(Q::ThrowAngle) != ValueKind::Zero) return false;
        Say("При α = 0° тело брошено вдоль земли и не летит: " + Str(zero) +
                " = 0 при любой скорости, а в " + Str(formula) + " на " + Str(divisor) +
                " = 0 делить нельзя.",
            "при α = 0° тело не летит.");
        return true;
    }

    bool Negative(Q q, std::string_view formula) {
        if (KindOfGiven(q) != ValueKind::Negative) return false;
        Say(GivenText(q) + " < 0: в " + Str(formula) +
                " под корнем отрицательное число, а корня из него нет.",
            Str(Describe(q).name) + " не может быть отрицательной.");
        return true;
    }

    // v₀ = √(g·S / sin 2α) with a negative number under the root.
    bool RangeAgainstAngle() {
        if (KindOfGiven(Q::FlightRange) == ValueKind::Negative) {
            return Negative(Q::FlightRange, "v₀ = √(g·S / sin 2α)");
        }
        const std::optional<Extended> radians = s_.Find(W::A);
        if (!radians) return false;
        try {
            const ValueKind sine = KindOf(sin(Real(*radians) * 2).value());
            if (sine != ValueKind::Negative) return false;
        } catch (const Exception&) {
            return false;
        }
        const std::string angle = GivenText(Q::ThrowAngle);
        Say("При " + angle +
                " sin 2α < 0: по S = v₀²·sin 2α / g дальность вышла бы "
                "отрицательной при любой скорости, и " +
                GivenText(Q::FlightRange) +
                " не получить — под корнем в v₀ = √(g·S / sin 2α) отрицательное число.",
            "при " + angle + " такой дальности не бывает.");
        return true;
    }

    const WorkedSolution& s_;
    const SchoolNotation& n_;
    FaultExplanation why_;
};

std::string EmptyField(const WorkedSolution& s) {
    const int field = s.field;
    std::string text = "Решения нет: " + Str(Ordinal(field, "первое", "второе")) +
                       " поле пустое.\nНужны значения обеих известных величин: введите " +
                       Str(Ordinal(field, "в первое", "во второе")) + " поле";
    if (const std::optional<Q> q = s.lists[static_cast<std::size_t>(field - 1)]) {
        text += " значение величины «" + Str(Describe(*q).name) + "» (" + Str(Symbol(*q)) +
                (*q == Q::ThrowAngle ? Str(", в градусах") : ", " + Str(Unit(*q))) + ")";
    }
    text += " и нажмите «Вычислить».\n";
    return text + ProgramSays(s.message) + "\n";
}

std::string NoSelection(const WorkedSolution& s) {
    std::string where;
    if (!s.lists[0] && !s.lists[1]) {
        where = "ни в одном из списков не выбрана величина";
    } else {
        where = Str(s.lists[0] ? "во втором" : "в первом") + " списке не выбрана величина";
    }
    return "Решения нет: " + where +
           ".\nВыберите в каждом списке, какая величина известна: пока величина не выбрана, "
           "программа ничего не вычисляет и ничего не сообщает.\n";
}

std::string SameQuantity(const WorkedSolution& s) {
    return "Решения нет: в обоих списках выбрана одна и та же величина — " +
           Str(Describe(*s.lists[0]).name) +
           ".\nПо одной величине бросок не определить: нужны две разные известные величины.\n" +
           ProgramSays(s.message) + "\n";
}

std::string TimeAndHeight(const WorkedSolution& s, const SchoolNotation& n) {
    std::string text =
        "Решения нет: время полёта и максимальная высота связаны друг с другом. Тело "
        "поднимается половину времени полёта, t / 2, поэтому h = g·(t / 2)² / 2 = g·t² / 8.\n";
    // With a readable time: the height it gives.
    const std::size_t time = s.lists[0] == Q::FlightTime ? 0 : 1;
    Extended t = 0;
    if (TextToFloat(s.texts[time], t, s.settings) && KindOf(t) != ValueKind::Infinite &&
        KindOf(t) != ValueKind::NaN) {
        try {
            const Real h = Real(t) * Real(t) * s.gravity.g / 8;
            text += "При t = " + n.Given(t, Unit(Q::FlightTime)).Text() + " высота h = g·t² / 8 " +
                    n.Computed(h.value(), Unit(Q::MaxHeight)).Result() + ".\n";
        } catch (const Exception&) {
            // no example
        }
    }
    return text +
           "Обе величины говорят лишь о том, как высоко поднялось тело; скорость и угол броска "
           "по ним не найти. Нужна другая пара известных величин.\n" +
           ProgramSays(s.message) + "\n";
}

std::string NotANumber(const WorkedSolution& s) {
    const int field = s.field;
    const std::string& typed = s.texts[static_cast<std::size_t>(field - 1)];
    const TFormatSettings& settings = s.settings;
    std::string text = "Решения нет: " + Quoted(typed) + " " +
                       Str(Ordinal(field, "в первом", "во втором")) + " поле";
    if (const std::optional<Q> q = s.lists[static_cast<std::size_t>(field - 1)]) {
        text += " (" + Str(Describe(*q).name) + ")";
    }
    text += " — не число.\n";
    const char decimal = settings.DecimalSeparator;
    const char thousand = settings.ThousandSeparator;
    const std::string separator = decimal == ',' ? Str("десятичной запятой")
                                  : decimal == '.'
                                      ? Str("десятичной точкой")
                                      : "десятичным разделителем «" + std::string(1, decimal) + "»";
    if (decimal != '.' && typed.find('.') != std::string::npos) {
        text += "Точка здесь не разделяет дробную часть: пишите " + Example(settings, "1", "5") +
                ", а не 1.5.\n";
    } else if (thousand != decimal && typed.find(thousand) != std::string::npos) {
        text += thousand == ' '
                    ? Str("Пробелов в числе быть не должно, ни внутри, ни по краям.\n")
                    : "Знака «" + std::string(1, thousand) + "» в числе быть не должно.\n";
    }
    text += "Число пишется цифрами с " + separator + " (например, " + Example(settings, "12", "5") +
            "), знак минус можно поставить впереди, порядок — "
            "буквой E: " +
            Example(settings, "1", "5") + "E3 = 1500.\n";
    if (s.failure) text += ProgramSays(s.failure->message) + "\n";
    return text;
}

}  // namespace

std::string NoSolutionText(const WorkedSolution& solution, const SchoolNotation& notation) {
    switch (solution.kind) {
        case SolutionKind::EmptyField:
            return EmptyField(solution);
        case SolutionKind::NoSelection:
            return NoSelection(solution);
        case SolutionKind::SameQuantity:
            return SameQuantity(solution);
        case SolutionKind::TimeAndHeight:
            return TimeAndHeight(solution, notation);
        case SolutionKind::NotANumber:
            return NotANumber(solution);
        case SolutionKind::Computed:
        case SolutionKind::ArithmeticFault:
            break;
    }
    return "";
}

FaultExplanation ExplainFault(const WorkedSolution& solution, const SchoolNotation& notation) {
    return FaultWriter(solution, notation).Explain();
}

}  // namespace zenovar
