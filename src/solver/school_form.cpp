// SPDX-License-Identifier: MIT
#include "solver/school_form.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "numtext/exception.h"
#include "solver/failure_explanation.h"
#include "solver/float_environment.h"
#include "solver/formulas.h"
#include "solver/quantity_names.h"

namespace zenovar {

namespace {

using Q = Quantity;
using W = WorkingValue;
using K = MathNode::Kind;

// This relies on the Quantity values being 0..4 in list order, so the result indexes the
// five-element arrays below.
constexpr std::size_t Index(Q quantity) { return static_cast<std::size_t>(quantity); }

// The working value that holds each quantity.
constexpr W WorkingOf(Q quantity) {
    // The entries must stay in Quantity's list order, since the quantity's value picks the entry.
    constexpr W kWorking[kQuantityCount] = {W::V0, W::A0, W::T, W::S, W::H};
    return kWorking[Index(quantity)];
}

std::string Str(std::string_view text) { return std::string(text); }

MathNode Relation(std::string_view sign) {
    // The node is an operator node with `spaced` set. It is used for every relation sign: =, ≈, <,
    // ≤, ≥.
    MathNode node = Node(K::Operator, Str(sign));
    node.spaced = true;
    return node;
}

// "≈ 35,3 м" or "= 4,9 м".
std::vector<MathNode> Result(const ShownValue& value) {
    // A value that was rounded for display reads "≈"; an exact one reads "=".
    return {Relation(value.rounded ? "≈" : "="), value.Node()};
}

MathNode Line(std::string_view notation, const std::vector<SlotValue>& slots = {}) {
    return Substitute(ParseLine(notation), slots);
}

// The speed in км/с: the program's digits with the point three places to the left.
std::string KilometresPerSecond(Extended speed, int digits, const TFormatSettings& settings,
                                bool& rounded) {
    // The speed is rounded once in m/s, then the decimal exponent drops by 3 to divide by 1000
    // with no second rounding. For example, 7910 at three digits becomes 7,91. Only finite numbers
    // are shifted; zero, infinities and NaN keep their form.
    SignificantNumber number = RoundSignificant(speed, digits);
    rounded = number.rounded;
    if (number.kind == SignificantNumber::Kind::Finite) number.exponent -= 3;
    return PeopleText(number, settings, digits);
}

// The band of a rounded speed, so the comparison written reads true: 0 below v₁, 1 from v₁ to
// v₂, 2 from v₂ to v₃, 3 from v₃ on.
int BandOf(const SignificantNumber& speed) {
    // Zero and negatives fall in band 0. NaN gives -1, which matches no fate's band. A first digit
    // at 10⁶ or above, or an infinity, is band 3. Anything under 1000 is band 0.
    if (speed.kind == SignificantNumber::Kind::Zero) return 0;
    if (speed.kind == SignificantNumber::Kind::NaN) return -1;
    if (speed.negative) return 0;
    if (speed.kind == SignificantNumber::Kind::Infinite || speed.exponent >= 6) return 3;
    if (speed.exponent < 3) return 0;
    // Below v₃ < 10⁵ every band is decided by the integer part.
    long whole = 0;
    // The integer part is built from exponent + 1 digits, padding with zeros where the digit
    // string is shorter. For digits "112" at exponent 4 this gives 11200, which is band 2.
    for (int i = 0; i <= speed.exponent; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        whole = whole * 10 + (at < speed.digits.size() ? speed.digits[at] - '0' : 0);
    }
    if (whole < 7910) return 0;
    if (whole < 11200) return 1;
    if (whole < 16650) return 2;
    return 3;
}

// The fate's underlying value serves as its band. VerdictLine's digit search works only while
// FallsBack..LeavesSolarSystem are 0..3 in this order.
int BandOf(Fate fate) { return static_cast<int>(fate); }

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
    // This is reached only for a value outside the four fates.
    return "";
}

std::string Capitalized(std::string_view sentence) {
    // Every sentence starts with "т" (U+0442): its capital is "Т" (U+0422).
    std::string text(sentence);
    // rfind at position 0 is a starts-with test. The two UTF-8 bytes of "т" are replaced by those
    // of "Т"; a sentence that does not start with "т" is returned as it is.
    if (text.rfind("т", 0) == 0) text.replace(0, std::string_view("т").size(), "Т");
    return text;
}

// What the verdict's comparison means for a body thrown from the ground, by its band.
std::string_view VerdictPhysics(Fate fate) {
    switch (fate) {
        case Fate::FallsBack:
            // Falling back needs no remark: this gives the empty string, and Write adds the remark
            // only for the other fates.
            break;
        case Fate::EarthSatellite:
            return "Замечание: вывод сравнивает только скорость. Для тела, брошенного с "
                   "поверхности "
                   "Земли (без сопротивления воздуха), при $v_1 ≤ v_0 < v_2$ спутником становится "
                   "лишь тело, запущенное горизонтально: при любом угле над горизонтом его орбита "
                   "проходит через точку броска, и тело возвращается на Землю.";
        case Fate::SunSatellite:
            return "Замечание: вывод сравнивает только скорость. Тело, брошенное с поверхности "
                   "Земли (без сопротивления воздуха) со скоростью $v_0 ≥ v_2$, покидает Землю при "
                   "любом угле над горизонтом, а при $v_0 < v_3$ остаётся спутником Солнца.";
        case Fate::LeavesSolarSystem:
            return "Замечание: вывод сравнивает только скорость. Тело, брошенное с поверхности "
                   "Земли (без сопротивления воздуха) со скоростью $v_0 ≥ v_2$, покидает Землю при "
                   "любом угле над горизонтом; но $v_3$ — скорость запуска по направлению движения "
                   "Земли по орбите, в другую сторону нужна скорость больше.";
    }
    return "";
}

// Writes one worked solution as sections of lines for the Computed and ArithmeticFault kinds.
// Write fills `out_` in the order of the sections; the Value cache and the flags below are filled
// in the constructor.
class Writer {
public:
    Writer(const WorkedSolution& solution, const SchoolOptions& options)
        : s_(solution),
          n_(solution.settings, options.digits),
          pair_(PairOf(solution.given[0].quantity, solution.given[1].quantity)),
          table_(TableOf(pair_)) {
        // The order matters. Value caches its first answer, so `zeros_` and the components must be
        // set before Angles asks for any value. The slots come last because they read every shown
        // value, and `twoAngles_` must already be set.
        zeros_ = ZerosShown(solution);
        Components();
        Angles();
        slots_ = Slots();
    }

