// SPDX-License-Identifier: MIT
#pragma once
// Where the command line's bytes come from and go to: a file descriptor or a string, behind one
// small interface, so the batch runs the same on standard input, a file and a test's text.
//
//   FdSource in(0, "standard input");    // read(2) in blocks; in.error() after a failed read
//   StringSource text("v0;angle\n20;30\n");
//   FdSink out(1, "standard output");    // collects up to 64 KiB, then write(2)
//   out.Append("v0=20\n");  out.Flush();  // false, and out.error() set, on a write error
//   StringSink collected;  collected.Append("x");  collected.text() == "x"

#include <cstddef>
#include <string>
#include <string_view>

namespace zenovar::cli {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes into `buffer`; 0 at the end of the input or after a read error.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
    // Why the last read failed ("" when none did).
    virtual std::string error() const { return {}; }
};

class FdSource : public ByteSource {
public:
    FdSource(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    std::size_t Read(char* buffer, std::size_t size) override;
    std::string error() const override { return error_; }

private:
    int fd_;
    std::string name_;
    std::string error_;
};

class StringSource : public ByteSource {
public:
    explicit StringSource(std::string_view text) : text_(text) {}
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    std::string_view text_;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Append(std::string_view bytes) = 0;
    void Append(char byte) { Append(std::string_view(&byte, 1)); }
    // Passes on what is collected; false once a write has failed.
    virtual bool Flush() { return true; }
    // Why a write failed ("" when none did).
    virtual std::string error() const { return {}; }
};

class FdSink : public ByteSink {
public:
    static constexpr std::size_t kBlock = 64 * 1024;

    FdSink(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    void Append(std::string_view bytes) override;
    bool Flush() override;
    std::string error() const override { return error_; }

private:
    int fd_;
    std::string name_;
    std::string buffer_;
    std::string error_;
};

class StringSink : public ByteSink {
public:
    void Append(std::string_view bytes) override { text_.append(bytes); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace zenovar::cli
