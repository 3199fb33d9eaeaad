// SPDX-License-Identifier: MIT
#pragma once
// Names a failure by its class and message, so tests can compare failures as text.

#include <exception>
#include <functional>
#include <string>

#include "numtext/exception.h"
#include "solver/real.h"

namespace zenovar {

// "EDivByZero: Division by zero", "EConvertError: \"x\" is an invalid float", ...
inline std::string FailureName(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const EConvertError& e) {
        return "EConvertError: " + e.Message();
    } catch (const EDivByZero& e) {
        return "EDivByZero: " + e.Message();
    } catch (const EInvalidOp& e) {
        return "EInvalidOp: " + e.Message();
    } catch (const EOverflow& e) {
        return "EOverflow: " + e.Message();
    } catch (...) {
        return "something else";
    }
}

// The failure `operation` raises, named as above, or "no fault".
inline std::string FaultOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (...) {
        return FailureName(std::current_exception());
    }
    return "no fault";
}

}  // namespace zenovar
