// SPDX-License-Identifier: MIT
#include "solver/failure_explanation.h"

#include <optional>
#include <string>
#include <string_view>

#include "numtext/exception.h"
#include "numtext/float_text.h"
#include "solver/formulas.h"
#include "solver/quantity_names.h"
#include "solver/solve.h"

namespace zenovar {

namespace {

using Q = Quantity;

// Copies a view into a std::string so it can be joined with `+` to literals and other views.
std::string Str(std::string_view text) { return std::string(text); }

// "первом"/"втором" and the like, for field or list 1 and 2.
std::string_view Ordinal(int which, std::string_view first, std::string_view second) {
    // Any value other than 1 selects `second`.
    return which == 1 ? first : second;
}

// A line from the notation of solver/formula_tree.h with its slots filled.
MathNode Say(std::string_view notation, const std::vector<SlotValue>& slots = {}) {
    // Parses the notation first, then replaces each [name] slot with the node of the same name
    // from `slots`.
    return Substitute(ParseLine(notation), slots);
}

// The slot of a result: "≈ 40,8 м" or "= 40,8 м".
SlotValue ResultSlot(std::string_view name, const ShownValue& value) {
    // "≈" when rounding changed the shown value, "=" when it did not. The relation is spaced on
    // both sides.
    MathNode relation = Node(MathNode::Kind::Operator, value.rounded ? "≈" : "=");
    relation.spaced = true;
    SlotValue slot;
    slot.name = Str(name);
    slot.node = Row({std::move(relation), value.Node()});
    return slot;
}

// "v_0 = [v0]": a quantity's symbol equal to its slot.
std::string Equals(Q q) {
    // The "[slot]" text is left for Say to fill from the writer's slot list, which holds each
    // given quantity under this same slot name.
    const ShownEntry& entry = Describe(ShownOf(q));
    return Str(entry.symbol) + " = [" + Str(entry.slot) + "]";
}

// A typed text as it can be quoted on one line: control bytes as \xNN, at most 40 bytes (cut
// between two characters) and "…". Words only: it is never read as notation.
std::string Quoted(std::string_view text) {
    // Counts raw bytes: the 40-byte limit applies before escaping. When the byte at the cut is a
    // UTF-8 continuation byte (10xxxxxx), the cut moves back to that character's first byte so no
    // letter is split. Example: a two-byte letter at bytes 39–40 makes the cut 39.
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
        // Control bytes and DEL are written as two upper-case hex digits, so a newline becomes
        // "\x0A" and the quote stays on one line.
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
    // Example: with ',' as separator, ("12", "5") gives "12,5".
    return Str(whole) + settings.DecimalSeparator + Str(fraction);
}

// "«угол броска» (α, в градусах)": a quantity as the explanations name it.
MathNode NamedQuantity(Q q) {
    // The throw angle gets the words "в градусах" instead of its unit; every other quantity shows
    // its Unit text.
    const std::string unit = q == Q::ThrowAngle ? Str("в градусах") : Str(Unit(q));
    return Row({Words("«" + Str(Describe(q).name) + "» ("),
                ParseFormula(Describe(ShownOf(q)).symbol), Words(", " + unit + ")")});
}

// A solution line holding only its content; the second member is left empty.
SolutionLine Plain(MathNode content) { return {std::move(content), {}}; }

// Explains an arithmetic fault of a computed solution. It keeps references to the solution and the
// notation, so both must outlive it. slots_ starts with the two given values and g; the checks may
// append "limit" or "sine" before calling Say. Explain is meant to be called once.
class FaultWriter {
public:
    // Reads given[0] and given[1], so the solution must hold two given quantities. Their slot
    // names come from the shown quantity's description, and the notation lines refer to them by
    // those names.
    FaultWriter(const WorkedSolution& solution, const SchoolNotation& notation)
        : s_(solution),
          n_(notation),
          table_(TableOf(PairOf(solution.given[0].quantity, solution.given[1].quantity))) {
        for (const GivenQuantity& given : s_.given) {
            slots_.push_back(n_.Given(given.value, Unit(given.quantity))
                                 .Slot(Describe(ShownOf(given.quantity)).slot));
        }
        slots_.push_back(n_.Gravity(s_.gravity.g.value()).Slot("g"));
    }

