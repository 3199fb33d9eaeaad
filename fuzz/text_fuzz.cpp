// SPDX-License-Identifier: MIT
// Any bytes as a number text, read under the Russian and the English separators: nothing
// crashes, the reader agrees with the reference, and every accepted text writes a text that
// reads back to a value writing the same text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "numtext/float_text.h"
#include "reference_text.h"

namespace {

using zenovar::TFormatSettings;
namespace ref = zenovar::reference;

// Decomposes the value into the reference's sign, exponent and mantissa, so both sides can be
// compared and described alike.
ref::Bits Bits(zenovar::Extended x) {
    const zenovar::ExtendedBits b = zenovar::Decompose(x);
    return {b.negative, b.exponent, b.mantissa};
}

// The text is shown as hex bytes because it may hold bytes that are not printable.
[[noreturn]] void Fail(const char* what, std::string_view text, const std::string& detail) {
    std::fprintf(stderr, "%s\n  text (%zu bytes):", what, text.size());
    for (unsigned char c : text) std::fprintf(stderr, " %02X", c);
    std::fprintf(stderr, "\n  %s\n", detail.c_str());
    std::abort();
}

void Check(std::string_view text, char decimal, char thousand) {
    TFormatSettings settings;
    settings.DecimalSeparator = decimal;
    settings.ThousandSeparator = thousand;

    // A value no rejected text may change; after a rejection x must keep these exact bits.
    const zenovar::Extended sentinel = zenovar::Extended::FromDouble(0.25);
    zenovar::Extended x = sentinel;
    const bool ok = zenovar::TextToFloat(text, x, settings);

    auto expected = ref::ReadNumber(text, ref::Separators{decimal, thousand});
    if (ok != expected.has_value())
        Fail("reader and reference disagree on validity", text,
             ok ? "read as " + ref::Describe(Bits(x))
                : "rejected, reference reads " + ref::Describe(*expected));
    if (!ok) {
        if (!zenovar::SameBits(x, sentinel))
            Fail("a rejected text changed the value", text, ref::Describe(Bits(x)));
        return;
    }
    if (!ref::SameBits(Bits(x), *expected))
        Fail("reader and reference disagree on the value", text,
             ref::Describe(Bits(x)) + " vs " + ref::Describe(*expected));

    // The written text must match the reference writer for the same bits.
    const std::string written = zenovar::FloatToStr(x, settings);
    if (written != ref::WriteNumber(Bits(x), decimal))
        Fail("writer and reference disagree", text,
             written + " vs " + ref::WriteNumber(Bits(x), decimal));
    zenovar::Extended y;
    // Round trip: the written text must read again and write the very same text.
    if (!zenovar::TextToFloat(written, y, settings))
        Fail("a written text does not read", text, written);
    const std::string again = zenovar::FloatToStr(y, settings);
    if (again != written)
        Fail("a written text does not read back to itself", text, written + " -> " + again);
}

}  // namespace

// Every input is checked twice: decimal comma with space thousands, then decimal point with comma
// thousands.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(text, ',', ' ');
    Check(text, '.', ',');
    return 0;
}
