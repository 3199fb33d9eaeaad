// SPDX-License-Identifier: MIT
// The program's arithmetic, verdict and compute command against the reference.

#include <gtest/gtest.h>

#include <functional>

#include "bridge.h"
#include "cases.h"
#include "numtext/format_settings.h"
#include "reference_solver.h"
#include "solver/gravity.h"
#include "solver/real.h"
#include "solver/solve.h"
#include "solver/verdict.h"
#include "support.h"

namespace zenovar::differential {
namespace {

namespace ref = zenovar::reference;

// The extended value nearest to a decimal text.
ref::Bits Decimal(const char* text) { return *ref::ReadNumber(text, ref::Separators{'.', ','}); }

// The failure a production exception stands for, with its message.
std::pair<ref::Failure, std::string> Classify(std::exception_ptr failure) {
    // Rethrowing is the only way to see the type behind an exception_ptr. The handlers go from the
    // production exceptions to std::exception and then to anything else, so an unknown exception
    // becomes Failure::None with a message saying it was unexpected.
    try {
        std::rethrow_exception(failure);
    } catch (const EConvertError& e) {
        return {ref::Failure::Convert, e.Message()};
    } catch (const EDivByZero& e) {
        return {ref::Failure::DivisionByZero, e.Message()};
    } catch (const EInvalidOp& e) {
        return {ref::Failure::InvalidOperation, e.Message()};
    } catch (const EOverflow& e) {
        return {ref::Failure::Overflow, e.Message()};
    } catch (const std::exception& e) {
        return {ref::Failure::None, std::string("unexpected exception: ") + e.what()};
    } catch (...) {
        return {ref::Failure::None, "unexpected exception"};
    }
}

// The reference's name for a failure kind of the compute command.
ref::Failure Classify(FailureKind kind) {
    // Each of the four production kinds maps to exactly one reference kind.
    switch (kind) {
        case FailureKind::Convert:
            return ref::Failure::Convert;
        case FailureKind::DivByZero:
            return ref::Failure::DivisionByZero;
        case FailureKind::InvalidOp:
            return ref::Failure::InvalidOperation;
        case FailureKind::Overflow:
            return ref::Failure::Overflow;
    }
    // A value outside the four enumerators falls out of the switch and maps to Failure::None.
    return ref::Failure::None;
}

// Converts a production plan into the reference's action list, so both can be printed by
// ref::ToString and compared as text. Fields a kind does not set keep the values a default
// ref::Action has.
std::vector<ref::Action> Translate(const std::vector<SolveAction>& plan) {
    std::vector<ref::Action> out;
    for (const SolveAction& a : plan) {
        ref::Action r;
        switch (a.kind) {
            case SolveAction::Kind::Focus:
                r.kind = ref::Action::Kind::Focus;
                r.field = a.field;
                break;
            case SolveAction::Kind::Message:
                r.kind = ref::Action::Kind::Message;
                r.text = a.text;
                break;
            // The reference has no verdict action, so a verdict is compared as the message that
            // FateText gives for its fate.
            case SolveAction::Kind::Verdict:
                r.kind = ref::Action::Kind::Message;
                r.text = FateText(a.fate);
                break;
            case SolveAction::Kind::Results:
                r.kind = ref::Action::Kind::Results;
                r.results = a.results;
                break;
            case SolveAction::Kind::Fail: {
                r.kind = ref::Action::Kind::Fail;
                // The failure kind and its message are copied separately, so two plans can differ
                // by the message alone.
                r.failure = Classify(a.failure.kind);
                r.text = a.failure.message;
                break;
            }
        }
        out.push_back(r);
    }
    return out;
}

// What the expected plans ended with, to show the cases reach every outcome.
struct Tally {
    // There is one counter for each way a plan can end, and Count adds each plan to exactly one of
    // them.
    long results = 0, cannot = 0, nothing = 0, empty = 0, leftOpen = 0;
    // Indexed by the ref::Failure value; Print reports only indices 1 to 4.
    long failures[5] = {0, 0, 0, 0, 0};
    // The order of the tests decides the bucket. A left-open plan counts as left open even if it
    // has actions, and an empty action list counts as nothing. Otherwise a final Fail counts as
    // that failure. Only after that does the first action decide: a leading Focus is the
    // empty-field case, a leading Results is a result, and anything else is an impossible case.
    void Count(const ref::Plan& p) {
        if (p.leftOpen) {
            ++leftOpen;
            return;
        }
        if (p.actions.empty()) {
            ++nothing;
            return;
        }
        const ref::Action& last = p.actions.back();
        if (last.kind == ref::Action::Kind::Fail)
            ++failures[static_cast<int>(last.failure)];
        else if (p.actions.front().kind == ref::Action::Kind::Focus)
            ++empty;
        else if (p.actions.front().kind == ref::Action::Kind::Results)
            ++results;
        else
            ++cannot;
    }
    // Prints the counts so the log shows which outcomes the cases reached; it asserts nothing.
    void Print(const char* name) const {
        std::printf(
            "%s: results %ld, impossible %ld, nothing %ld, empty field %ld, left open %ld; "
            "failures: "
            "convert %ld, division by zero %ld, invalid %ld, overflow %ld\n",
            name, results, cannot, nothing, empty, leftOpen, failures[1], failures[2], failures[3],
            failures[4]);
    }
};

// The program's g and the reference's texts of it.
struct GravityPair {
    // Points at a production Gravity; its text field names the g in difference reports.
    const Gravity* program;
    ref::GravityTexts reference;
};
// The reference's texts are g, 2g and g² for each value: 9.81 × 2 = 19.62 and 9.81² = 96.2361, and
// 10 gives 20 and 100.
const GravityPair kBookGravities[] = {
    {&kGravity981, {"9.81", "19.62", "96.2361"}},
    {&kGravity10, {"10", "20", "100"}},
};

// Runs one solver case through both sides and returns "" when they agree, or else a report with
// the positions, both texts, the separators and the g. The tally sees every expected plan,
// including left-open ones, which are then skipped without running the program. Without a gravity
// argument the program uses kGravity98 and the reference gets default GravityTexts.
std::string CompareSolve(const cases::SolveInput& in, ref::Separators sep, Tally* tally = nullptr,
                         const GravityPair& gravity = {&kGravity98, {}}) {
    // The program reads with the same separators the reference is given.
    const TFormatSettings settings{sep.decimal, sep.thousand};
    ref::Plan expected = ref::Solve(in.p1, in.p2, in.text1, in.text2, sep, gravity.reference);
    if (tally != nullptr) tally->Count(expected);
    if (expected.leftOpen) return "";
    std::string got;
    // An exception that escapes Solve becomes the got text, so it is reported as a difference
    // instead of ending the test.
    try {
        got = ref::ToString(Translate(Solve(QuantityAt(in.p1), QuantityAt(in.p2), in.text1,
                                            in.text2, settings, *gravity.program)));
    } catch (const std::exception& e) {
        got = std::string("Solve threw ") + e.what();
    }
    std::string want = ref::ToString(expected.actions);
    if (got == want) return "";
    return "Solve(" + std::to_string(in.p1) + ", " + std::to_string(in.p2) + ", " + Show(in.text1) +
           ", " + Show(in.text2) + ") with [" + sep.decimal + "|" + sep.thousand + "], g " +
           std::string(gravity.program->text) + ":\n      got  " + got + "\n      want " + want;
}

class DifferentialSolve : public ::testing::Test {};

TEST_F(DifferentialSolve, TypedValues) {
    // Seeding from the test's name gives each test its own random stream; Differences keeps the
    // seed for its report.
    const std::uint64_t seed = SeedFor("DifferentialSolve.TypedValues");
    cases::Rng rng(seed);
    Differences diff(seed);
    Tally tally;
    for (long i = 0; i < Size().solves; ++i) {
        cases::SolveInput in = cases::SolverCase(rng);
        if (std::string d = CompareSolve(in, ref::Separators{',', ' '}, &tally); !d.empty())
            diff.Add(i, d);
    }
    tally.Print("typed values");
    EXPECT_EQ(diff.Count(), 0) << diff.Report();
}

// With the g of problem books, 9,81 and 10: g, 2g and g² each its own decimal constant.
TEST_F(DifferentialSolve, TheGOfTheBook) {
    const std::uint64_t seed = SeedFor("DifferentialSolve.TheGOfTheBook");
    cases::Rng rng(seed);
    Differences diff(seed);
    Tally tally;
    // This phase runs half the usual count, and every case with i % 4 == 3 is a pasted text. Such
    // an i is always odd, so pasted cases always run with kBookGravities[1], the g of 10. Typed
    // cases alternate, with even i using 9.81.
    for (long i = 0; i < Size().solves / 2; ++i) {
        const cases::SolveInput in =
            i % 4 == 3 ? cases::PastedSolverCase(rng) : cases::SolverCase(rng);
        const GravityPair& gravity = kBookGravities[i % 2];
        if (std::string d = CompareSolve(in, ref::Separators{',', ' '}, &tally, gravity);
            !d.empty()) {
            diff.Add(i, d);
        }
    }
    // The vertical throws and bounds where g decides: v₀ = g·t/2, S = v₀²/g, h = v₀²/(2g).
    const char* const values[][2] = {{"10", "2"},    {"9,81", "2"}, {"20", "40"},
                                     {"20", "40,8"}, {"20", "20"},  {"20", "4,1"}};
    // Indices continue after the random phase so case numbers in the report stay distinct. The
    // loops add 2 × 5 × 5 × 6 = 300 cases.
    long i = Size().solves / 2;
    for (const GravityPair& gravity : kBookGravities) {
        for (int p1 = 0; p1 <= 4; ++p1) {
            for (int p2 = 0; p2 <= 4; ++p2) {
                for (const auto& v : values) {
                    if (std::string d = CompareSolve({p1, p2, v[0], v[1]},
                                                     ref::Separators{',', ' '}, &tally, gravity);
                        !d.empty()) {
                        diff.Add(i, d);
                    }
                    ++i;
                }
            }
        }
    }
    tally.Print("the g of the book");
    // These checks make sure the cases reached at least one result and one invalid-operation
    // failure, not merely that both sides agreed.
    EXPECT_GT(tally.results, 0);
    EXPECT_GT(tally.failures[static_cast<int>(ref::Failure::InvalidOperation)], 0);
    EXPECT_EQ(diff.Count(), 0) << diff.Report();
}

TEST_F(DifferentialSolve, EveryPairBothOrders) {
    // The same typed values through every pair of positions, -1 and out-of-range ones included.
    const std::uint64_t seed = SeedFor("DifferentialSolve.EveryPairBothOrders");
    cases::Rng rng(seed);
    Differences diff(seed);
    const char* const values[][2] = {{"20", "2"}, {"10", "45"}, {"9,8", "2"},
                                     {"2", "30"}, {"30", "5"},  {"0", "0"},
                                     {"0", "1"},  {"1", "0"},   {"123456789012", "0,00000000001"}};
    // Positions -2 to 5 on each side give 8 × 8 pairs for each of the 9 value pairs: 576 cases.
    long i = 0;
    for (const auto& v : values) {
        for (int p1 = -2; p1 <= 5; ++p1) {
            for (int p2 = -2; p2 <= 5; ++p2) {
                cases::SolveInput in{p1, p2, v[0], v[1]};
                if (std::string d = CompareSolve(in, ref::Separators{',', ' '}); !d.empty())
                    diff.Add(i, d);
                ++i;
            }
        }
    }
    // Positions are drawn from -1 to 4 (rng() % 6 - 1), with typed texts. Each case runs again
    // with positions and texts swapped under the same index, so a report may list one index twice.
    for (long k = 0; k < Size().solves / 10; ++k, ++i) {
        cases::SolveInput in{static_cast<int>(rng() % 6) - 1, static_cast<int>(rng() % 6) - 1,
                             cases::TypedText(rng), cases::TypedText(rng)};
        if (std::string d = CompareSolve(in, ref::Separators{',', ' '}); !d.empty()) diff.Add(i, d);
        std::swap(in.p1, in.p2);
        std::swap(in.text1, in.text2);
        if (std::string d = CompareSolve(in, ref::Separators{',', ' '}); !d.empty()) diff.Add(i, d);
    }
    EXPECT_EQ(diff.Count(), 0) << diff.Report();
}

TEST_F(DifferentialSolve, SpecialValuesEveryPair) {
    // Values that fault, pass through or meet a fault in a later step, in every pair and both
    // orders: which fault comes first depends on the order of the operations.
    const char* const special[] = {"0",   "-0",     "1",       "-1",     "Inf",      "-Inf",
                                   "Nan", "1e3000", "1e-4940", "1e2466", "1e-2470",  "9,8",
                                   "2",   "180",    "90",      "1e4932", "3,6e-4951"};
    // Every case is fixed, so the report's test seed is 0.
    Differences diff(0);
    long i = 0;
    // There are 5 × 5 position pairs times 17 × 17 value pairs, 7225 cases, so every value meets
    // every other in both orders.
    for (int p1 = 0; p1 <= 4; ++p1) {
        for (int p2 = 0; p2 <= 4; ++p2) {
            for (const char* a : special) {
                for (const char* b : special) {
                    cases::SolveInput in{p1, p2, a, b};
                    if (std::string d = CompareSolve(in, ref::Separators{',', ' '}); !d.empty())
                        diff.Add(i, d);
                    ++i;
                }
            }
        }
    }
    EXPECT_EQ(diff.Count(), 0) << diff.Report();
}

TEST_F(DifferentialSolve, PastedTexts) {
    const std::uint64_t seed = SeedFor("DifferentialSolve.PastedTexts");
    cases::Rng rng(seed);
    Differences diff(seed);
    Tally tally;
    for (long i = 0; i < Size().solves; ++i) {
        cases::SolveInput in = cases::PastedSolverCase(rng);
        ref::Separators sep = (i % 5 == 0) ? ref::Separators{'.', ','} : ref::Separators{',', ' '};
        if (std::string d = CompareSolve(in, sep, &tally); !d.empty()) diff.Add(i, d);
    }
    tally.Print("pasted texts");
    EXPECT_EQ(diff.Count(), 0) << diff.Report();
}

// The speeds are signed zeros, a negative, a tiny and a huge value, both infinities and two NaNs.
// Each threshold then adds four stepped values, for 10 fixed and 12 stepped speeds.
TEST(DifferentialVerdict, AroundTheThresholds) {
    Differences diff(0);
    const ref::Bits quietNaN{false, ref::kMaxExponent, 0xC000000000000000ull};
    std::vector<ref::Bits> speeds = {
        ref::FromDouble(0.0), ref::FromDouble(-0.0), ref::FromDouble(-1.0),
        Decimal("1e-4950"),   ref::FromDouble(20.0), ref::Infinity(false),
        ref::Infinity(true),  Decimal("1e4932"),     quietNaN,
        ref::TheNaN()};
    for (double t : {7910.0, 11200.0, 16650.0}) {
        // Step moves by whole extended values: -1, 0 and +1 around each threshold, then -2.
        for (int d : {-1, 0, 1}) speeds.push_back(cases::Step(ref::FromDouble(t), d));
        speeds.push_back(cases::Step(ref::FromDouble(t), -2));
    }
    long i = 0;
    for (ref::Bits v : speeds) {
        std::string want, got;
        // Each side flattens its message list to "m;m;" or, when it throws, to "fail <kind>", so
        // outcomes compare as plain strings.
        try {
            for (const auto& m : ref::Verdict(ref::Num(v))) want += m + ";";
        } catch (const ref::Fault& f) {
            want = std::string("fail ") + ref::FailureName(f.kind);
        }
        try {
            for (const auto& m : VelocityVerdict(Real(FromReference(v)))) got += m + ";";
        } catch (...) {
            // Only the kind of the production exception is kept; its message is not compared here.
            got = std::string("fail ") + ref::FailureName(Classify(std::current_exception()).first);
        }
        if (got != want) diff.Add(i, Describe(v) + ": got " + got + ", want " + want);
        ++i;
    }
    EXPECT_EQ(diff.Count(), 0) << diff.Report();
}

// One checked operation through both, as "bits" or "fail <kind>".
template <class Prod, class Ref>
std::string RunBoth(Prod prod, Ref refOp, std::string* want) {
    // The reference result goes through want and the program's result is returned. Both sides
    // print any NaN as "NaN", so NaNs with different bits count as equal. A LeftOpen from the
    // reference yields "left open", which the caller skips.
    std::string got;
    try {
        ref::Num r = refOp();
        *want = r.IsNaN() ? "NaN" : Describe(r.Value());
    } catch (const ref::Fault& f) {
        *want = std::string("fail ") + ref::FailureName(f.kind);
    } catch (const ref::LeftOpen&) {
        *want = "left open";
    }
    try {
        Real v = prod();
        got = IsNaN(v.value()) ? "NaN" : Describe(v.value());
    } catch (...) {
        got = std::string("fail ") + ref::FailureName(Classify(std::current_exception()).first);
    }
    return got;
}

// A quarter of the draws come from the special list, a quarter are random normal values, and half
// (cases 2 and 3) come from WriteValue.
ref::Bits Operand(cases::Rng& rng) {
    static const ref::Bits special[] = {ref::FromDouble(0.0),
                                        ref::FromDouble(-0.0),
                                        ref::FromDouble(1.0),
                                        ref::FromDouble(-1.0),
                                        ref::FromDouble(2.0),
                                        ref::FromDouble(0.5),
                                        ref::Infinity(false),
                                        ref::Infinity(true),
                                        {false, ref::kMaxExponent, 0xC000000000000000ull},
                                        {false, 0x7FFE, ~std::uint64_t{0}},  // the largest
                                        {true, 0x7FFE, ~std::uint64_t{0}},
                                        {false, 1, ref::kTopBit},  // the smallest normal
                                        {false, 0, 1},             // the smallest denormal
                                        Decimal("1e2466"),
                                        Decimal("1e2467"),
                                        Decimal("1e-2470"),
                                        Decimal("1e-4940"),
                                        Decimal("1.0000000001"),
                                        Decimal("0.9999999999"),
                                        Decimal("9.8"),
                                        ref::FromDouble(180.0),
                                        ref::FromDouble(1e19),
                                        Decimal("9.3e18"),
                                        Decimal("1e30")};
    switch (rng() % 4) {
        case 0:
            // The index wraps by the list's length, so each entry is equally likely.
            return special[rng() % (sizeof special / sizeof special[0])];
        case 1: {
            ref::Bits b;
            b.negative = rng() % 2;
            // The exponent ranges from the bias minus 70 to the bias plus 69, because rng() % 140
            // gives 0 to 139. Magnitudes therefore lie roughly between 2^-70 and 2^70.
            b.exponent =
                static_cast<std::uint16_t>(ref::kExponentBias + static_cast<int>(rng() % 140) - 70);
            // The top bit is set, as in the smallest normal in the list, so every value drawn here
            // is normal.
            b.mantissa = rng() | ref::kTopBit;
            return b;
        }
        default:
            return cases::WriteValue(rng);
    }
}

TEST(DifferentialReal, Operations) {
    const std::uint64_t seed = SeedFor("DifferentialReal.Operations");
    cases::Rng rng(seed);
    Differences diff(seed);
    const char* names[] = {"+", "-", "*", "/", "sin", "cos", "arcsin", "arctan", "sqrt", "<", ">="};
    for (long i = 0; i < Size().operations; ++i) {
        ref::Bits a = Operand(rng);
        ref::Bits b = Operand(rng);
        // op indexes names: 0 to 3 are binary arithmetic, 4 to 8 are one-operand functions, and 9
        // and 10 are comparisons.
        int op = static_cast<int>(rng() % 11);
        // For about a third of the function cases, a becomes m × 2^-52 with a 53-bit m. That gives
        // |a| < 2 with at most 53 significant bits; for example, m = 2^52 gives 1.
        if (op >= 4 && op <= 8 && rng() % 3 == 0) {
            // A 53-bit integer × 2^-52, of either sign.
            const std::uint64_t m = rng() >> 11;
            a = ref::Nearest(mpq_class(mpz_class(static_cast<unsigned long>(m)), 1) /
                             mpq_class(mpz_class(1) << 52));
            a.negative = (rng() & 1) == 0;
        }
        // Both sides get the same bits: the reference as a Num, the program through FromReference.
        ref::Num ra(a), rb(b);
        Real pa(FromReference(a)), pb(FromReference(b));
        std::string want, got;
        switch (op) {
            case 0:
                got = RunBoth([&] { return pa + pb; }, [&] { return ref::Add(ra, rb); }, &want);
                break;
            case 1:
                got = RunBoth([&] { return pa - pb; }, [&] { return ref::Sub(ra, rb); }, &want);
                break;
            case 2:
                got = RunBoth([&] { return pa * pb; }, [&] { return ref::Mul(ra, rb); }, &want);
                break;
            case 3:
                got = RunBoth([&] { return pa / pb; }, [&] { return ref::Div(ra, rb); }, &want);
                break;
            case 4:
                got = RunBoth([&] { return sin(pa); }, [&] { return ref::Sin(ra); }, &want);
                break;
            case 5:
                got = RunBoth([&] { return cos(pa); }, [&] { return ref::Cos(ra); }, &want);
                break;
            case 6:
                got = RunBoth([&] { return arcsin(pa); }, [&] { return ref::ArcSin(ra); }, &want);
                break;
            case 7:
                got = RunBoth([&] { return arctan(pa); }, [&] { return ref::ArcTan(ra); }, &want);
                break;
            case 8:
                got = RunBoth([&] { return sqrt(pa); }, [&] { return ref::Sqrt(ra); }, &want);
                break;
            case 9:
                // Comparisons are turned into 1 or 0 so they pass through the same Real-valued
                // path as the other operations.
                got = RunBoth([&] { return Real(pa < pb ? 1 : 0); },
                              [&] { return ref::Num(ref::FromDouble(ref::Less(ra, rb) ? 1 : 0)); },
                              &want);
                break;
            default:
                got = RunBoth(
                    [&] { return Real(pa >= pb ? 1 : 0); },
                    [&] { return ref::Num(ref::FromDouble(ref::GreaterEqual(ra, rb) ? 1 : 0)); },
                    &want);
                break;
        }
        // Cases the reference leaves open are skipped, whatever the program gave.
        if (want == "left open") continue;
        // The report shows b only for binary operations and comparisons.
        if (got != want)
            diff.Add(i, std::string(names[op]) + " of " + Describe(a) +
                            (op < 4 || op > 8 ? ", " + Describe(b) : "") + ": got " + got +
                            ", want " + want);
    }
    EXPECT_EQ(diff.Count(), 0) << diff.Report();
}

}  // namespace
}  // namespace zenovar::differential
