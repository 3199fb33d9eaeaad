// SPDX-License-Identifier: MIT
#include "variants/nice_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "variants/request_problem.h"

namespace zenovar::variants {
namespace {

// texts holds the expected first, second and last values, or every value when the grid is that
// short; size is the expected count.
struct GridCase {
    std::string from, to, step;
    std::vector<std::string> texts;  // first, second, …, last (all when short)
    std::size_t size;
};

// A grid holds the positive multiples of the step within from…to, written with the step's number
// of decimals. For example, 2…20 by 0,5 gives 2,0, 2,5, …, 20,0, which is (20−2)/0,5+1 = 37
// values. A point is accepted as input but the output uses a comma; 0,05…0,3 by 0,1 starts at 0,1
// because 0,05 is not a multiple.
TEST(NiceGrid, MultiplesOfTheStepWithItsDecimals) {
    const std::vector<GridCase> cases = {
        {"10", "30", "1", {"10", "11", "30"}, 21},
        {"15", "75", "5", {"15", "20", "75"}, 13},
        {"1,0", "4,0", "0,1", {"1,0", "1,1", "4,0"}, 31},
        {"1.0", "4.0", "0.1", {"1,0", "1,1", "4,0"}, 31},
        {"2", "20", "0,5", {"2,0", "2,5", "20,0"}, 37},
        {"0,05", "0,3", "0,1", {"0,1", "0,2", "0,3"}, 3},
        {"100", "900", "10", {"100", "110", "900"}, 81},
        {"0", "3", "1", {"1", "2", "3"}, 3},  // positive multiples only
        {"0,01", "0,09", "0,04", {"0,04", "0,08"}, 2},
        {"7", "7", "7", {"7"}, 1},
        {"990", "999", "1", {"990", "991", "999"}, 10},
        {"1000", "9000", "1000", {"1000", "2000", "9000"}, 9},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.from + "…" + c.to + " by " + c.step);
        const NiceGrid grid = MakeNiceGrid(Quantity::FlightTime, c.from, c.to, c.step);
        ASSERT_EQ(grid.size(), c.size);
        EXPECT_EQ(grid.Text(0), c.texts[0]);
        if (c.texts.size() > 1) {
            EXPECT_EQ(grid.Text(1), c.texts[1]);
        }
        EXPECT_EQ(grid.Text(grid.size() - 1), c.texts.back());
        // The separator argument replaces the comma, so text written with '.' contains no comma.
        EXPECT_EQ(grid.Text(grid.size() - 1, '.').find(','), std::string::npos);
        for (std::size_t i = 0; i < grid.size(); ++i) {
            // Units(i) counts the value in the step's last decimal place, so for 2…20 by 0,5 the
            // value 20,0 is 200 units. IndexOf must map it back to i, and no value may need more
            // than three digits.
            EXPECT_EQ(grid.IndexOf(grid.Units(i)), i);
            EXPECT_LE(grid.Units(i), 999);  // three digits down to the step's last
        }
    }
}

TEST(NiceGrid, NumbersNotOnTheGridHaveNoIndex) {
    const NiceGrid grid = MakeNiceGrid(Quantity::MaxHeight, "2", "20", "0,5");  // units of 0,1
    // An index equal to size() means "not on the grid". Here 21 units is 2,1, which is between
    // grid values.
    EXPECT_EQ(grid.IndexOf(21), grid.size());   // 2,1: not a multiple of 0,5
    EXPECT_EQ(grid.IndexOf(15), grid.size());   // 1,5: below the range
    EXPECT_EQ(grid.IndexOf(205), grid.size());  // 20,5: above it
    // 25 units is 2,5, the second value.
    EXPECT_EQ(grid.IndexOf(25), 1u);
}

struct RefusedCase {
    std::string from, to, step;
    RequestProblem::Kind kind;
    std::string english;
};

TEST(NiceGrid, RangesThatGiveNoNiceNumbersAreRefusedWithTheirReason) {
    using Kind = RequestProblem::Kind;
    const std::vector<RefusedCase> cases = {
        {"10", "1000", "1", Kind::TooFine,
         "the range of v0: a step of 1 is too fine for numbers up to 1000 (more than three "
         "significant digits)"},
        {"1", "4", "0,001", Kind::TooFine,
         "the range of v0: a step of 0,001 is too fine for numbers up to 4 (more than three "
         "significant digits)"},
        {"10,2", "10,8", "1", Kind::Empty,
         "the range of v0 10,2…10,8 holds no multiple of its step 1"},
        {"0", "0,4", "0,5", Kind::Empty, "the range of v0 0…0,4 holds no multiple of its step 0,5"},
        {"30", "10", "1", Kind::Reversed, "the range of v0 ends (10) before it starts (30)"},
        {"10", "30", "0", Kind::ZeroStep, "the range of v0: the step must be above 0"},
        {"10", "30", "0,000", Kind::ZeroStep, "the range of v0: the step must be above 0"},
        {"ab", "30", "1", Kind::NotANumber,
         "the range of v0: 'ab' is not a number (digits and one decimal comma or point)"},
        {"-5", "30", "1", Kind::NotANumber,
         "the range of v0: '-5' is not a number (digits and one decimal comma or point)"},
        {"1e3", "30", "1", Kind::NotANumber,
         "the range of v0: '1e3' is not a number (digits and one decimal comma or point)"},
        {"1,2,3", "30", "1", Kind::NotANumber,
         "the range of v0: '1,2,3' is not a number (digits and one decimal comma or point)"},
        {"", "30", "1", Kind::NotANumber,
         "the range of v0: '' is not a number (digits and one decimal comma or point)"},
        {",", "30", "1", Kind::NotANumber,
         "the range of v0: ',' is not a number (digits and one decimal comma or point)"},
        {"10", "30", "0,0000001", Kind::TooManyDecimals,
         "the range of v0: '0,0000001' has more than 6 decimals"},
        {"10", "99999999999999999999", "1", Kind::TooLarge,
         "the range of v0: '99999999999999999999' is 10^9 or more"},
    };
    // Every case must throw RequestRefused carrying its kind and quantity. TooFine means more than
    // 999 units: 10…1000 by 1 needs 1000, and 1…4 by 0,001 needs 4000. 0…0,4 by 0,5 is Empty
    // because 0 is not a positive multiple.
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.from + " " + c.to + " " + c.step);
        try {
            MakeNiceGrid(Quantity::InitialSpeed, c.from, c.to, c.step);
            // ADD_FAILURE, unlike FAIL, does not leave the test, so the remaining cases are still
            // checked.
            ADD_FAILURE() << "not refused";
        } catch (const RequestRefused& refused) {
            EXPECT_EQ(refused.problem().kind, c.kind);
            EXPECT_EQ(refused.problem().quantity, Quantity::InitialSpeed);
            EXPECT_EQ(RequestProblemText(refused.problem(), keys::KeyLanguage::English), c.english);
            EXPECT_FALSE(RequestProblemText(refused.problem(), keys::KeyLanguage::Russian).empty());
        }
    }
}