    // Add writes to the last section opened, so Given has to run first to open "Дано:". Remarks
    // and Steps land under "Решение:". On a fault, the explanation replaces the notes, verdict and
    // answer. FlatGround must run before Answer because it sets `formal_`.
    SchoolSolution Write() {
        Given();
        Sought();
        Section("Решение:");
        Remarks();
        Steps();
        if (s_.kind == SolutionKind::ArithmeticFault) {
            FaultExplanation why = ExplainFault(s_, n_);
            for (MathNode& line : why.lines) Add(std::move(line));
            Section("Ответ:");
            for (MathNode& line : why.answer) Add(std::move(line));
        } else {
            ZeroNote();
            FlatGround();
            VerdictLine();
            if (s_.fate && *s_.fate != Fate::FallsBack) Add(Line(VerdictPhysics(*s_.fate)));
            Answer();
        }
        // The program's own outcome, when there is one, goes at the end of the last section.
        if (std::optional<MathNode> outcome = ProgramOutcome(s_)) Add(std::move(*outcome));
        return std::move(out_);
    }

private:
    // ---- Writing --------------------------------------------------------------------------------

    void Section(std::string heading) { out_.sections.push_back({std::move(heading), {}}); }

    void Add(MathNode content, std::vector<ShownItem> values = {}) {
        // back() requires at least one section to exist.
        out_.sections.back().lines.push_back({std::move(content), std::move(values)});
    }

    // ---- Values ---------------------------------------------------------------------------------

    bool IsGiven(Q q) const { return s_.given[0].quantity == q || s_.given[1].quantity == q; }

