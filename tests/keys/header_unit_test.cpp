// SPDX-License-Identifier: MIT
// The units of quantity headers: every unit read, converted or refused, where a header writes
// it; and the numbers converted exactly on their text.

#include <gtest/gtest.h>

#include <string>

#include "keys/header_names.h"
#include "keys/header_unit.h"

namespace zenovar::keys {
namespace {

using Q = Quantity;
using K = HeaderUnit::Kind;
using S = UnitScale;

// One row of the table: header and quantity go into UnitOfHeader, and kind, scale and the text
// field are the expected result; scale defaults to Same and the text to empty, so Own rows list
// only three fields.
struct UnitCase {
    const char* header;
    Quantity quantity;
    HeaderUnit::Kind kind;
    UnitScale scale = UnitScale::Same;
    const char* symbolOrWritten = "";  // Converted: the symbol; Refused: as written
};

// Units are judged per quantity: "м" is Own for range and height but Refused for speed and time,
// "с" is Own for time but Refused for height, and "мин" is Converted for time yet Refused for
// angle.
TEST(HeaderUnit, EveryUnitOfTheTable) {
    // Brackets that hold no unit, a non-unit word such as "(max)" or the quantity's own symbol
    // leave the header Own. A header that writes the same unit twice stays Own, while two
    // different units are Refused with both written, joined by ", ". Converted rows always report
    // the Russian symbol even where the header wrote "km/s" or "minutes", whereas Refused rows
    // keep the unit exactly as written, e.g. "km/h" and "radians".
    const UnitCase cases[] = {
        // The program's own units, in the forms teachers and the program write them.
        {"Начальная скорость, м/с", Q::InitialSpeed, K::Own},
        {"v0, m/s", Q::InitialSpeed, K::Own},
        {"v₀ (м/с)", Q::InitialSpeed, K::Own},
        {"Скорость, м/сек", Q::InitialSpeed, K::Own},
        {"Скорость (метров в секунду)", Q::InitialSpeed, K::Own},
        {"v0 м/с", Q::InitialSpeed, K::Own},
        {"Угол броска, °", Q::ThrowAngle, K::Own},
        {"Угол, град", Q::ThrowAngle, K::Own},
        {"Угол, град.", Q::ThrowAngle, K::Own},
        {"угла броска (градусы)", Q::ThrowAngle, K::Own},
        {"Угол в градусах", Q::ThrowAngle, K::Own},
        {"Угол (в градусах)", Q::ThrowAngle, K::Own},
        {"angle, deg", Q::ThrowAngle, K::Own},
        {"angle (degrees)", Q::ThrowAngle, K::Own},
        {"Время полёта, с", Q::FlightTime, K::Own},
        {"времени полета (сек)", Q::FlightTime, K::Own},
        {"Время, секунды", Q::FlightTime, K::Own},
        {"t с", Q::FlightTime, K::Own},
        {"t s", Q::FlightTime, K::Own},
        {"T (sec)", Q::FlightTime, K::Own},
        {"Дальность полёта, м", Q::FlightRange, K::Own},
        {"Дальность (в метрах)", Q::FlightRange, K::Own},
        {"s m", Q::FlightRange, K::Own},
        {"Range, meters", Q::FlightRange, K::Own},
        {"h, м", Q::MaxHeight, K::Own},
        // No unit at all, brackets without one, and a quantity's own symbol.
        {"Скорость", Q::InitialSpeed, K::Own},
        {"Дальность (по горизонтали)", Q::FlightRange, K::Own},
        {"Высота (max)", Q::MaxHeight, K::Own},
        {"Угол (с горизонтом)", Q::ThrowAngle, K::Own},
        {"Дальность S", Q::FlightRange, K::Own},
        {"Дальность (S), м", Q::FlightRange, K::Own},
        {"Высота h", Q::MaxHeight, K::Own},
        {"Высота (h)", Q::MaxHeight, K::Own},
        {"Скорость, м/с (начальная)", Q::InitialSpeed, K::Own},
        {"Скорость (м/с), м/с", Q::InitialSpeed, K::Own},
        // Converted exactly.
        {"Скорость, км/с", Q::InitialSpeed, K::Converted, S::Times1000, "км/с"},
        {"v0 (km/s)", Q::InitialSpeed, K::Converted, S::Times1000, "км/с"},
        {"Время, мин", Q::FlightTime, K::Converted, S::Times60, "мин"},
        {"Время (минуты)", Q::FlightTime, K::Converted, S::Times60, "мин"},
        {"time, min", Q::FlightTime, K::Converted, S::Times60, "мин"},
        {"Время, ч", Q::FlightTime, K::Converted, S::Times3600, "ч"},
        {"Время (часов)", Q::FlightTime, K::Converted, S::Times3600, "ч"},
        {"t, h", Q::FlightTime, K::Converted, S::Times3600, "ч"},
        {"time (hours)", Q::FlightTime, K::Converted, S::Times3600, "ч"},
        {"Дальность (км)", Q::FlightRange, K::Converted, S::Times1000, "км"},
        {"Дальность, километры", Q::FlightRange, K::Converted, S::Times1000, "км"},
        {"S, km", Q::FlightRange, K::Converted, S::Times1000, "км"},
        {"Дальность S км", Q::FlightRange, K::Converted, S::Times1000, "км"},
        {"Высота, см", Q::MaxHeight, K::Converted, S::Per100, "см"},
        {"h (cm)", Q::MaxHeight, K::Converted, S::Per100, "см"},
        {"Высота, мм", Q::MaxHeight, K::Converted, S::Per1000, "мм"},
        {"height, mm", Q::MaxHeight, K::Converted, S::Per1000, "мм"},
        {"Высота подъёма (в сантиметрах)", Q::MaxHeight, K::Converted, S::Per100, "см"},
        // Refused, named as written.
        {"Скорость, км/ч", Q::InitialSpeed, K::Refused, S::Same, "км/ч"},
        {"v0 (km/h)", Q::InitialSpeed, K::Refused, S::Same, "km/h"},
        {"Скорость, м/мин", Q::InitialSpeed, K::Refused, S::Same, "м/мин"},
        {"Скорость, узлы", Q::InitialSpeed, K::Refused, S::Same, "узлы"},
        {"Скорость, м/с²", Q::InitialSpeed, K::Refused, S::Same, "м/с²"},
        {"Скорость, м", Q::InitialSpeed, K::Refused, S::Same, "м"},
        {"Угол, рад", Q::ThrowAngle, K::Refused, S::Same, "рад"},
        {"angle (radians)", Q::ThrowAngle, K::Refused, S::Same, "radians"},
        {"Угол, мин", Q::ThrowAngle, K::Refused, S::Same, "мин"},
        {"Угол, ′", Q::ThrowAngle, K::Refused, S::Same, "′"},
        {"Время, мс", Q::FlightTime, K::Refused, S::Same, "мс"},
        {"Время, сутки", Q::FlightTime, K::Refused, S::Same, "сутки"},
        {"Время, м", Q::FlightTime, K::Refused, S::Same, "м"},
        {"Дальность, дм", Q::FlightRange, K::Refused, S::Same, "дм"},
        {"Дальность, ft", Q::FlightRange, K::Refused, S::Same, "ft"},
        {"Дальность (мили)", Q::FlightRange, K::Refused, S::Same, "мили"},
        {"Высота, с", Q::MaxHeight, K::Refused, S::Same, "с"},
        {"Скорость (км/с), м/с", Q::InitialSpeed, K::Refused, S::Same, "км/с, м/с"},
    };
    for (const UnitCase& c : cases) {
        // The quantity is passed separately, so the same unit text is matched against that
        // quantity's units rather than by the header alone.
        const HeaderUnit unit = UnitOfHeader(c.header, c.quantity);
        EXPECT_EQ(unit.kind, c.kind) << c.header;
        // Scale is checked for every row, so Own and Refused results must carry Same; only
        // Converted rows may report another scale.
        EXPECT_EQ(unit.scale, c.scale) << c.header;
        // symbol is compared only for Converted and written only for Refused; neither field is
        // checked for Own rows, and the unused field of the other two kinds is not checked either.
        if (c.kind == K::Converted) {
            EXPECT_EQ(unit.symbol, c.symbolOrWritten) << c.header;
        } else if (c.kind == K::Refused) {
            EXPECT_EQ(unit.written, c.symbolOrWritten) << c.header;
        }
    }
}

// The headers with units still name their quantities.
TEST(HeaderUnit, HeadersStillNameTheirQuantities) {
    // Each of these headers has a unit that is converted or refused, including a bare trailing
    // unit word as in "Время ч" and "Дальность мм", and QuantityOfHeader must still name the
    // quantity, so the unit check never hides which column a header titles.
    for (const auto& [header, quantity] : std::initializer_list<std::pair<const char*, Quantity>>{
             {"Скорость, км/ч", Q::InitialSpeed},
             {"Время, мин", Q::FlightTime},
             {"Дальность (км)", Q::FlightRange},
             {"Угол, рад", Q::ThrowAngle},
             {"Время ч", Q::FlightTime},
             {"Дальность мм", Q::FlightRange},
         }) {
        EXPECT_EQ(QuantityOfHeader(header), quantity) << header;
    }
}

// The expected outputs are exact decimal results worked on the text, not on a binary double:
// "1,0000000001" times 3600 gives "3600,00000036", and a twenty-digit integer times 60 gives
// "5999999999999999999940" with no overflow. Scaling by a power of ten moves the mark, "1,2345"
// times 1000 giving "1234,5" and "5" per 100 giving "0,05"; trailing zeros after the mark and
// leading zeros go, so "007,50" at Same becomes "7,5".
TEST(ScaledNumberText, ExactlyOnTheDecimalText) {
    const struct {
        // An exponent suffix is kept as written and only the mantissa is scaled, even when the
        // suffix is incomplete: "1.5e3" times 60 gives "90e3" and "1e+" per 100 gives "0.01e+".
        const char* text;
        char decimal;
        UnitScale scale;
        const char* scaled;  // nullptr: not a plain decimal, left as it is
    } cases[] = {
        {"1,2", ',', S::Times1000, "1200"},
        {"1,2345", ',', S::Times1000, "1234,5"},
        {"0,0005", ',', S::Times1000, "0,5"},
        {"5", ',', S::Per100, "0,05"},
        {"123", ',', S::Per100, "1,23"},
        {"-5", ',', S::Per1000, "-0,005"},
        {"2,5", ',', S::Times60, "150"},
        {"0,5", ',', S::Times3600, "1800"},
        {"1,0000000001", ',', S::Times3600, "3600,00000036"},
        {"99999999999999999999", '.', S::Times60, "5999999999999999999940"},
        {"1.5e3", '.', S::Times60, "90e3"},
        {"1,5E-3", ',', S::Times1000, "1500E-3"},
        {"1e+", '.', S::Per100, "0.01e+"},
        {" +7 ", ',', S::Times1000, "+7000"},
        {"5,", ',', S::Times1000, "5000"},
        {",5", ',', S::Times1000, "500"},
        {"0", ',', S::Times3600, "0"},
        {"-0", ',', S::Times60, "-0"},
        {"007,50", ',', S::Same, "7,5"},
        {"Inf", ',', S::Times1000, nullptr},
        {"Nan", ',', S::Times60, nullptr},
        {"2x", ',', S::Times1000, nullptr},
        {"1.5", ',', S::Times1000, nullptr},  // the other mark: the compute refuses it
        {"1,2,3", ',', S::Times1000, nullptr},
        {"1e", ',', S::Times1000, "1000e"},  // refused by the compute either way
        {",", ',', S::Times1000, nullptr},
        {"", ',', S::Times1000, nullptr},
        {"1 000", ',', S::Times1000, nullptr},
    };
    // Refused texts return false: Inf, Nan, trailing letters, the other decimal mark, two marks, a
    // lone mark, an empty string and digit groups. Surrounding spaces are trimmed and the sign
    // kept, so " +7 " gives "+7000" and "-0" stays "-0".
    for (const auto& c : cases) {
        // The sentinel shows that out is left unwritten whenever the function returns false.
        std::string out = "untouched";
        const bool scaled = ScaledNumberText(c.text, c.decimal, c.scale, out);
        EXPECT_EQ(scaled, c.scaled != nullptr) << c.text;
        EXPECT_EQ(out, c.scaled != nullptr ? c.scaled : "untouched") << c.text;
    }
}

}  // namespace
}  // namespace zenovar::keys
