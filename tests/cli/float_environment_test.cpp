// SPDX-License-Identifier: MIT
// zenovar-cli computes in its own floating-point environment, whatever it inherits: started
// with a library preloaded that leaves the x87 precision at 53 bits, the invalid operation
// unmasked or rounding downwards, it writes exactly what it writes when started plainly, and a
// failure is its message, never a signal.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Outcome {
    std::string out;
    std::string err;
    int status = -1;  // the exit status, or 128 + the signal
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "status " << o.status << ", stdout \"" << o.out << "\", stderr \"" << o.err << "\"";
}

// The program with the decimal comma, in an environment of its own; `spoil` as
// support/spoiled_float_environment.h names it ("" for none).
Outcome RunCli(const std::string& spoil, const std::string& arguments) {
    char errors[] = "/tmp/zenovar-cli-stderr-XXXXXX";
    const int fd = mkstemp(errors);
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    close(fd);
    // The sanitizers' runtime would refuse a library preloaded before it.
    const std::string command =
        std::string("env -i LC_ALL=C ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD=") +
        ZENOVAR_SPOILER + " ZENOVAR_SPOIL_FPU=" + spoil + " " + ZENOVAR_CLI +
        " --decimal-separator=, '--thousand-separator= ' " + arguments + " 2>" + errors;
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("popen failed");
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        outcome.out.append(buffer, n);
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream err(errors);
    std::stringstream text;
    text << err.rdbuf();
    outcome.err = text.str();
    std::remove(errors);
    return outcome;
}

const char* const kSpoilers[] = {"precision53", "trap-invalid", "round-down"};

TEST(CliFloatEnvironment, ResultsAreThoseOfAPlainStart) {
    const Outcome plain = RunCli("", "v0=10 angle=90");
    ASSERT_EQ(plain.status, 0);
    // 64-bit precision: with 53 bits the range would be 9,16256983056359E-10.
    EXPECT_NE(plain.out.find("range=9,16257536220733E-10\n"), std::string::npos) << plain.out;
    for (const char* spoil : kSpoilers) {
        SCOPED_TRACE(spoil);
        EXPECT_EQ(RunCli(spoil, "v0=10 angle=90"), plain);
        EXPECT_EQ(RunCli(spoil, "time=2 range=30"), RunCli("", "time=2 range=30"));
    }
}

TEST(CliFloatEnvironment, AnInvalidOperationIsItsMessageNotASignal) {
    const Outcome plain = RunCli("", "v0=0 range=0");
    EXPECT_EQ(plain, (Outcome{"", "Invalid floating point operation\n", 1}));
    for (const char* spoil : kSpoilers) {
        SCOPED_TRACE(spoil);
        EXPECT_EQ(RunCli(spoil, "v0=0 range=0"), plain);
        EXPECT_EQ(RunCli(spoil, "v0=Nan angle=1"), RunCli("", "v0=Nan angle=1"));
    }
}

}  // namespace