    Extended GivenValue(Q q) const {
        // This assumes `q` is given; for any other quantity it returns the second given value.
        // Callers check IsGiven first.
        return s_.given[0].quantity == q ? s_.given[0].value : s_.given[1].value;
    }

    std::optional<Extended> Second(W name) const {
        // Takes the first traced value of the second angle's steps that has this name.
        for (const TracedValue& value : s_.secondSteps) {
            if (value.name == name) return value.value;
        }
        return std::nullopt;
    }

    // A quantity as shown: given, computed and rounded, or a zero the solution shows.
    std::optional<ShownValue> QuantityValue(Q q) const {
        // The precedence is given, then zero, then computed. A zero the solution shows is written
        // as an exact given 0, even where the computed value is a very small number.
        if (IsGiven(q)) return n_.Given(GivenValue(q), Unit(q));
        if (zeros_[Index(q)]) return n_.Given(0, Unit(q));
        const std::optional<Extended> value = s_.Find(WorkingOf(q));
        if (!value) return std::nullopt;
        return n_.Computed(*value, Unit(q));
    }

    // A shown value, rounded once.
    const std::optional<ShownValue>& Value(Shown shown) const {
        const std::size_t at = static_cast<std::size_t>(shown);
        // The flag records that the value was computed, so a nullopt is cached too. The arrays are
        // mutable so const methods can fill them.
        if (!rounded_[at]) {
            values_[at] = Rounded(shown);
            rounded_[at] = true;
        }
        return values_[at];
    }

    std::optional<ShownValue> Rounded(Shown shown) const {
        const std::string_view unit = Describe(shown).unit;
        const auto computed = [&](std::optional<Extended> value) -> std::optional<ShownValue> {
            if (!value) return std::nullopt;
            return n_.Computed(*value, unit);
        };
        switch (shown) {
            case Shown::SineOfAngle:
            case Shown::SineOfTwiceAngle: {
                const std::optional<Extended> sine =
                    s_.Find(shown == Shown::SineOfAngle ? W::SI : W::SI2);
                // When the trace has no such sine, nothing is shown.
                if (!sine) return std::nullopt;
                return ShownSine(*sine, n_);
            }
            case Shown::HorizontalSpeed:
                return computed(horizontal_);
            case Shown::VerticalSpeed:
                return computed(vertical_);
            case Shown::SecondAngle:
                return computed(s_.secondAngle);
            case Shown::SecondTime:
                return computed(Second(W::T));
            case Shown::SecondHeight:
                return computed(Second(W::H));
            default:
                // Every other Shown must map to a quantity, because the optional is dereferenced
                // unchecked.
                return QuantityValue(*QuantityOf(shown));
        }
    }

    // vₓ = S / t and v₀y = (g·t) / 2 from the given range and time.
    void Components() {
        // The components exist only for a given range and time.
        if (pair_ != GivenPair::TimeRange) return;
        const Real S = GivenValue(Q::FlightRange);
        const Real t = GivenValue(Q::FlightTime);
        try {
            horizontal_ = (S / t).value();
            // On a fault the components stay nullopt. Steps then stops at the first row that shows
            // them.
            vertical_ = (s_.gravity.g * t / 2).value();
        } catch (const Exception&) {
            // The compute faults on these too: the steps stop before them.
        }
    }

    // The two angles of a range: two, or one where sin 2α = 1 or they are alike at the digits.
    void Angles() {
        // The two-angle check applies only to a speed and range that were computed.
        if (pair_ != GivenPair::SpeedRange || s_.kind != SolutionKind::Computed) return;
        if (!s_.secondAngle) {
            const std::optional<Extended> sine = s_.Find(W::SI2);
            // Without a second angle, the single angle is explained as the maximum range only when
            // the stored sine of 2α is exactly 1, bit for bit.
            sineIsOne_ = sine && SameBits(*sine, 1);
            return;
        }
        const std::optional<ShownValue> first = Value(Shown::FirstAngle);
        const std::optional<ShownValue> second = Value(Shown::SecondAngle);
        // The rounded texts are compared, not the values. If both angles round to the same digits,
        // they are shown as one angle with a note, and `twoAngles_` stays false.
        alike_ = first && second && first->number == second->number;
        twoAngles_ = !alike_;
    }

