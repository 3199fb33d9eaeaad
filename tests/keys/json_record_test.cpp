// SPDX-License-Identifier: MIT
// JSON strings and records: always valid JSON (checked with an independent parser), the text
// kept wherever it is UTF-8.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <random>
#include <string>

#include "keys/json_record.h"

namespace zenovar::keys {
namespace {

// Appending to a fresh string makes each check compare the whole quoted output, both quotes
// included.
std::string Json(std::string_view bytes) {
    std::string out;
    AppendJsonString(out, bytes);
    return out;
}

// The UTF-8 encoding of U+FFFD, the replacement character the ill-formed cases expect.
const std::string kFffd = "\xEF\xBF\xBD";

TEST(JsonString, Escapes) {
    const struct {
        std::string bytes;
        std::string json;
    } cases[] = {
        {"", "\"\""},
        {"plain 1.5", "\"plain 1.5\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
        {std::string("\0\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\""},
        {"/", "\"/\""},
        {"Тело упадет  на Землю", "\"Тело упадет  на Землю\""},
        {"α€😀", "\"α€😀\""},
    };
    for (const auto& c : cases) EXPECT_EQ(Json(c.bytes), c.json) << testing::PrintToString(c.bytes);
}

// A sequence cut short, whether by an ASCII byte or by the end, gives one replacement for all its
// bytes and keeps the byte that cut it; a leading byte that can never start a valid sequence, such
// as C0 or F5, is replaced on its own, so each of its continuation bytes gets another replacement.
TEST(JsonString, IllFormedUtf8BecomesReplacementCharacters) {
    // One U+FFFD for each maximal ill-formed subsequence.
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"\xff", kFffd},
        {"\x80", kFffd},
        {"\xc0\xaf", kFffd + kFffd},              // overlong, C0 never starts a sequence
        {"\xe0\x80\x80", kFffd + kFffd + kFffd},  // overlong three-byte form
        {"\xed\xa0\x80", kFffd + kFffd + kFffd},  // a surrogate
        {"\xf4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},  // above U+10FFFF
        {"\xf5\x80", kFffd + kFffd},
        {"\xe2\x82"
         "y",
         kFffd + "y"},  // cut short: one U+FFFD for both bytes
        {"\xf0\x9f\x98"
         "y",
         kFffd + "y"},
        {"\xe2\x82", kFffd},  // cut short by the end
        {"\xd0", kFffd},
        {"a\xd0\xd0\xbf", "a" + kFffd + "п"},
        {"\xe2\x82\xac", "€"},
        {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},  // U+10FFFF itself
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Json(c.bytes), "\"" + c.text + "\"") << testing::PrintToString(c.bytes);
    }
}

// The fixed seed makes every run build the same 20000 strings of up to eleven pieces, sometimes
// followed by one random byte; every output must parse, and outputs built only from well-formed
// pieces must parse back to the input bytes.
TEST(JsonString, AnyBytesGiveValidJsonThatKeepsWhatIsUtf8) {
    std::mt19937_64 rng(20260);
    // Each row holds the longest piece, four bytes, plus the terminating NUL.
    const char pieces[][5] = {"a",   "\"", "\\",   "\n",   "\x01",     "\x7f",     "п",
                              "€",   "😀",  "\xff", "\x80", "\xe2\x82", "\xf0\x9f", "\xed\xa0\x80",
                              "\xc0"};
    for (int i = 0; i < 20000; ++i) {
        std::string bytes;
        bool wellFormed = true;
        for (int n = static_cast<int>(rng() % 12); n > 0; --n) {
            const std::size_t k = rng() % std::size(pieces);
            // The first nine pieces are valid UTF-8, including the quote, backslash and control
            // bytes that need escaping; any piece from index 9 on is ill-formed.
            if (k >= 9) wellFormed = false;
            bytes += pieces[k];
        }
        if (rng() % 4 == 0) {
            bytes.push_back(static_cast<char>(rng()));
            wellFormed = false;
        }
        const std::string json = Json(bytes);
        nlohmann::json parsed;
        // ASSERT ends the test at the first output that fails to parse, since the comparison below
        // needs a parsed value.
        ASSERT_NO_THROW(parsed = nlohmann::json::parse(json)) << testing::PrintToString(bytes);
        // A random byte may still happen to be well formed; only the sure ones are compared.
        if (wellFormed) {
            EXPECT_EQ(parsed.get<std::string>(), bytes);
        }
    }
}

// Keys come in a fixed order. given and carried are written only with hasGiven and solution only
// with hasSolution. Without hasResults the five results and verdict are null. A carried value of
// nullopt becomes null, and kRowError is written as "row".
TEST(JsonRecord, KeysInOrderNullWhereThereIsNothing) {
    MachineRecord computed;
    computed.hasResults = true;
    computed.results = {"20", "30", "2.5", "3", "4"};
    computed.fate = Fate::LeavesSolarSystem;
    std::string out;
    AppendJsonRecord(out, computed);
    EXPECT_EQ(out,
              R"({"v0":"20","angle":"30","time":"2.5","range":"3","height":"4",)"
              R"("verdict":{"code":"leaves-solar-system",)"
              R"("text":"Тело покинет пределы Солнечной системы"},"message":null,"error":null})");

    MachineRecord row;
    row.hasGiven = true;
    row.given = {std::string("1\"5"), std::nullopt};
    row.carried = {{"№ варианта", "7"}, {"column 4", std::nullopt}};
    row.message = "the row has 1 field where the header has 2";
    row.error = kRowError;
    row.hasSolution = true;
    out.clear();
    AppendJsonRecord(out, row);
    EXPECT_EQ(out, R"({"given":["1\"5",null],"carried":{"№ варианта":"7","column 4":null},)"
                   R"("v0":null,"angle":null,"time":null,"range":null,)"
                   R"("height":null,"verdict":null,)"
                   R"("message":"the row has 1 field where the header has 2",)"
                   R"("error":"row","solution":null})");
    nlohmann::json parsed;
    EXPECT_NO_THROW(parsed = nlohmann::json::parse(out));
}

