// SPDX-License-Identifier: MIT
// The codes and the pair table the compute command's plan is built from.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "numtext/exception.h"
#include "solver/failure.h"
#include "solver/pairs.h"
#include "solver/quantity.h"
#include "solver/real.h"
#include "solver/verdict.h"
#include "support/extended_values.h"

namespace zenovar {
namespace {

using Q = Quantity;

// Every position from 0 up to kQuantityCount must name a quantity that maps back to the same
// position. Because 5 is already outside the list, the positions 0 to 4 are the whole list.
TEST(QuantityAt, PositionsOutsideTheListNameNoQuantity) {
    for (int position = 0; position < kQuantityCount; ++position) {
        ASSERT_TRUE(QuantityAt(position).has_value());
        EXPECT_EQ(PositionOf(QuantityAt(position)), position);
    }
    // Positions just past either end, and the two int extremes, must give no quantity, so a raw
    // index outside the list never turns into a quantity.
    for (int position :
         {-1, -2, 5, 6, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        EXPECT_FALSE(QuantityAt(position).has_value()) << position;
    }
    // The reverse direction for an empty selection: the absence of a quantity maps to the
    // kNoSelection position.
    EXPECT_EQ(PositionOf(std::nullopt), kNoSelection);
}

// Machine-readable output promises these codes; they must not drift with the texts.
TEST(Codes, FatesAndFailuresHaveStableCodes) {
    // Codes are checked as exact strings next to the Russian texts, so changing a displayed text
    // cannot quietly change the code a machine reads, and the reverse holds too.
    EXPECT_EQ(FateCode(Fate::FallsBack), "falls");
    EXPECT_EQ(FateCode(Fate::EarthSatellite), "earth-satellite");
    EXPECT_EQ(FateCode(Fate::SunSatellite), "sun-satellite");
    EXPECT_EQ(FateCode(Fate::LeavesSolarSystem), "leaves-solar-system");
    EXPECT_EQ(FateText(Fate::FallsBack), "Тело упадет  на Землю");
    EXPECT_EQ(FateText(Fate::LeavesSolarSystem), "Тело покинет пределы Солнечной системы");

    EXPECT_EQ(FailureCode(FailureKind::Convert), "convert");
    EXPECT_EQ(FailureCode(FailureKind::DivByZero), "division-by-zero");
    EXPECT_EQ(FailureCode(FailureKind::InvalidOp), "invalid-operation");
    EXPECT_EQ(FailureCode(FailureKind::Overflow), "overflow");
}

// A NaN speed cannot be ordered against the cosmic speeds, so the verdict raises EInvalidOp
// instead of picking a fate. 7910 m/s is exactly the first cosmic speed and already counts as an
// Earth satellite, so the bound is inclusive.
TEST(VelocityFates, NaNSpeedIsAnInvalidOperation) {
    EXPECT_THROW(VelocityFates(std::numeric_limits<Extended>::quiet_NaN()), EInvalidOp);
    EXPECT_EQ(VelocityFates(7910), std::vector<Fate>{Fate::EarthSatellite});
}

// A failure carried as data comes back as the exception it was, with the same message.
TEST(Failure, RaiseGivesBackTheExceptionItWasMadeFrom) {
    // Turns one exception into a Failure through an exception_ptr, checks the stored message,
    // raises it again and catches it as the same class. The kind is returned on every path, so the
    // caller's check of the kind still runs after a mismatch.
    const auto roundTrip = [](const auto& exception) {
        const Failure failure = FailureOf(std::make_exception_ptr(exception));
        EXPECT_EQ(failure.message, exception.Message());
        try {
            Raise(failure);
        } catch (const std::decay_t<decltype(exception)>& raised) {
            EXPECT_EQ(raised.Message(), exception.Message());
            return failure.kind;
        } catch (...) {
            // Any other exception here means Raise rebuilt a different class from the kind it was
            // given.
            ADD_FAILURE() << "another exception for " << failure.message;
        }
        return failure.kind;
    };
    // EConvertError carries its own message text; the other three are built with their default
    // messages.
    EXPECT_EQ(roundTrip(EConvertError("\"x\" is an invalid float")), FailureKind::Convert);
    EXPECT_EQ(roundTrip(EDivByZero()), FailureKind::DivByZero);
    EXPECT_EQ(roundTrip(EInvalidOp()), FailureKind::InvalidOp);
    EXPECT_EQ(roundTrip(EOverflow()), FailureKind::Overflow);
}

// Only the four fault classes become a Failure; anything else, such as std::bad_alloc, comes back
// out of FailureOf unchanged.
TEST(Failure, AnythingElseIsNotAnOutcome) {
    EXPECT_THROW(FailureOf(std::make_exception_ptr(std::bad_alloc())), std::bad_alloc);
}

// Every choice of two quantities, in both orders: what is read first and what is done.
TEST(PairOutcome, EveryPairInEitherOrder) {
    // readFirst is the quantity whose field the compute reads first, independent of which list it
    // was chosen in.
    struct Row {
        Q a, b;
        Outcome outcome;
        Q readFirst;
    };
    // The five quantities give ten unordered pairs. All of them compute except flight time with
    // maximum height, which fix the same thing (h = g·t²/8) and leave speed and angle open.
    const Row rows[] = {
        {Q::InitialSpeed, Q::ThrowAngle, Outcome::Compute, Q::InitialSpeed},
        {Q::InitialSpeed, Q::FlightTime, Outcome::Compute, Q::InitialSpeed},
        {Q::InitialSpeed, Q::FlightRange, Outcome::Compute, Q::InitialSpeed},
        {Q::InitialSpeed, Q::MaxHeight, Outcome::Compute, Q::InitialSpeed},
        {Q::ThrowAngle, Q::FlightTime, Outcome::Compute, Q::FlightTime},
        {Q::ThrowAngle, Q::FlightRange, Outcome::Compute, Q::FlightRange},
        {Q::ThrowAngle, Q::MaxHeight, Outcome::Compute, Q::MaxHeight},
        {Q::FlightTime, Q::FlightRange, Outcome::Compute, Q::FlightTime},
        {Q::FlightRange, Q::MaxHeight, Outcome::Compute, Q::FlightRange},
        {Q::FlightTime, Q::MaxHeight, Outcome::CannotCompute, Q::FlightTime},
    };
    for (const Row& row : rows) {
        // Each row is tried as (a, b) and as (b, a), so the rule may not depend on list order.
        for (const auto& [x, y] : {std::pair{row.a, row.b}, std::pair{row.b, row.a}}) {
            const PairRule rule = PairOutcome(x, y);
            const std::string where =
                std::to_string(PositionOf(x)) + ", " + std::to_string(PositionOf(y));
            EXPECT_EQ(rule.outcome, row.outcome) << where;
            // A compute function is present exactly for the Compute outcome, so a caller may test
            // either one.
            EXPECT_EQ(rule.compute != nullptr, row.outcome == Outcome::Compute) << where;
            if (row.outcome == Outcome::Compute) {
                // The read order comes from the row, not from the argument order: (ThrowAngle,
                // FlightTime) and (FlightTime, ThrowAngle) both read FlightTime first, and second
                // is then the other member of the pair.
                EXPECT_EQ(rule.first, row.readFirst) << where;
                EXPECT_EQ(rule.second, row.readFirst == row.a ? row.b : row.a) << where;
            }
        }
    }
    // The same quantity in both lists is never computable, whichever it is; Q(q) converts the
    // position straight to the enum.
    for (int q = 0; q < kQuantityCount; ++q) {
        EXPECT_EQ(PairOutcome(Q(q), Q(q)).outcome, Outcome::CannotCompute) << q;
    }
}

}  // namespace
}  // namespace zenovar