    std::vector<SlotValue> Slots() const {
        std::vector<SlotValue> slots;
        // Every Shown that has a value becomes a slot named by its catalogue entry, plus "g" and
        // "2a". Every Line written later substitutes from this one list.
        for (std::size_t i = 0; i < kShownCount; ++i) {
            const Shown shown = static_cast<Shown>(i);
            if (const std::optional<ShownValue> value = Value(shown))
                slots.push_back(value->Slot(Describe(shown).slot));
        }
        slots.push_back(n_.Gravity(s_.gravity.g.value()).Slot("g"));
        slots.push_back(TwiceTheAngle());
        return slots;
    }

    // The given angle doubled, written out ("60°": doubling is exact), or "2 · 30,5°".
    SlotValue TwiceTheAngle() const {
        if (IsGiven(Q::ThrowAngle)) {
            try {
                // Doubling is exact in binary, so the doubled angle is shown as a given value. An
                // overflow throws and leaves the product form below.
                const Real twice = Real(GivenValue(Q::ThrowAngle)) * 2;
                return n_.Given(twice.value(), Unit(Q::ThrowAngle)).Slot("2a");
            } catch (const Exception&) {
                // written as a product below
            }
        }
        SlotValue slot;
        slot.name = "2a";
        const std::optional<ShownValue> angle = QuantityValue(Q::ThrowAngle);
        MathNode times = Node(K::Operator, "·");
        times.spaced = true;
        slot.node = Row(
            {Node(K::Number, "2"), std::move(times), angle ? angle->Node() : Node(K::Symbol, "α")});
        slot.signedOrPower = true;
        return slot;
    }

    // The notation of one of two angles' values: "α_#" is α₁ with two angles, α with one.
    std::string Indexed(std::string_view notation) const {
        std::string text(notation);
        // Each "_#" becomes "_1" with two angles and is removed otherwise. The replacement holds
        // no "_#", so the search from the start ends.
        for (std::size_t at; (at = text.find("_#")) != std::string::npos;) {
            text.replace(at, 2, twoAngles_ ? "_1" : "");
        }
        return text;
    }

    MathNode Symbol(Shown shown) const { return ParseFormula(Indexed(Describe(shown).symbol)); }

    // ---- Дано, Найти, remarks -------------------------------------------------------------------

    void Given() {
        Section("Дано:");
        for (const GivenQuantity& given : s_.given) {
            const Q q = given.quantity;
            const ShownValue value = n_.Given(given.value, Unit(q));
            std::vector<MathNode> line = {Symbol(ShownOf(q)), Relation("=")};
            // When the given came with a unit of its own, its number with that unit comes first,
            // and then the value in the program's unit.
            if (!given.givenUnit.empty()) {
                line.push_back(QuantityNode(given.givenNumber, given.givenUnit));
                line.push_back(Relation("="));
            }
            line.push_back(value.Node());
            Add(Row(std::move(line)), {{ShownOf(q), value, true}});
        }
        // The g line has no shown item attached.
        Add(Row({ParseFormula("g"), Relation("="), n_.Gravity(s_.gravity.g.value()).Node()}));
    }

    void Sought() {
        Section("Найти:");
        MathNode line = Row();
        for (int position = 0; position < kQuantityCount; ++position) {
            const Q q = static_cast<Q>(position);
            if (IsGiven(q)) continue;
            // The quantities that are not given are listed in list order, with ", " between them.
            if (!line.children.empty()) line.children.push_back(Words(", "));
            line.children.push_back(Symbol(ShownOf(q)));
        }
        Add(std::move(line));
    }

