// SPDX-License-Identifier: MIT
// A seed means the same files everywhere: the sheet and the quizzes of a few requests, pinned
// by a checksum of their bytes. The optimised build computes with the x87 unit, the sanitized
// and soft builds in software, the web page's core in WebAssembly: each runs this test against
// the same checksums.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "variant_set_fixture.h"
#include "variants/gift.h"
#include "variants/moodle_xml.h"
#include "variants/variant_sheet.h"

namespace zenovar::variants {
namespace {

// FNV-1a, 64 bits.
std::uint64_t Checksum(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

struct Pinned {
    std::array<Quantity, 2> given;
    int count;
    std::uint64_t seed;
    int digits;
    std::uint64_t csv, gift, xml;
};

TEST(SameBytes, TheSheetAndTheQuizzesOfASeedArePinned) {
    using Q = Quantity;
    const std::vector<Pinned> pinned = {
        {{Q::InitialSpeed, Q::ThrowAngle},
         30,
         7,
         3,
         0x27f302cdce0ae90ull,
         0x721f49b4a5191de3ull,
         0x371e25643719d296ull},
        {{Q::InitialSpeed, Q::FlightRange},
         40,
         2026,
         3,
         0xe58ad90f0ffa2dc4ull,
         0xbfa5d1e70fed1468ull,
         0xdced84433bcbcab8ull},
        {{Q::FlightTime, Q::FlightRange},
         25,
         18446744073709551615ull,
         4,
         0xfbfd47910f68d3c8ull,
         0xe94ff42d77377ab3ull,
         0x7f61defddd2ca28aull},
        {{Q::MaxHeight, Q::ThrowAngle},
         50,
         1,
         2,
         0x5dc11a1ff15415b8ull,
         0x7bf1998e2a5516b0ull,
         0xf6b7ebf10fc55c57ull},
        {{Q::FlightRange, Q::MaxHeight},
         20,
         99,
         5,
         0x5ebe23d10f570b88ull,
         0x2e57acb6a10bb7a3ull,
         0xb6a591e452cf4301ull},
    };
    for (const Pinned& p : pinned) {
        const VariantSet set = testing::SetOf(p.given, p.count, p.seed, p.digits);
        SCOPED_TRACE(set.request.title);
        const std::uint64_t csv = Checksum(VariantsCsv(SheetOf(set)));
        const std::uint64_t gift = Checksum(Gift(set));
        const std::uint64_t xml = Checksum(MoodleXml(set));
        EXPECT_EQ(csv, p.csv) << std::hex << "0x" << csv << "ull, 0x" << gift << "ull, 0x" << xml
                              << "ull";
        EXPECT_EQ(gift, p.gift);
        EXPECT_EQ(xml, p.xml);
    }
}

}  // namespace
}  // namespace zenovar::variants