    FaultExplanation Explain() {
        Reason();
        return why_;
    }

private:
    // Returns given[1]'s value for any q that is not given[0]'s quantity, so callers ask only
    // about a quantity that was given.
    Extended Given(Q q) const {
        return s_.given[0].quantity == q ? s_.given[0].value : s_.given[1].value;
    }
    ValueKind KindOfGiven(Q q) const { return KindOf(Given(q)); }

    // Adds one explanation line and sets the answer. Each check calls it once and then returns, so
    // the answer belongs to the only line written.
    void Say(std::string_view line, std::string_view answer) {
        why_.lines.push_back(zenovar::Say(line, slots_));
        why_.answer = {zenovar::Say("Решения нет: " + Str(answer), slots_)};
    }

    // The first step's formula: "sin 2α = g·S / v_0^2".
    std::string FirstStep(Shown found) const {
        // Empty text when the pair's table has no step that finds `found`.
        const StepRow* step = StepFinding(table_, found);
        return step ? Str(Describe(found).symbol) + " = " + Str(step->formula) : Str("");
    }

    // The bound at the given speed, with as many digits as it takes to stand below the given
    // value; nullopt when it cannot be computed.
    std::optional<ShownValue> Bound(const SineBound& bound) const {
        // Starts at the notation's digit count and adds one digit at a time. It stops once the
        // bound, written with that many digits and read back, is strictly below the given value.
        // At 15 digits it stops whatever the result. Example: bound 40,86 and given 40,9: three
        // digits give 40,9, which is not below; four give 40,86. A text that cannot be read back
        // counts as not below.
        try {
            const Real value = bound.bound(Real(Given(Q::InitialSpeed)), s_.gravity.g);
            const Extended given = Given(bound.bounded);
            for (int digits = n_.digits();; ++digits) {
                const ShownValue shown = n_.Rounded(value.value(), Unit(bound.bounded), digits);
                Extended rounded = 0;
                const bool below = TextToFloat(SheetText(value.value(), digits, {'.', ','}),
                                               rounded, {'.', ','}) &&
                                   Real(rounded) < Real(given);
                if (below || digits >= kMaxSignificantDigits) return shown;
            }
        } catch (const Exception&) {
            return std::nullopt;
        }
    }

    // A sine beyond ±1, the step that computed it already written.
    bool SineBeyondOne() {
        // Only pairs whose table has a sine bound compute a sine that can pass ±1. The working
        // value is SI or SI2, depending on which sine the bound concerns.
        if (!table_.bound) return false;
        const SineBound& bound = *table_.bound;
        const Shown found = bound.sine;
        const std::optional<Extended> sine =
            s_.Find(found == Shown::SineOfAngle ? WorkingValue::SI : WorkingValue::SI2);
        if (!sine) return false;
        const ValueKind kind = KindOf(*sine);
        // Zero, infinite and NaN sines are not explained here; nor is any sine within −1..1.
        if (kind != ValueKind::Positive && kind != ValueKind::Negative) return false;
        if (!(Real(*sine) > Real(1)) && !(Real(*sine) < Real(-1))) return false;
        const std::optional<ShownValue> limit = Bound(bound);
        const std::string symbol = Str(Describe(found).symbol);
        // The bound is stated only for a positive sine from a positive speed, and only when it
        // could be computed. Every other case gets the general "no such angle", with the sine
        // shown by ShownSine so it does not look like ±1.
        if (kind == ValueKind::Positive && KindOfGiven(Q::InitialSpeed) == ValueKind::Positive &&
            limit) {
            slots_.push_back(ResultSlot("limit", *limit));
            const std::string bounded = "$" + Equals(Q::InitialSpeed) + "$ " + Str(bound.name) +
                                        " не больше $" + Str(bound.formula) + " [limit]$";
            Say("Синус не бывает больше 1. При " + bounded + " (" + Str(bound.where) +
                    "), а дано $" + Equals(bound.bounded) + "$.",
                "при " + bounded + ".");
        } else {
            slots_.push_back(ResultSlot("sine", ShownSine(*sine, n_)));
            Say("Синус лежит между −1 и 1, а здесь $" + symbol + " [sine]$: такого угла нет.",
                "такого угла нет.");
        }
        return true;
    }

