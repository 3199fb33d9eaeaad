// SPDX-License-Identifier: MIT
#include "solver/pairs.h"

#include <cassert>

namespace zenovar {

namespace {

using Q = Quantity;

// Nine pairs are computable and flight time with maximum height is not. The order inside an entry,
// not the caller's, decides which value is read first and which is the first argument of
// `compute`.
constexpr PairRule kPairs[] = {
    {Q::InitialSpeed, Q::ThrowAngle, Outcome::Compute, FromSpeedAndAngle},
    {Q::InitialSpeed, Q::FlightTime, Outcome::Compute, FromSpeedAndTime},
    {Q::InitialSpeed, Q::FlightRange, Outcome::Compute, FromSpeedAndRange},
    {Q::InitialSpeed, Q::MaxHeight, Outcome::Compute, FromSpeedAndHeight},
    {Q::FlightTime, Q::ThrowAngle, Outcome::Compute, FromTimeAndAngle},
    {Q::FlightRange, Q::ThrowAngle, Outcome::Compute, FromRangeAndAngle},
    {Q::MaxHeight, Q::ThrowAngle, Outcome::Compute, FromHeightAndAngle},
    {Q::FlightTime, Q::FlightRange, Outcome::Compute, FromTimeAndRange},
    {Q::FlightTime, Q::MaxHeight, Outcome::CannotCompute, nullptr},
    {Q::FlightRange, Q::MaxHeight, Outcome::Compute, FromRangeAndHeight},
};

}  // namespace

PairRule PairOutcome(Quantity a, Quantity b) {
    // The same quantity twice is in no entry, so it is answered before the search.
    if (a == b) return {a, b, Outcome::CannotCompute, nullptr};
    for (const PairRule& rule : kPairs) {
        // The test accepts either order, so a caller's (ThrowAngle, InitialSpeed) finds the
        // (InitialSpeed, ThrowAngle) entry.
        if ((rule.first == a && rule.second == b) || (rule.first == b && rule.second == a)) {
            return rule;
        }
    }
    // With NDEBUG the assert is gone, and a pair missing from the table falls through to
    // CannotCompute.
    assert(false && "every pair of two different quantities is in the table");
    return {a, b, Outcome::CannotCompute, nullptr};
}

}  // namespace zenovar