TEST(NiceGrid, RussianReasonsNameTheQuantity) {
    try {
        // The Russian text names the quantity in its own wording, not as v0.
        MakeNiceGrid(Quantity::FlightTime, "30", "10", "1");
        FAIL() << "not refused";
    } catch (const RequestRefused& refused) {
        EXPECT_EQ(RequestProblemText(refused.problem(), keys::KeyLanguage::Russian),
                  "Диапазон времени кончается (10) раньше, чем начинается (30)");
    }
}

// DecimalText writes units×10^exponent with as many decimals as −exponent. So 200 with −1 gives
// "20,0", keeping the trailing zero; 5 with −2 gives "0.05", padding the leading zeros; a positive
// exponent appends zeros, as 5 with 1 gives "50".
TEST(DecimalText, WholeUnitsWithTheDecimalsOfTheirExponent) {
    EXPECT_EQ(DecimalText(24, -1, ','), "2,4");
    EXPECT_EQ(DecimalText(200, -1, ','), "20,0");
    EXPECT_EQ(DecimalText(5, 1, ','), "50");
    EXPECT_EQ(DecimalText(5, -2, '.'), "0.05");
    EXPECT_EQ(DecimalText(7, 0, ','), "7");
}

}  // namespace
}  // namespace zenovar::variants