TEST(JsonRecord, FromThePlans) {
    const TFormatSettings comma{',', ' '};
    MachineRecord results =
        RecordOf(Solve(Quantity::InitialSpeed, Quantity::FlightTime, "9,8", "2", comma), '.');
    EXPECT_TRUE(results.Computed());
    EXPECT_EQ(results.results,
              (std::array<std::string, 5>{"9.8", "90.0000000025724", "2", "0", "4.9"}));
    EXPECT_EQ(results.fate, Fate::FallsBack);
    EXPECT_EQ(results.error, "");

    // An empty second input gives no computed record, only the message "Введите данные" and an
    // empty error.
    const MachineRecord empty =
        RecordOf(Solve(Quantity::InitialSpeed, Quantity::FlightTime, "9,8", "", comma), '.');
    EXPECT_FALSE(empty.Computed());
    EXPECT_EQ(empty.message, "Введите данные");
    EXPECT_EQ(empty.error, "");

    // hasResults can be true while Computed() is false: a NaN input gives results with no fate and
    // the error "invalid-operation".
    const MachineRecord nan =
        RecordOf(Solve(Quantity::InitialSpeed, Quantity::ThrowAngle, "Nan", "1", comma), ',');
    EXPECT_FALSE(nan.Computed());
    EXPECT_TRUE(nan.hasResults);
    EXPECT_EQ(nan.fate, std::nullopt);
    EXPECT_EQ(nan.error, "invalid-operation");

    // Without a first quantity there are no results and no message at all.
    const MachineRecord none =
        RecordOf(Solve(std::nullopt, Quantity::ThrowAngle, "1", "1", comma), '.');
    EXPECT_FALSE(none.hasResults);
    EXPECT_FALSE(none.message);
}

}  // namespace
}  // namespace zenovar::keys