    void Remarks() {
        for (const GivenQuantity& given : s_.given) {
            const Q q = given.quantity;
            const ValueKind kind = KindOf(given.value);
            std::string why;
            // NaN and infinity are tested first. An ordered comparison with a NaN would throw
            // EInvalidOp at the `> 90` test.
            if (kind == ValueKind::NaN) {
                why = " — не число";
            } else if (kind == ValueKind::Infinite) {
                why = " — бесконечность, а не число";
            } else if (q == Q::ThrowAngle &&
                       (kind == ValueKind::Negative || Real(given.value) > Real(90))) {
                why = " — вне промежутка $0°…90°$";
            } else if (kind == ValueKind::Negative) {
                why = " < 0";
            }
            if (why.empty()) continue;
            const ShownEntry& entry = Describe(ShownOf(q));
            // For "< 0" the remark goes inside the formula, as "$t = [t] < 0$"; the other reasons
            // follow the closing "$".
            Add(Line("Замечание: " + Str(Describe(q).name) + " $" + Str(entry.symbol) + " = [" +
                         Str(entry.slot) + "]" + (why == " < 0" ? why + "$" : "$" + why) +
                         ": у таких данных нет физического смысла, ниже — лишь то, что дают "
                         "формулы.",
                     slots_));
        }
        // A range given at an odd number of quarter turns: the throw is vertical.
        if (pair_ == GivenPair::RangeAngle && s_.kind == SolutionKind::Computed) {
            const std::optional<long long> degrees = WholeDegrees(GivenValue(Q::ThrowAngle));
            // The check catches odd quarter turns: 90 and 270 match, and so does -90 (-90 % 180 is
            // -90), while 180 and 0 do not.
            if (degrees && *degrees % 90 == 0 && *degrees % 180 != 0) {
                Add(
                    Line("Замечание: при $α = [a]$ бросок вертикальный, и $S = 0$ при любой "
                         "скорости: $S = [S]$ при таком угле не получить. Значения ниже дают "
                         "формулы лишь потому, что π при вычислении округлено.",
                         slots_));
            }
        }
    }

    // ---- The steps ------------------------------------------------------------------------------

    void Steps() {
        for (const StepRow& row : table_.rows) {
            const bool twoOnly =
                row.kind == StepRow::Kind::TwoAngles || row.kind == StepRow::Kind::TwoAnglesLine;
            // Rows for two angles are written only when two angles are shown.
            if (twoOnly && !twoAngles_) continue;
            if (row.kind == StepRow::Kind::Line || row.kind == StepRow::Kind::TwoAnglesLine) {
                Add(Line(row.formula, slots_));
                continue;
            }
            const std::optional<ShownValue> value = Value(row.found);
            // This returns, not continues: no row after the first missing value is written.
            if (!value) return;  // the compute stopped before it
            MathNode line =
                Row({Symbol(row.found), Relation("="), ParseFormula(Indexed(row.formula)),
                     Relation("="), Substitute(ParseFormula(row.substitution), slots_)});
            for (MathNode& node : Result(*value)) line.children.push_back(std::move(node));
            Add(std::move(line), {{row.found, *value, false}});
            // The note on a single angle follows the first time row.
            if (row.found == Shown::FirstTime && (alike_ || sineIsOne_)) OneAngle();
        }
    }

    // Why one angle of a range is given where there are two for any smaller range.
    void OneAngle() {
        if (sineIsOne_) {
            Add(
                Line("Здесь $sin 2α = 1$: это наибольшая дальность при такой скорости, и угол "
                     "один, $α = 45°$."));
            return;
        }
        MathNode line = Row({ParseFormula("α_2 = 90° − α"), Relation("="),
                             Substitute(ParseFormula("90° − [a]"), slots_)});
        // This is reached only when `alike_` is set, and `alike_` requires a shown second angle.
        // The sin 2α = 1 case returned above.
        const ShownValue second = *Value(Shown::SecondAngle);
        for (MathNode& node : Result(second)) line.children.push_back(std::move(node));
        line.children.push_back(
            Words(": с показанной точностью оба угла совпадают — это угол "
                  "наибольшей дальности, 45°."));
        Add(std::move(line), {{Shown::SecondAngle, second, false}});
    }

    // ---- Zeros, the flat ground, the verdict ----------------------------------------------------

