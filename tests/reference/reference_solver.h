// SPDX-License-Identifier: MIT
#pragma once
// A second, deliberately plain implementation of the compute command: every operation of the
// formulas is one correctly rounded GNU MPFR operation at 64 bits with the extended exponent
// range and denormals, checked for the arithmetic faults before or after it, in the order the
// formulas are written. Shares no code with src/solver.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "reference_text.h"

namespace zenovar::reference {

enum class Failure { None, Convert, DivisionByZero, InvalidOperation, Overflow };

const char* FailureName(Failure f);
std::string FailureMessage(Failure f);  // the arithmetic ones; Convert carries its own text

// Thrown by the arithmetic below and by the reader used in Solve.
struct Fault {
    Failure kind;
    std::string message;
};

// Raised when an operation's result is left open (a sine or cosine of 2^63 radians or more).
struct LeftOpen {};

// An extended value in MPFR form, with the checked operations.
class Num {
public:
    Num();
    explicit Num(Bits v);
    static Num Decimal(const char* text);  // the nearest extended value to a decimal constant
    Num(const Num& other);
    Num& operator=(const Num& other);
    ~Num();

    Bits Value() const;
    bool IsNaN() const;

    friend Num Add(const Num& a, const Num& b);
    friend Num Sub(const Num& a, const Num& b);
    friend Num Mul(const Num& a, const Num& b);
    friend Num Div(const Num& a, const Num& b);
    friend Num Sin(const Num& a);
    friend Num Cos(const Num& a);
    friend Num ArcSin(const Num& a);
    friend Num ArcTan(const Num& a);
    friend Num Sqrt(const Num& a);
    friend bool Less(const Num& a, const Num& b);          // a < b
    friend bool GreaterEqual(const Num& a, const Num& b);  // a >= b

private:
    struct Impl;
    Impl* p_;
};

Num Add(const Num& a, const Num& b);
Num Sub(const Num& a, const Num& b);
Num Mul(const Num& a, const Num& b);
Num Div(const Num& a, const Num& b);
Num Sin(const Num& a);
Num Cos(const Num& a);
Num ArcSin(const Num& a);
Num ArcTan(const Num& a);
Num Sqrt(const Num& a);
bool Less(const Num& a, const Num& b);
bool GreaterEqual(const Num& a, const Num& b);

struct Action {
    enum class Kind { Focus, Message, Results, Fail };
    Kind kind = Kind::Message;
    int field = 0;
    std::string text;
    std::array<std::string, 5> results;
    Failure failure = Failure::None;
    friend bool operator==(const Action&, const Action&) = default;
};

inline Action MakeAction(Action::Kind kind) {
    Action a;
    a.kind = kind;
    return a;
}

std::string ToString(const Action& a);
std::string ToString(const std::vector<Action>& plan);

struct Plan {
    std::vector<Action> actions;
    bool leftOpen = false;  // the run met an operation whose result is left open
};

// The free-fall acceleration the formulas are written with: the decimal texts of g, 2g and g²,
// each read as a constant of its own.
struct GravityTexts {
    const char* g = "9.8";
    const char* twoG = "19.6";
    const char* gSquared = "96.04";
};

// The compute command for list positions p1, p2 and value texts text1, text2, read and written
// with `separators`, with g, 2g and g² from `gravity`.
Plan Solve(int p1, int p2, std::string_view text1, std::string_view text2, Separators separators,
           const GravityTexts& gravity = {});

// The verdict messages for an initial speed.
std::vector<std::string> Verdict(const Num& V0);

inline const char* const kEnterData = "Введите данные";
inline const char* const kCannotCompute = "Невозможно вычислить";
inline const char* const kFallsBack = "Тело упадет  на Землю";
inline const char* const kEarthSatellite = "Тело станет спутником Земли";
inline const char* const kSunSatellite = "Тело станет спутником Солнца";
inline const char* const kLeavesSolarSystem = "Тело покинет пределы Солнечной системы";

}  // namespace zenovar::reference
