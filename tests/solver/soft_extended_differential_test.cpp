// SPDX-License-Identifier: MIT
// The integer arithmetic against the x87 unit, bit for bit, on operands of every kind (see
// extended_operands.h). The unit runs with its own control word, 0x037F (64-bit precision, round
// to nearest, every exception masked), set around each operation, so whatever the process
// inherited changes nothing.
//
// ZENOVAR_SOFT_DIFF_COUNT=<n>  operations of each kind (default 100000)
// ZENOVAR_SOFT_DIFF_SEED=<n>   the seed (default a fixed one, so a run is repeatable)
//
// Elsewhere than on x86 there is no unit to compare with and every test is skipped.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "extended_operands.h"
#include "solver/soft_extended.h"

namespace zenovar {
namespace {

#if defined(__x86_64__) || defined(__i386__)

using soft_test::ExtendedOperands;
using soft_test::Operation;

std::uint64_t EnvironmentNumber(const char* name, std::uint64_t otherwise) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 0) : otherwise;
}

std::uint64_t Count() { return EnvironmentNumber("ZENOVAR_SOFT_DIFF_COUNT", 100000); }

std::uint64_t Seed(Operation operation) {
    return EnvironmentNumber("ZENOVAR_SOFT_DIFF_SEED", 0x5EED0F80) * 8 +
           static_cast<std::uint64_t>(operation);
}

std::string Show(ExtendedBits x) {
    char text[48];
    std::snprintf(text, sizeof text, "{%c, 0x%04X, 0x%016" PRIX64 "}", x.negative ? '-' : '+',
                  static_cast<unsigned>(x.exponent), x.mantissa);
    return text;
}

// The exponent field has 15 bits; a generator that made more would test nothing real.
bool Encodable(ExtendedBits x) { return x.exponent <= kExponentAllOnes; }

std::string Show(std::partial_ordering order) {
    if (order == std::partial_ordering::less) return "less";
    if (order == std::partial_ordering::equivalent) return "equivalent";
    if (order == std::partial_ordering::greater) return "greater";
    return "unordered";
}

// The first differences and how many there were.
class Differences {
public:
    void Add(const std::string& what) {
        if (first_.size() < 20) first_.push_back(what);
        ++count_;
    }
    std::uint64_t Count() const { return count_; }
    std::string Report() const {
        std::string report = std::to_string(count_) + " differences; the first:\n";
        for (const std::string& line : first_) report += "  " + line + "\n";
        return report;
    }

private:
    std::vector<std::string> first_;
    std::uint64_t count_ = 0;
};

namespace x87 {

constexpr std::uint16_t kControlWord = 0x037F;

long double Load(ExtendedBits x) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &x.mantissa, 8);
    const auto top = static_cast<std::uint16_t>(x.exponent | (x.negative ? 0x8000 : 0));
    std::memcpy(bytes + 8, &top, 2);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

ExtendedBits Store(long double value) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    ExtendedBits x;
    std::memcpy(&x.mantissa, bytes, 8);
    std::uint16_t top;
    std::memcpy(&top, bytes + 8, 2);
    x.negative = (top & 0x8000) != 0;
    x.exponent = static_cast<std::uint16_t>(top & 0x7FFF);
    return x;
}

// st(0) = a, st(1) = b; the instruction leaves its result in st(0) and b where it was.
#define ZENOVAR_X87_BINARY(name, instruction)                           \
    ExtendedBits name(ExtendedBits a, ExtendedBits b) {                 \
        long double result;                                             \
        std::uint16_t saved;                                            \
        asm volatile(                                                   \
            "fnstcw %[saved]\n\t"                                       \
            "fldcw %[control]\n\t" instruction                          \
            "\n\t"                                                      \
            "fldcw %[saved]"                                            \
            : "=t"(result), [saved] "=m"(saved)                         \
            : "0"(Load(a)), "u"(Load(b)), [control] "m"(kControlWord)); \
        return Store(result);                                           \
    }

ZENOVAR_X87_BINARY(Add, "fadd %%st(1), %%st")
ZENOVAR_X87_BINARY(Subtract, "fsub %%st(1), %%st")  // st(0) = st(0) - st(1)
ZENOVAR_X87_BINARY(Multiply, "fmul %%st(1), %%st")
ZENOVAR_X87_BINARY(Divide, "fdiv %%st(1), %%st")  // st(0) = st(0) / st(1)

#undef ZENOVAR_X87_BINARY

ExtendedBits SquareRoot(ExtendedBits a) {
    long double result;
    std::uint16_t saved;
    asm volatile(
        "fnstcw %[saved]\n\t"
        "fldcw %[control]\n\t"
        "fsqrt\n\t"
        "fldcw %[saved]"
        : "=t"(result), [saved] "=m"(saved)
        : "0"(Load(a)), [control] "m"(kControlWord));
    return Store(result);
}