    // The order of the checks decides the explanation. Overflow comes first, then non-finite given
    // values, then the checks for the given pair. If none of them returns, a general line is
    // chosen by the failure's kind.
    void Reason() {
        // 1,19·10^4932 is about the largest finite value of the extended format. An overflow is
        // explained this way whatever the data.
        if (s_.failure && s_.failure->kind == FailureKind::Overflow) {
            Say("Числа слишком велики: по формуле получается число больше $1,19·10^{4932}$, "
                "наибольшего, с которым ведётся расчёт.",
                "числа слишком велики для вычисления.");
            return;
        }
        // Only the first infinite or NaN given value is named.
        for (const GivenQuantity& given : s_.given) {
            const ValueKind kind = KindOf(given.value);
            if (kind != ValueKind::Infinite && kind != ValueKind::NaN) continue;
            Say("$" + Equals(given.quantity) + "$" +
                    (kind == ValueKind::NaN ? " — не число" : " — бесконечность") +
                    ": с ней формулы приводят к действию без результата (например, ∞ − ∞, "
                    "0·∞ или sin ∞).",
                "в данных не число.");
            return;
        }
        switch (table_.pair) {
            case GivenPair::SpeedTime:
            case GivenPair::SpeedRange:
                // A zero speed is checked before the sine, because with v₀ = 0 the first step
                // divides by zero before any sine exists.
                if (SpeedZero()) return;
                if (SineBeyondOne()) return;
                break;
            case GivenPair::SpeedHeight:
                if (SpeedZero()) return;
                if (Negative(Q::MaxHeight, Shown::SineOfAngle)) return;
                if (SineBeyondOne()) return;
                break;
            case GivenPair::TimeAngle:
            case GivenPair::HeightAngle:
                if (AngleZero()) return;
                if (Negative(Q::MaxHeight, Shown::InitialSpeed)) return;
                break;
            case GivenPair::RangeAngle:
                if (AngleZero()) return;
                if (RangeAgainstAngle()) return;
                break;
            case GivenPair::TimeRange:
                // Each given quantity is tested separately, so when both t and S are zero only the
                // time is named.
                if (KindOfGiven(Q::FlightTime) == ValueKind::Zero) {
                    Say("При $t = 0$ тело не летит, а в $" + FirstStep(Shown::HorizontalSpeed) +
                            "$ на $t = 0$ делить нельзя.",
                        "при $t = 0$ тело не летит.");
                    return;
                }
                if (KindOfGiven(Q::FlightRange) == ValueKind::Zero) {
                    Say("При $S = 0$ тело брошено вертикально вверх, $α = 90°$. Но угол находят из "
                        "$tg α = v_{0y} / v_x$, а при $S = 0$ и $v_x = S / t = 0$: на ноль делить "
                        "нельзя, тангенса 90° нет.",
                        "при $S = 0$ угол 90° через тангенс не найти.");
                    return;
                }
                break;
            case GivenPair::RangeHeight:
                if (KindOfGiven(Q::FlightRange) == ValueKind::Zero) {
                    Say("При $S = 0$ тело брошено вертикально вверх, $α = 90°$. Но угол находят из "
                        "$tg α = 4h / S$, а на $S = 0$ делить нельзя: тангенса 90° нет.",
                        "при $S = 0$ угол 90° через тангенс не найти.");
                    return;
                }
                if (KindOfGiven(Q::MaxHeight) == ValueKind::Zero) {
                    Say("При $h = 0$ тело не поднимается: $α = arctg(4h / S) = 0°$, и в $" +
                            FirstStep(Shown::InitialSpeed) +
                            "$ получается $0 / 0$ — у такого деления нет результата.",
                        "при $h = 0$ тело не летит.");
                    return;
                }
                if (Negative(Q::MaxHeight, Shown::InitialSpeed)) return;
                break;
            case GivenPair::SpeedAngle:
                break;
        }
        // Anything other than a division by zero falls back to the list of operations without a
        // result; this includes a missing failure.
        const bool division = s_.failure && s_.failure->kind == FailureKind::DivByZero;
        Say(division ? "При вычислении получилось деление на ноль."
                     : "При вычислении получилось действие без результата ($0 / 0$, корень из "
                       "отрицательного числа, арксинус числа больше 1 или действие с "
                       "бесконечностью).",
            "с такими данными формулы не дают результата.");
    }