    void ZeroNote() {
        std::string zeros;
        bool halfTurns = false;
        int count = 0;
        for (int position = 0; position < kQuantityCount; ++position) {
            const Q q = static_cast<Q>(position);
            if (!zeros_[Index(q)]) continue;
            if (!zeros.empty()) zeros += ", ";
            zeros += Str(Describe(ShownOf(q)).symbol) + " = 0";
            // Only a zero range means sin 2α = 0 alone, a vertical throw. Any other zero means the
            // angle is a half turn, where sin α = 0 too.
            halfTurns = halfTurns || q != Q::FlightRange;
            ++count;
        }
        if (zeros.empty()) return;
        // The count picks the singular or plural wording.
        const std::string fields = count > 1 ? "в полях результатов вместо 0 — очень малые числа"
                                             : "в поле результата вместо 0 — очень малое число";
        Add(Line("При $α = [a]$ " +
                     Str(halfTurns ? "$sin α = 0$ и $sin 2α = 0$, поэтому $" + zeros + "$"
                                   : "$sin 2α = 0$, поэтому $" + zeros + "$: бросок вертикальный") +
                     " (" + fields + ", потому что π при вычислении округлено).",
                 slots_));
    }

    // The ranges and heights shown beyond the flat ground's limit.
    std::vector<ShownItem> BeyondFlatGround() const {
        std::vector<ShownItem> beyond;
        const auto check = [&](Shown shown, std::optional<Extended> value) {
            // Missing, NaN and zero values are skipped, so the comparison below never meets a NaN.
            if (!value || KindOf(*value) == ValueKind::NaN || KindOf(*value) == ValueKind::Zero)
                return;
            const Real size = Real(*value) < Real(0) ? Real(0) - Real(*value) : Real(*value);
            if (size > Real(kFlatGroundLimit)) {
                const std::optional<Quantity> q = QuantityOf(shown);
                beyond.push_back({shown, *Value(shown), q && IsGiven(*q)});
            }
        };
        for (const Q q : {Q::FlightRange, Q::MaxHeight}) {
            if (zeros_[Index(q)]) continue;
            // With two angles, each height is checked on its own, the first here and the second
            // below.
            const Shown shown = twoAngles_ && q == Q::MaxHeight ? Shown::FirstHeight : ShownOf(q);
            check(shown, IsGiven(q) ? std::optional(GivenValue(q)) : s_.Find(WorkingOf(q)));
        }
        if (twoAngles_) check(Shown::SecondHeight, Second(W::H));
        return beyond;
    }

    void FlatGround() {
        const std::vector<ShownItem> beyond = BeyondFlatGround();
        if (beyond.empty()) return;
        formal_ = true;
        MathNode line = Row({Words("Замечание: ")});
        for (std::size_t i = 0; i < beyond.size(); ++i) {
            // Items are joined with ", ", and " и " goes before the last one.
            if (i > 0) line.children.push_back(Words(i + 1 == beyond.size() ? " и " : ", "));
            MathNode part = Row({Symbol(beyond[i].shown)});
            for (MathNode& node : Result(beyond[i].value)) part.children.push_back(std::move(node));
            line.children.push_back(std::move(part));
        }
        line.children.push_back(Words(
            " больше 64\u00A0км, 1\u00A0% радиуса Земли (6371\u00A0км): на таких расстояниях Земля "
            "уже не плоская и g "
            "не постоянно, поэтому формулы броска над плоской Землёй этот полёт не описывают, а "
            "найденные значения — лишь формальный результат этих формул."));
        Add(std::move(line), beyond);
    }

    std::string CosmicSpeed(Extended speed) const {
        bool rounded = false;
        // The cosmic speeds are always written at the most digits; whether they were rounded is
        // not shown.
        return KilometresPerSecond(speed, kMaxSignificantDigits, s_.settings, rounded);
    }