// FUCOM sets C3, C2, C0 in the status word: 000 greater, 001 less, 100 equal, 111 unordered.
std::partial_ordering Compare(ExtendedBits a, ExtendedBits b) {
    std::uint16_t status;
    std::uint16_t saved;
    asm volatile(
        "fnstcw %[saved]\n\t"
        "fldcw %[control]\n\t"
        "fucom %%st(1)\n\t"
        "fnstsw %%ax\n\t"
        "fldcw %[saved]"
        : "=a"(status), [saved] "=m"(saved)
        : "t"(Load(a)), "u"(Load(b)), [control] "m"(kControlWord));
    const bool c0 = (status & 0x0100) != 0;
    const bool c2 = (status & 0x0400) != 0;
    const bool c3 = (status & 0x4000) != 0;
    if (c2) return std::partial_ordering::unordered;
    if (c3) return std::partial_ordering::equivalent;
    return c0 ? std::partial_ordering::less : std::partial_ordering::greater;
}

}  // namespace x87

// The x87 side really uses the control word it sets: a subtraction that rounds differently at
// 53 bits comes out at 64 bits with the process's own word set to 53 bits and round down.
TEST(X87Reference, SetsItsOwnControlWord) {
    std::uint16_t original;
    asm volatile("fnstcw %0" : "=m"(original));
    const std::uint16_t narrow = 0x067F;  // 53 bits, round down
    asm volatile("fldcw %0" : : "m"(narrow));
    // 1 + 2^-63 rounds to 1 at 53 bits, stays at 64; -(1 + 2^-60) - 2^-64 rounds down at 53 bits.
    const ExtendedBits sum =
        x87::Add({false, 0x3FFF, 0x8000000000000000}, {false, 0x3FC0, 1ull << 63});
    const ExtendedBits difference =
        x87::Subtract({true, 0x3FFF, 0x8000000000000008}, {false, 0x3FBF, 1ull << 63});
    asm volatile("fldcw %0" : : "m"(original));
    EXPECT_EQ(Show(sum), Show({false, 0x3FFF, 0x8000000000000001}));
    EXPECT_EQ(Show(difference), Show({true, 0x3FFF, 0x8000000000000008}));
}

using Binary = ExtendedBits (*)(ExtendedBits, ExtendedBits);

void CheckBinary(Operation operation, const char* name, Binary hardware, Binary software) {
    ExtendedOperands operands(Seed(operation));
    Differences differences;
    const std::uint64_t count = Count();
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto [a, b] = operands.Pair(operation);
        ASSERT_TRUE(Encodable(a) && Encodable(b)) << Show(a) << ", " << Show(b);
        const ExtendedBits expected = hardware(a, b);
        const ExtendedBits actual = software(a, b);
        if (!(expected == actual)) {
            differences.Add(std::string(name) + "(" + Show(a) + ", " + Show(b) + "): x87 " +
                            Show(expected) + ", soft " + Show(actual));
        }
    }
    EXPECT_EQ(differences.Count(), 0u) << differences.Report();
    ::testing::Test::RecordProperty("operations", std::to_string(count));
}

TEST(SoftExtendedAgainstX87, Add) { CheckBinary(Operation::Add, "Add", x87::Add, soft::Add); }

TEST(SoftExtendedAgainstX87, Subtract) {
    CheckBinary(Operation::Subtract, "Subtract", x87::Subtract, soft::Subtract);
}

TEST(SoftExtendedAgainstX87, Multiply) {
    CheckBinary(Operation::Multiply, "Multiply", x87::Multiply, soft::Multiply);
}

TEST(SoftExtendedAgainstX87, Divide) {
    CheckBinary(Operation::Divide, "Divide", x87::Divide, soft::Divide);
}

TEST(SoftExtendedAgainstX87, SquareRoot) {
    ExtendedOperands operands(Seed(Operation::SquareRoot));
    Differences differences;
    const std::uint64_t count = Count();
    for (std::uint64_t i = 0; i < count; ++i) {
        const ExtendedBits a = operands.Radicand();
        ASSERT_TRUE(Encodable(a)) << Show(a);
        const ExtendedBits expected = x87::SquareRoot(a);
        const ExtendedBits actual = soft::SquareRoot(a);
        if (!(expected == actual)) {
            differences.Add("SquareRoot(" + Show(a) + "): x87 " + Show(expected) + ", soft " +
                            Show(actual));
        }
    }
    EXPECT_EQ(differences.Count(), 0u) << differences.Report();
    ::testing::Test::RecordProperty("operations", std::to_string(count));
}

TEST(SoftExtendedAgainstX87, Compare) {
    ExtendedOperands operands(Seed(Operation::Compare));
    Differences differences;
    const std::uint64_t count = Count();
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto [a, b] = operands.Pair(Operation::Compare);
        ASSERT_TRUE(Encodable(a) && Encodable(b)) << Show(a) << ", " << Show(b);
        const std::partial_ordering expected = x87::Compare(a, b);
        const std::partial_ordering actual = soft::Compare(a, b);
        if (expected != actual) {
            differences.Add("Compare(" + Show(a) + ", " + Show(b) + "): x87 " + Show(expected) +
                            ", soft " + Show(actual));
        }
    }
    EXPECT_EQ(differences.Count(), 0u) << differences.Report();
    ::testing::Test::RecordProperty("operations", std::to_string(count));
}

#else

TEST(SoftExtendedAgainstX87, NeedsAnX87Unit) { GTEST_SKIP() << "no x87 unit on this processor"; }

#endif

}  // namespace
}  // namespace zenovar