    // The first step divides by the speed.
    bool SpeedZero() {
        // The step named is the one finding the table's bound sine, or the sine of the angle when
        // the table has no bound.
        if (KindOfGiven(Q::InitialSpeed) != ValueKind::Zero) return false;
        const Shown found =
            table_.bound ? table_.bound->sine : Shown::SineOfAngle;  // what the first step finds
        Say("При $v_0 = 0$ тело не летит: $" + Str(table_.law) + " = 0$ при любом угле, а в $" +
                FirstStep(found) + "$ на $" + Str(table_.divisor) + " = 0$ делить нельзя.",
            "при $v_0 = 0$ тело не летит.");
        return true;
    }

    // The first step divides by the sine of the angle.
    bool AngleZero() {
        if (KindOfGiven(Q::ThrowAngle) != ValueKind::Zero) return false;
        // The quantity given together with the angle; it is the one said to be zero at any speed.
        const Q other =
            s_.given[0].quantity == Q::ThrowAngle ? s_.given[1].quantity : s_.given[0].quantity;
        Say("При $α = 0°$ тело брошено вдоль земли и не летит: $" +
                Str(Describe(ShownOf(other)).symbol) + " = 0$ при любой скорости, а в $" +
                FirstStep(Shown::InitialSpeed) + "$ на $" + Str(table_.divisor) +
                " = 0$ делить нельзя.",
            "при $α = 0°$ тело не летит.");
        return true;
    }

    // A negative given quantity under the root of the step that finds `found`.
    bool Negative(Q q, Shown found) {
        // Only a strictly negative value counts. The answer names the quantity in words.
        if (KindOfGiven(q) != ValueKind::Negative) return false;
        Say("$" + Equals(q) + " < 0$: в $" + FirstStep(found) +
                "$ под корнем отрицательное число, а корня из него нет.",
            Str(Describe(q).name) + " не может быть отрицательной.");
        return true;
    }

    // v₀ = √(g·S / sin 2α) with a negative number under the root.
    bool RangeAgainstAngle() {
        // A negative range is the root's negative number directly. Otherwise the sign of sin 2α,
        // taken from the working angle A in radians, decides.
        if (KindOfGiven(Q::FlightRange) == ValueKind::Negative) {
            return Negative(Q::FlightRange, Shown::InitialSpeed);
        }
        const std::optional<Extended> radians = s_.Find(WorkingValue::A);
        if (!radians) return false;
        // If sin 2α cannot be computed, or is zero or positive, this check gives no explanation.
        try {
            const ValueKind sine = KindOf(sin(Real(*radians) * 2).value());
            if (sine != ValueKind::Negative) return false;
        } catch (const Exception&) {
            return false;
        }
        const std::string angle = Equals(Q::ThrowAngle);
        Say("При $" + angle + "$ $sin 2α < 0$: по $" + Str(table_.law) +
                "$ дальность вышла бы отрицательной при любой скорости, и $" +
                Equals(Q::FlightRange) + "$ не получить — под корнем в $" +
                FirstStep(Shown::InitialSpeed) + "$ отрицательное число.",
            "при $" + angle + "$ такой дальности не бывает.");
        return true;
    }

