#include "formulas.h"

namespace zenovar {

// C++ leaves the order in which the two operands of an operator are computed open (GCC computes
// the right one first). That matters only where both operands can fault, and fault differently:
// an overflow on the left, an invalid sine of an infinite angle or square root on the right.
// There the left operand is computed first as a separate step, with the whole formula beside it.

Trajectory FromSpeedAndAngle(Real V0, Real A0) {
    const Real A = A0 * PI / 180;
    Real S = V0 * V0;  // S = (V0 * V0) * sin(A * 2) / G
    S = S * sin(A * 2) / G;
    const Real H = (sin(A) * sin(A)) * (V0 * V0) / 19.6L;
    const Real T = (V0 * 2) * sin(A) / G;
    return {V0, A0, T, S, H};
}

Trajectory FromSpeedAndTime(Real V0, Real T) {
    const Real SI = T * G / (V0 * 2);
    const Real A = arcsin(SI);
    const Real A0 = A * 180 / PI;
    const Real S = ((V0 * V0) * 2 * SI) * sqrt(1 - SI * SI) / G;
    const Real H = (V0 * V0) / 19.6L * (SI * SI);
    return {V0, A0, T, S, H};
}

Trajectory FromSpeedAndRange(Real V0, Real S) {
    const Real SI2 = S * G / (V0 * V0);
    const Real A = (arcsin(SI2)) * 0.5L;
    const Real H = (sin(A) * sin(A)) * (V0 * V0) / 19.6L;
    const Real T = (V0 * 2) * sin(A) / G;
    const Real A0 = A * 180 / PI;
    return {V0, A0, T, S, H};
}

Trajectory FromSpeedAndHeight(Real V0, Real H) {
    const Real SI = sqrt(H * 19.6L / (V0 * V0));
    Real S = (V0 * V0) * 2 * SI;  // S = ((V0 * V0) * 2 * SI) * sqrt(1 - SI * SI) / G
    S = S * sqrt(1 - SI * SI) / G;
    const Real T = (V0 * 2) * SI / G;
    const Real A = arcsin(SI);
    const Real A0 = A * 180 / PI;
    return {V0, A0, T, S, H};
}

Trajectory FromTimeAndAngle(Real T, Real A0) {
    const Real A = A0 * PI / 180;
    Real V0 = T * G;  // V0 = T * G / (sin(A) * 2)
    V0 = V0 / (sin(A) * 2);
    const Real H = (sin(A) * sin(A)) * (V0 * V0) / 19.6L;
    const Real S = (V0 * V0) * sin(A * 2) / G;
    return {V0, A0, T, S, H};
}

Trajectory FromRangeAndAngle(Real S, Real A0) {
    const Real A = A0 * PI / 180;
    Real V0 = S * G;  // V0 = sqrt(S * G / sin(A * 2))
    V0 = sqrt(V0 / sin(A * 2));
    const Real H = (sin(A) * sin(A)) * (V0 * V0) / 19.6L;
    const Real T = (V0 * 2) * sin(A) / G;
    return {V0, A0, T, S, H};
}

Trajectory FromHeightAndAngle(Real H, Real A0) {
    const Real A = A0 * PI / 180;
    Real V0 = H * 19.6L;  // V0 = sqrt(H * 19.6 / (sin(A) * sin(A)))
    V0 = sqrt(V0 / (sin(A) * sin(A)));
    const Real T = (V0 * 2) * sin(A) / G;
    const Real S = (V0 * V0) * sin(A * 2) / G;
    return {V0, A0, T, S, H};
}

Trajectory FromTimeAndRange(Real T, Real S) {
    const Real H = (T * T) * G * 0.125L;
    const Real V0 = sqrt((T * T) * (T * T) * 96.04L + (S * S) * 4) / (T * 2);
    const Real A = arctan((T * T) * G * 0.5L / S);
    const Real A0 = A * 180 / PI;
    return {V0, A0, T, S, H};
}

Trajectory FromRangeAndHeight(Real S, Real H) {
    const Real A = arctan(H * 4 / S);
    const Real A0 = A * 180 / PI;
    const Real V0 = sqrt(H * 19.6L) / sin(A);
    const Real T = (V0 * 2) * sin(A) / G;
    return {V0, A0, T, S, H};
}

}  // namespace zenovar
