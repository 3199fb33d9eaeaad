// SPDX-License-Identifier: MIT
#pragma once
// A failure of the compute command as data: which of the program's four failures it is and the
// message the error box shows for it.
//
//   Failure{FailureKind::Convert, "\"x\" is an invalid float"}     code "convert"
//   Failure{FailureKind::DivByZero, "Division by zero"}             code "division-by-zero"
//   Failure{FailureKind::InvalidOp, "Invalid floating point operation"}  code "invalid-operation"
//   Failure{FailureKind::Overflow, "Floating point overflow"}       code "overflow"
//
// Raise() turns it back into the exception it stands for (EConvertError, EDivByZero, EInvalidOp,
// EOverflow), for a caller whose failures travel as exceptions.

#include <exception>
#include <string>
#include <string_view>

namespace zenovar {

enum class FailureKind { Convert, DivByZero, InvalidOp, Overflow };

struct Failure {
    FailureKind kind = FailureKind::Convert;
    std::string message;

    friend bool operator==(const Failure&, const Failure&) = default;
};

// The stable machine-readable code of a kind, as listed above.
std::string_view FailureCode(FailureKind kind);

// The exception class a kind stands for: "EConvertError", "EDivByZero", "EInvalidOp",
// "EOverflow".
std::string_view FailureClassName(FailureKind kind);

// The failure an exception of the program stands for. Anything that is not one of the four
// failures is rethrown: it is a defect, not an outcome.
Failure FailureOf(std::exception_ptr exception);

// Throws the exception `failure` stands for, with its message.
[[noreturn]] void Raise(const Failure& failure);

}  // namespace zenovar
