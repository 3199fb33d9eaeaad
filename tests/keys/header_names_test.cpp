// SPDX-License-Identifier: MIT
// Column headers as teachers write them: which name a quantity, which are carried, and why.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "keys/header_names.h"

namespace zenovar::keys {
namespace {

using Q = Quantity;

// Each case pairs a header with the quantity QuantityOfHeader must name, or nullopt where the
// column is carried; one table covers symbols, words and carried headers, so adding a case needs
// only one more row.
TEST(HeaderNames, AsTeachersTitleColumns) {
    const struct {
        const char* header;
        // nullopt is expected for a word that is not a quantity, a quantity word qualified into
        // another meaning, two quantities in one header, and text with no symbol or word left once
        // the unit and brackets are dropped, as in " , м/с", "м" or "(v0)".
        std::optional<Quantity> quantity;
    } cases[] = {
        // Symbols, with units after a comma, in brackets or as the last words.
        {"v0", Q::InitialSpeed},
        {"V0", Q::InitialSpeed},
        {"v₀", Q::InitialSpeed},
        {"V₀, м/с", Q::InitialSpeed},
        {"Vo", Q::InitialSpeed},
        {"v (м/с)", Q::InitialSpeed},
        {"v_0", Q::InitialSpeed},
        {"v0 м/с", Q::InitialSpeed},
        {"v0, m/s", Q::InitialSpeed},
        {"α", Q::ThrowAngle},
        {"Α, °", Q::ThrowAngle},
        {"alpha", Q::ThrowAngle},
        {"t", Q::FlightTime},
        {"t, с", Q::FlightTime},
        {"t с", Q::FlightTime},
        {"T (s)", Q::FlightTime},
        {"t s", Q::FlightTime},
        {"S", Q::FlightRange},
        {"S, м", Q::FlightRange},
        {"L", Q::FlightRange},
        {"s m", Q::FlightRange},
        {"h", Q::MaxHeight},
        {"h, м", Q::MaxHeight},
        {"H", Q::MaxHeight},
        {"h_max", Q::MaxHeight},
        {"h max, м", Q::MaxHeight},
        {"Hmax", Q::MaxHeight},
        // Words, in any case and form, ё as е.
        {"начальная скорость", Q::InitialSpeed},
        {"Начальная скорость, м/с", Q::InitialSpeed},
        {"Скорость, м/с", Q::InitialSpeed},
        {"СКОРОСТЬ", Q::InitialSpeed},
        {"Нач. скорость", Q::InitialSpeed},
        {"Скорость тела", Q::InitialSpeed},
        {"Начальная скорость v₀, м/с", Q::InitialSpeed},
        {"начальной скорости (м/с)", Q::InitialSpeed},
        {"initial speed", Q::InitialSpeed},
        {"Velocity", Q::InitialSpeed},
        {"угол", Q::ThrowAngle},
        {"Угол броска, °", Q::ThrowAngle},
        {"угла броска (градусы)", Q::ThrowAngle},
        {"Угол к горизонту", Q::ThrowAngle},
        {"Угол α, град", Q::ThrowAngle},
        {"угол в градусах", Q::ThrowAngle},
        {"Угол наклона к горизонту", Q::ThrowAngle},
        {"angle", Q::ThrowAngle},
        {"время полёта", Q::FlightTime},
        {"Время полета, с", Q::FlightTime},
        {"ВРЕМЯ ПОЛЁТА", Q::FlightTime},
        {"времени полета (сек)", Q::FlightTime},
        {"Время", Q::FlightTime},
        {"time of flight", Q::FlightTime},
        {"дальность", Q::FlightRange},
        {"Дальность полёта, м", Q::FlightRange},
        {"дальности полета (м)", Q::FlightRange},
        {"Расстояние", Q::FlightRange},
        {"range", Q::FlightRange},
        {"высота", Q::MaxHeight},
        {"Максимальная высота, м", Q::MaxHeight},
        {"Наибольшая высота подъёма", Q::MaxHeight},
        {"максимальной высоты полета (м)", Q::MaxHeight},
        {"Макс. высота", Q::MaxHeight},
        {"height", Q::MaxHeight},
        {"Max height", Q::MaxHeight},
        // Carried: not a quantity, another word, two quantities, nothing.
        {"№ варианта", std::nullopt},
        {"Фамилия", std::nullopt},
        {"Вариант", std::nullopt},
        {"Время сдачи", std::nullopt},
        {"Скорость ветра", std::nullopt},
        {"Скорость и угол", std::nullopt},
        {"v0 α", std::nullopt},
        {"угловая скорость", std::nullopt},
        {"", std::nullopt},
        {" , м/с", std::nullopt},
        {"м", std::nullopt},
        {"(v0)", std::nullopt},
        {"x", std::nullopt},
        {"\xFF\xFE", std::nullopt},
        {"Ответ", std::nullopt},
        {"Вывод", std::nullopt},
    };
    for (const auto& c : cases) {
        // Streaming the header makes a failing check print which header broke, since the loop
        // otherwise shows only the two compared values.
        EXPECT_EQ(QuantityOfHeader(c.header), c.quantity) << c.header;
    }
}

// The expectations give the form headers are compared in: lowercased, ё folded to е, subscript
// digits made plain, and units dropped whether after a comma, in round or square brackets or as a
// trailing word, while a word after a bracketed unit is kept.
TEST(HeaderNames, WordsAsCompared) {
    EXPECT_EQ(WordsOfHeader("Время полёта, с"), (std::vector<std::string>{"время", "полета"}));
    EXPECT_EQ(WordsOfHeader("t с"), std::vector<std::string>{"t"});
    EXPECT_EQ(WordsOfHeader("v₀ (м/с)"), std::vector<std::string>{"v0"});
    EXPECT_EQ(WordsOfHeader("Угол [°] броска"), (std::vector<std::string>{"угол", "броска"}));
    // A trailing unit-like word is dropped only when another word precedes it, so "t с" gives one
    // word and "с" alone keeps its word rather than giving none.
    EXPECT_EQ(WordsOfHeader("с"), std::vector<std::string>{"с"});  // the last word stays
    // The combining acute accent is removed, so the stressed spelling compares equal to the plain
    // word.
    EXPECT_EQ(WordsOfHeader("Высо\u0301та"), std::vector<std::string>{"высота"});  // stress mark
}

// Any Cyrillic letter in mixed text counts, capitals such as Ё included; Greek letters and the
// degree sign do not, and a lone two-byte lead byte with no continuation is not taken as a letter.
TEST(HeaderNames, Cyrillic) {
    EXPECT_TRUE(HasCyrillicLetter("v₀, м/с"));
    EXPECT_TRUE(HasCyrillicLetter("Ёж"));
    EXPECT_FALSE(HasCyrillicLetter("v₀, α°"));
    EXPECT_FALSE(HasCyrillicLetter("\xD0"));
}

}  // namespace
}  // namespace zenovar::keys