    void VerdictLine() {
        const Extended speed = s_.values[Index(Q::InitialSpeed)];
        // Without a fate, the speed is a NaN and no comparison is written.
        if (!s_.fate) {
            Add(Row({ParseFormula("v_0"), Relation("="), NumberNode(n_.Given(speed, "").number),
                     Words(" — не число, сравнить его с космическими скоростями нельзя.")}));
            return;
        }
        // As many digits as it takes for the rounded speed to fall in the band of its fate.
        const int base = IsGiven(Q::InitialSpeed) ? kMaxSignificantDigits : n_.digits();
        int digits = base;
        while (digits < kMaxSignificantDigits &&
               BandOf(RoundSignificant(speed, digits)) != BandOf(*s_.fate)) {
            ++digits;
        }
        std::vector<MathNode> v0 = {ParseFormula("v_0")};
        // A body that falls back is compared in м/с; every other fate is written in км/с.
        if (*s_.fate == Fate::FallsBack) {
            for (MathNode& node : Result(n_.Rounded(speed, "м/с", digits)))
                v0.push_back(std::move(node));
        } else {
            bool rounded = false;
            const std::string km = KilometresPerSecond(speed, digits, s_.settings, rounded);
            v0.push_back(Relation(rounded ? "≈" : "="));
            v0.push_back(QuantityNode(km, "км/с"));
        }
        const auto cosmic = [&](std::string_view symbol, Extended value) {
            return std::vector<MathNode>{ParseFormula(symbol), Relation("="),
                                         QuantityNode(CosmicSpeed(value), "км/с")};
        };
        std::vector<std::vector<MathNode>> parts;
        // Each fate writes its chain so that it reads true: v₀ < v₁, v₁ ≤ v₀ < v₂, v₂ ≤ v₀ < v₃,
        // or v₀ ≥ v₃.
        switch (*s_.fate) {
            case Fate::FallsBack:
                parts = {v0, {Relation("<")}, cosmic("v_1", kOrbitEarthSpeed)};
                break;
            case Fate::EarthSatellite:
                parts = {cosmic("v_1", kOrbitEarthSpeed),
                         {Relation("≤")},
                         v0,
                         {Relation("<")},
                         cosmic("v_2", kEscapeEarthSpeed)};
                break;
            case Fate::SunSatellite:
                parts = {cosmic("v_2", kEscapeEarthSpeed),
                         {Relation("≤")},
                         v0,
                         {Relation("<")},
                         cosmic("v_3", kEscapeSunSpeed)};
                break;
            case Fate::LeavesSolarSystem:
                parts = {v0, {Relation("≥")}, cosmic("v_3", kEscapeSunSpeed)};
                break;
        }
        MathNode line = Row();
        for (std::vector<MathNode>& part : parts) {
            for (MathNode& node : part) line.children.push_back(std::move(node));
        }
        line.children.push_back(Words(" — " + Str(FateSentence(*s_.fate)) + "."));
        Add(std::move(line));
    }

    // ---- Ответ ----------------------------------------------------------------------------------

    void AnswerOf(std::vector<Shown> shown, std::string_view lead) {
        MathNode line = Row();
        if (!lead.empty()) line.children.push_back(Words(lead));
        std::vector<ShownItem> items;
        // Missing values are skipped. A line is still added, even when every value is missing.
        for (const Shown value : shown) {
            const std::optional<ShownValue> v = Value(value);
            if (!v) continue;
            if (!items.empty()) line.children.push_back(Words(", "));
            line.children.push_back(Symbol(value));
            for (MathNode& node : Result(*v)) line.children.push_back(std::move(node));
            items.push_back({value, *v, false});
        }
        // The marker is set by FlatGround, which runs before Answer.
        if (formal_) line.children.push_back(Words(" (формально)"));
        Add(std::move(line), std::move(items));
    }

    void Answer() {
        Section("Ответ:");
        if (twoAngles_) {
            AnswerOf({Shown::FirstAngle, Shown::FirstTime, Shown::FirstHeight}, "");
            // The second set of values is written on its own line, led by "или".
            AnswerOf({Shown::SecondAngle, Shown::SecondTime, Shown::SecondHeight}, "или ");
        } else {
            for (int position = 0; position < kQuantityCount; ++position) {
                const Q q = static_cast<Q>(position);
                if (IsGiven(q)) continue;
                AnswerOf({ShownOf(q)}, "");
                if (q == Q::ThrowAngle && alike_) {
                    // AnswerOf always adds a line, so back() is the angle's line just written.
                    out_.sections.back().lines.back().content.children.push_back(
                        Line(" (оба угла этой дальности, $α_1$ и $α_2 = 90° − α_1$, с показанной "
                             "точностью равны $[a]$)",
                             slots_));
                }
            }
        }
        // No fate means no verdict answer.
        if (s_.fate) Add(FateAnswer(*s_.fate));
    }

