// SPDX-License-Identifier: MIT
#pragma once
// The program's failures: every one carries the message the error box shows.

#include <exception>
#include <string>

namespace zenovar {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A text that is not a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace zenovar
