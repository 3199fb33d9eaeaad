// SPDX-License-Identifier: MIT
#include "solver/failure.h"

#include "numtext/exception.h"
#include "solver/real.h"

namespace zenovar {

std::string_view FailureCode(FailureKind kind) {
    switch (kind) {
        case FailureKind::Convert:
            return "convert";
        case FailureKind::DivByZero:
            return "division-by-zero";
        case FailureKind::InvalidOp:
            return "invalid-operation";
        case FailureKind::Overflow:
            return "overflow";
    }
    // Reached only for a kind outside the four enumerators; that kind gets an empty code.
    return "";
}

std::string_view FailureClassName(FailureKind kind) {
    switch (kind) {
        case FailureKind::Convert:
            return "EConvertError";
        case FailureKind::DivByZero:
            return "EDivByZero";
        case FailureKind::InvalidOp:
            return "EInvalidOp";
        case FailureKind::Overflow:
            return "EOverflow";
    }
    return "";
}

// Rethrowing is the only way to see the stored exception's type. An exception of any other type
// matches no handler and leaves this function.
Failure FailureOf(std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const EConvertError& e) {
        return {FailureKind::Convert, e.Message()};
    } catch (const EDivByZero& e) {
        return {FailureKind::DivByZero, e.Message()};
    } catch (const EInvalidOp& e) {
        return {FailureKind::InvalidOp, e.Message()};
    } catch (const EOverflow& e) {
        return {FailureKind::Overflow, e.Message()};
    }
}

// Only a Convert failure passes its message on. The other three exceptions are built without
// arguments, so failure.message is not used for them. A kind outside the four is thrown as a plain
// Exception carrying the message.
void Raise(const Failure& failure) {
    switch (failure.kind) {
        case FailureKind::Convert:
            throw EConvertError(failure.message);
        case FailureKind::DivByZero:
            throw EDivByZero();
        case FailureKind::InvalidOp:
            throw EInvalidOp();
        case FailureKind::Overflow:
            throw EOverflow();
    }
    throw Exception(failure.message);
}

}  // namespace zenovar
