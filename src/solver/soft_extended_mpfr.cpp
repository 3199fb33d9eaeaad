// SPDX-License-Identifier: MIT
#include "solver/soft_extended_mpfr.h"

#include <optional>

#include "numtext/mpfr_extended.h"

namespace zenovar::soft {

namespace {

// The bit just below the explicit integer bit; when it is set the NaN is quiet, which is what
// Quiet sets and NaNResult tests.
constexpr std::uint64_t kQuietBit = kTopMantissaBit >> 1;

// Three variables per thread, allocated once.
struct Scratch {
    // All three are set to kExtendedPrecision bits at construction: x and y hold the operands, r
    // the result.
    mpfr_t x, y, r;
    Scratch() { mpfr_inits2(kExtendedPrecision, x, y, r, static_cast<mpfr_ptr>(nullptr)); }
    ~Scratch() { mpfr_clears(x, y, r, static_cast<mpfr_ptr>(nullptr)); }
    // Each mpfr_t owns its limbs and the destructor clears them, so a copy would clear them twice;
    // copying is deleted.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

// thread_local gives each thread its own three variables, built on its first call, so concurrent
// operations never share MPFR state.
Scratch& TheScratch() {
    thread_local Scratch scratch;
    return scratch;
}

// An encoding no arithmetic makes: an operand the x87 unit refuses as invalid.
bool Unsupported(ExtendedBits x) { return x.exponent != 0 && (x.mantissa & kTopMantissaBit) == 0; }

// True when the exponent is all ones and the mantissa is anything but the top bit alone, so only
// ±infinity is left out. Pseudo-NaNs also match, but every caller tests Unsupported first.
bool IsNaNBits(ExtendedBits x) {
    return x.exponent == kExponentAllOnes && x.mantissa != kTopMantissaBit;
}

ExtendedBits Quiet(ExtendedBits x) {
    x.mantissa |= kQuietBit;
    return x;
}

// The result when an operand is a NaN or unsupported; nothing otherwise.
std::optional<ExtendedBits> NaNResult(ExtendedBits a, ExtendedBits b) {
    // Unsupported is tested before the NaN checks, so an invalid operand gives the default NaN
    // even when the other operand is a NaN.
    if (Unsupported(a) || Unsupported(b)) return Decompose(DefaultNaN());
    const bool nanA = IsNaNBits(a), nanB = IsNaNBits(b);
    if (nanA && nanB) {
        const bool quietA = (a.mantissa & kQuietBit) != 0, quietB = (b.mantissa & kQuietBit) != 0;
        // A quiet NaN beats a signalling one and is returned as it is. Otherwise the larger
        // mantissa wins, a on a tie, and the winner is made quiet.
        if (quietA != quietB) return quietA ? a : b;
        return Quiet(a.mantissa >= b.mantissa ? a : b);
    }
    if (nanA) return Quiet(a);
    if (nanB) return Quiet(b);
    return std::nullopt;
}

using Operation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// Used by all four binary operations. NaN and invalid operands are settled before MPFR sees them.
// The exact result is then rounded to nearest at 64 bits, passed with MPFR's ternary value to
// FinishExtended, and decoded.
ExtendedBits Rounded(Operation operation, ExtendedBits a, ExtendedBits b) {
    if (auto nan = NaNResult(a, b)) return *nan;
    Scratch& s = TheScratch();
    // Declared before the first SetMpfr, so it is in scope for every MPFR call that follows.
    ExtendedMpfrRange range;
    SetMpfr(s.x, Compose(a));
    SetMpfr(s.y, Compose(b));
    const int ternary = operation(s.r, s.x, s.y, MPFR_RNDN);
    FinishExtended(s.r, ternary);
    return Decompose(GetMpfr(s.r));
}

}  // namespace

ExtendedBits Add(ExtendedBits a, ExtendedBits b) { return Rounded(mpfr_add, a, b); }
ExtendedBits Subtract(ExtendedBits a, ExtendedBits b) { return Rounded(mpfr_sub, a, b); }
ExtendedBits Multiply(ExtendedBits a, ExtendedBits b) { return Rounded(mpfr_mul, a, b); }
ExtendedBits Divide(ExtendedBits a, ExtendedBits b) { return Rounded(mpfr_div, a, b); }

// Takes the same path as Rounded with a single operand: NaN screening, rounding at 64 bits, then
// FinishExtended with the ternary value.
ExtendedBits SquareRoot(ExtendedBits x) {
    if (auto nan = NaNResult(x, {})) return *nan;
    Scratch& s = TheScratch();
    ExtendedMpfrRange range;
    SetMpfr(s.x, Compose(x));
    const int ternary = mpfr_sqrt(s.r, s.x, MPFR_RNDN);
    FinishExtended(s.r, ternary);
    return Decompose(GetMpfr(s.r));
}

std::partial_ordering Compare(ExtendedBits a, ExtendedBits b) {
    // NaNs and invalid encodings are ruled unordered before MPFR is reached, so mpfr_cmp sees only
    // numbers and infinities; it treats +0 and -0 as equal.
    if (Unsupported(a) || Unsupported(b) || IsNaNBits(a) || IsNaNBits(b)) {
        return std::partial_ordering::unordered;
    }
    Scratch& s = TheScratch();
    ExtendedMpfrRange range;
    SetMpfr(s.x, Compose(a));
    SetMpfr(s.y, Compose(b));
    const int order = mpfr_cmp(s.x, s.y);
    return order < 0   ? std::partial_ordering::less
           : order > 0 ? std::partial_ordering::greater
                       : std::partial_ordering::equivalent;
}

}  // namespace zenovar::soft