    const WorkedSolution& s_;
    const SchoolNotation& n_;
    const PairTable& table_;
    std::vector<SlotValue> slots_;
    FaultExplanation why_;
};

// ---- Computes that stop before computing ------------------------------------------------------

std::vector<SolutionLine> EmptyField(const WorkedSolution& s, Audience audience) {
    // field is 1-based, so list and text index field - 1. On the command line, and only when a
    // quantity is selected, the key is named as "key="; otherwise the field is named by its
    // ordinal.
    const int field = s.field;
    const std::optional<Q> q = s.lists[static_cast<std::size_t>(field - 1)];
    std::vector<SolutionLine> lines;
    if (audience == Audience::CommandLine && q) {
        const std::string name = Str(Key(*q)) + "=";
        lines.push_back(Plain(Words("Решения нет: значение " + name + " пустое.")));
        lines.push_back(
            Plain(Row({Words("Нужны значения обеих известных величин: напишите после " + name +
                             " значение величины "),
                       NamedQuantity(*q),
                       Words(", например " + name + Example(s.settings, "12", "5") + ".")})));
        return lines;
    }
    lines.push_back(
        Plain(Words("Решения нет: " + Str(Ordinal(field, "первое", "второе")) + " поле пустое.")));
    MathNode ask = Row({Words("Нужны значения обеих известных величин: введите " +
                              Str(Ordinal(field, "в первое", "во второе")) + " поле")});
    // With no quantity selected, the request names only the field.
    if (q) {
        ask.children.push_back(Words(" значение величины "));
        ask.children.push_back(NamedQuantity(*q));
    }
    ask.children.push_back(Words(" и нажмите «Вычислить»."));
    lines.push_back(Plain(std::move(ask)));
    return lines;
}

std::vector<SolutionLine> NoSelection(const WorkedSolution& s) {
    std::string where;
    // Reached with at least one list empty. If the first list holds a quantity, the second is the
    // empty one.
    if (!s.lists[0] && !s.lists[1]) {
        where = "ни в одном из списков не выбрана величина";
    } else {
        where = Str(s.lists[0] ? "во втором" : "в первом") + " списке не выбрана величина";
    }
    return {Plain(Words("Решения нет: " + where + ".")),
            Plain(Words("Выберите в каждом списке одну из пяти величин — ту, что известна; "
                        "текст, набранный в списке, величину не выбирает."))};
}

std::vector<SolutionLine> SameQuantity(const WorkedSolution& s) {
    // Dereferences lists[0], so both lists must hold a quantity.
    return {Plain(Words("Решения нет: в обоих списках выбрана одна и та же величина — " +
                        Str(Describe(*s.lists[0]).name) + ".")),
            Plain(Words("По одной величине бросок не определить: нужны две разные известные "
                        "величины."))};
}

std::vector<SolutionLine> TimeAndHeight(const WorkedSolution& s, const SchoolNotation& n) {
    std::vector<SolutionLine> lines = {
        Plain(Say("Решения нет: время полёта и максимальная высота связаны друг с другом. Тело "
                  "поднимается половину времени полёта, $t / 2$, поэтому "
                  "$h = g·(t / 2)^2 / 2 = g·t^2 / 8$."))};
    // The list holding FlightTime gives the time's field; the height is read from the other field.
    const std::size_t timeField = s.lists[0] == Q::FlightTime ? 0 : 1;
    // Re-reads a typed text with the solution's settings. An unreadable, infinite or NaN value
    // counts as not given, which leaves the agreement Unknown.
    const auto read = [&](std::size_t field) -> std::optional<Extended> {
        Extended value = 0;
        if (!TextToFloat(s.texts[field], value, s.settings)) return std::nullopt;
        const ValueKind kind = KindOf(value);
        if (kind == ValueKind::Infinite || kind == ValueKind::NaN) return std::nullopt;
        return value;
    };
    const std::optional<Extended> t = read(timeField);
    const std::optional<Extended> h = read(1 - timeField);
    // Whether the two agree: h is the g·t² / 8 of the time, to the program's 15 digits.
    enum class Agreement { Unknown, Agree, Contradict } agreement = Agreement::Unknown;
    if (t) {
        try {
            // As the program computes the height from the time (t, S): (t·t)·g·0,125.
            const Real fromTime = Real(*t) * Real(*t) * s.gravity.g * OneEighth;
            std::vector<SlotValue> slots = {n.Given(*t, Unit(Q::FlightTime)).Slot("t"),
                                            n.Gravity(s.gravity.g.value()).Slot("g"),
                                            ResultSlot("hT", n.Computed(fromTime.value(), "м"))};
            const std::string height = "$h = g·t^2 / 8 = [g] · [t]^2 / 8 [hT]$";
            if (!h) {
                lines.push_back(Plain(Say("При $t = [t]$ высота " + height + ".", slots)));
            } else if (FloatToStr(*h) == FloatToStr(fromTime.value())) {
                agreement = Agreement::Agree;
                slots.push_back(n.Given(*h, "м").Slot("h"));
                lines.push_back(Plain(Say("Данные согласованы: при $t = [t]$ высота " + height +
                                              ", как и дано, $h = [h]$.",
                                          slots)));
            } else {
                agreement = Agreement::Contradict;
                // The sign of h − g·t²/8 chooses "больше" or "меньше". The amount is shown as an
                // absolute value by negating a negative difference.
                const Real difference = Real(*h) - fromTime;
                const bool more = difference > Real(0);
                slots.push_back(n.Given(*h, "м").Slot("h"));
                slots.push_back(
                    n.Computed((more ? difference : Real(0) - difference).value(), "м").Slot("d"));
                lines.push_back(
                    Plain(Say("Данные противоречат друг другу: при $t = [t]$ высота " + height +
                                  ", а дано $h = [h]$, на $[d]$ " + (more ? "больше." : "меньше."),
                              slots)));
            }
        } catch (const Exception&) {
            // no height from this time
        }
    }
    const std::string one =
        " говорят лишь о том, как высоко поднялось тело: это одна величина, скорость и угол "
        "броска по ним не найти. Нужна другая пара известных величин.";
    // Whether or not the data agree, t and h fix only the height, so every branch ends by asking
    // for a different pair.
    switch (agreement) {
        case Agreement::Agree:
            lines.push_back(Plain(Say("Но $t$ и $h$" + one)));
            break;
        case Agreement::Contradict:
            lines.push_back(Plain(Say("Да и согласованные $t$ и $h$" + one)));
            break;
        case Agreement::Unknown:
            lines.push_back(Plain(Say("Обе величины" + one)));
            break;
    }
    return lines;
}

std::vector<SolutionLine> NotANumber(const WorkedSolution& s, Audience audience) {
    const int field = s.field;
    const std::string& typed = s.texts[static_cast<std::size_t>(field - 1)];
    const std::optional<Q> q = s.lists[static_cast<std::size_t>(field - 1)];
    const TFormatSettings& settings = s.settings;
    // Command-line wording needs a selected quantity, because the quantity's key names the place.
    const bool commandLine = audience == Audience::CommandLine && q;
    std::string where = commandLine ? "в " + Str(Key(*q)) + "="
                                    : Str(Ordinal(field, "в первом", "во втором")) + " поле";
    if (q) where += " (" + Str(Describe(*q).name) + ")";
    std::vector<SolutionLine> lines = {
        Plain(Words("Решения нет: " + Quoted(typed) + " " + where + " — не число."))};
    const char decimal = settings.DecimalSeparator;
    const char thousand = settings.ThousandSeparator;
    // At most one hint is given. A '.' under another decimal separator takes precedence over the
    // thousands separator. The thousands hint appears only when that separator differs from the
    // decimal one, and a space gets its own wording.
    if (decimal != '.' && typed.find('.') != std::string::npos) {
        lines.push_back(Plain(
            Words("Точка здесь не разделяет дробную часть: пишите " + Example(settings, "1", "5") +
                  ", а не 1.5" + (commandLine ? " (или укажите --decimal-separator=.)." : "."))));
    } else if (thousand != decimal && typed.find(thousand) != std::string::npos) {
        lines.push_back(Plain(Words(
            thousand == ' ' ? Str("Пробелов в числе быть не должно, ни внутри, ни по краям.")
                            : "Знака «" + std::string(1, thousand) + "» в числе быть не должно.")));
    }
    // ',' and '.' are named in words; any other separator is quoted as it is.
    const std::string separator = decimal == ',' ? Str("десятичной запятой")
                                  : decimal == '.'
                                      ? Str("десятичной точкой")
                                      : "десятичным разделителем «" + std::string(1, decimal) + "»";
    if (commandLine) {
        lines.push_back(Plain(Words("Число пишется цифрами с " + separator + " (например, " +
                                    Example(settings, "12", "5") +
                                    "), знак минус можно поставить впереди, порядок — "
                                    "буквой E: " +
                                    Example(settings, "1", "5") + "E3 = 1500.")));
    } else {
        const std::string one =
            decimal == ','   ? Str("одну десятичную запятую")
            : decimal == '.' ? Str("одну десятичную точку")
                             : "один десятичный разделитель «" + std::string(1, decimal) + "»";
        lines.push_back(Plain(Words("В поле набирают только цифры и " + one +
                                    " (точка и запятая при наборе становятся " +
                                    (decimal == ','   ? Str("запятой")
                                     : decimal == '.' ? Str("точкой")
                                                      : Str("им")) +
                                    "), например " + Example(settings, "12", "5") +
                                    "; вставленный текст должен быть таким же числом.")));
    }
    return lines;
}

}  // namespace

std::vector<SolutionLine> NoSolutionLines(const WorkedSolution& solution,
                                          const SchoolNotation& notation, Audience audience) {
    // Computed and ArithmeticFault give no lines here; a fault is explained by ExplainFault.
    switch (solution.kind) {
        case SolutionKind::EmptyField:
            return EmptyField(solution, audience);
        case SolutionKind::NoSelection:
            return NoSelection(solution);
        case SolutionKind::SameQuantity:
            return SameQuantity(solution);
        case SolutionKind::TimeAndHeight:
            return TimeAndHeight(solution, notation);
        case SolutionKind::NotANumber:
            return NotANumber(solution, audience);
        case SolutionKind::Computed:
        case SolutionKind::ArithmeticFault:
            break;
    }
    return {};
}

FaultExplanation ExplainFault(const WorkedSolution& solution, const SchoolNotation& notation) {
    return FaultWriter(solution, notation).Explain();
}

std::optional<MathNode> ProgramOutcome(const WorkedSolution& solution) {
    std::string what;
    switch (solution.kind) {
        case SolutionKind::EmptyField:
        case SolutionKind::SameQuantity:
        case SolutionKind::TimeAndHeight:
        case SolutionKind::NoSelection:
            // The four early stops show their message if the solution has one; otherwise nothing
            // is shown.
            what = solution.message.empty() ? Str("ничего не вычисляется и не показывается")
                                            : "сообщение «" + solution.message + "»";
            break;
        case SolutionKind::NotANumber:
            what = "окно ошибки чтения числа";
            break;
        case SolutionKind::ArithmeticFault:
            what = "окно ошибки вычисления";
            break;
        case SolutionKind::Computed:
            // A computed solution without a failure has no outcome line.
            if (!solution.failure) return std::nullopt;
            what = "результаты, затем окно ошибки вычисления";
            break;
    }
    return Words("Итог в программе: " + what + ".");
}

ShownValue ShownSine(Extended sine, const SchoolNotation& notation) {
    // Starts at the notation's digits. A sine beyond ±1 can round to a single non-zero digit
    // followed by zeros at exponent 0 and look like 1; digits are then added until it does not.
    // Example: 1,0004 gives "100" at 3 and "1000" at 4, then 1,0004 at 5. The loop stops at 15
    // digits. If the comparison throws, the first rounding is kept.
    int digits = notation.digits();
    ShownValue shown = notation.Rounded(sine, "", digits);
    try {
        const bool beyond = Real(sine) > Real(1) || Real(sine) < Real(-1);
        while (beyond && digits < kMaxSignificantDigits) {
            const SignificantNumber rounded = RoundSignificant(sine, digits);
            const bool one = rounded.exponent == 0 &&
                             rounded.digits.find_first_not_of('0', 1) == std::string::npos;
            if (!one) break;
            shown = notation.Rounded(sine, "", ++digits);
        }
    } catch (const Exception&) {
        // not a number: as it is
    }
    return shown;
}

}  // namespace zenovar