    // The verdict, and when it holds for a body thrown from the ground.
    MathNode FateAnswer(Fate fate) const {
        const std::string sentence = Capitalized(FateSentence(fate));
        switch (fate) {
            case Fate::FallsBack:
            case Fate::SunSatellite:
                break;
            case Fate::EarthSatellite: {
                const std::optional<ShownValue> angle = QuantityValue(Q::ThrowAngle);
                const Extended value = IsGiven(Q::ThrowAngle) ? GivenValue(Q::ThrowAngle)
                                                              : s_.values[Index(Q::ThrowAngle)];
                bool aboveHorizon = false;
                try {
                    // The NaN is excluded by the Positive test before the comparison with 180. An
                    // angle shown as "0" counts as horizontal.
                    aboveHorizon = KindOf(value) == ValueKind::Positive &&
                                   Real(value) < Real(180) && angle && angle->number != "0";
                } catch (const Exception&) {
                }
                // A horizontal or unusable angle keeps the plain sentence.
                if (!aboveHorizon) break;
                return Line(
                    "По скорости тело стало бы спутником Земли, но лишь при горизонтальном "
                    "запуске: брошенное под углом $α " +
                        Str(angle->rounded ? "≈" : "=") +
                        " [a]$ к горизонту, оно вернётся на Землю.",
                    slots_);
            }
            case Fate::LeavesSolarSystem:
                return Words(sentence +
                             ", если его запустить по направлению движения Земли по "
                             "орбите.");
        }
        return Words(sentence + ".");
    }

    // This is a reference: the solution must outlive the Writer, as it does in
    // WriteSchoolSolution.
    const WorkedSolution& s_;
    SchoolNotation n_;
    GivenPair pair_;
    const PairTable& table_;
    // Indexed by Quantity; true where the solution shows that quantity as 0.
    std::array<bool, kQuantityCount> zeros_{};
    std::optional<Extended> horizontal_, vertical_;
    bool twoAngles_ = false;  // a range with two angles, shown as α₁ and α₂
    bool alike_ = false;      // two angles, alike at the digits shown: shown as one
    bool sineIsOne_ = false;  // sin 2α = 1: one angle
    bool formal_ = false;     // beyond the flat ground
    std::vector<SlotValue> slots_;
    // Filled on first use by Value; see `rounded_`.
    mutable std::array<std::optional<ShownValue>, kShownCount> values_;
    mutable std::array<bool, kShownCount> rounded_{};
    SchoolSolution out_;
};

}  // namespace

SchoolSolution WriteSchoolSolution(const WorkedSolution& solution, const SchoolOptions& options) {
    // The environment holds only for this call.
    FloatEnvironment environment;  // for the doubled angle and the bounds of impossible data
    switch (solution.kind) {
        case SolutionKind::Computed:
        case SolutionKind::ArithmeticFault:
            return Writer(solution, options).Write();
        default:
            break;
    }
    const SchoolNotation notation(solution.settings, options.digits);
    SchoolSolution text;
    // Every other kind gives one section with no heading, holding the lines that explain the
    // missing solution.
    text.sections.push_back({"", NoSolutionLines(solution, notation, options.audience)});
    if (std::optional<MathNode> outcome = ProgramOutcome(solution))
        text.sections.back().lines.push_back({std::move(*outcome), {}});
    return text;
}

std::string PlainText(const SchoolSolution& solution) {
    std::string text;
    for (const SolutionSection& section : solution.sections) {
        // Sections are separated by a blank line. A heading gets its own line only when it is not
        // empty, and every content line ends with a newline.
        if (!text.empty()) text += '\n';
        if (!section.heading.empty()) text += section.heading + '\n';
        for (const SolutionLine& line : section.lines) text += PlainText(line.content) + '\n';
    }
    return text;
}

std::string SchoolForm(const WorkedSolution& solution, int digits, Audience audience) {
    // The digits and the audience become the options, and the worked solution is then flattened to
    // text.
    return PlainText(WriteSchoolSolution(solution, {digits, audience}));
}

}  // namespace zenovar
