// SPDX-License-Identifier: MIT
// Runs the built zenovar-cli and checks its exact output bytes and exit status.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "keys/spreadsheet/spreadsheet_reader.h"
#include "keys/spreadsheet/utf16_text.h"
#include "numtext/extended_build.h"
#include "solver/school_form.h"
#include "solver/worked_solution.h"
#include "support/compiled_locales.h"

namespace {

// The result of one run: stdout, stderr and the status, which is the exit code or, for a killed
// program, 128 plus the signal number.
struct Outcome {
    std::string out;
    std::string err;
    int status = -1;
};

// Where the program's stdin comes from and its stdout goes to (a file path each; stdout
// empty: a pipe the test reads).
struct Streams {
    // The program reads an empty input unless a test names a file, so it never waits on the test's
    // own stdin.
    std::string in = "/dev/null";
    // A path here, such as /dev/full, is opened write-only without creation, so the file must
    // already exist.
    std::string out;
};

// Runs the program with `args` and exactly the environment `env`.
Outcome RunCli(const std::vector<std::string>& args, const std::vector<std::string>& env,
               const Streams& streams = {}) {
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The file actions run in the child in order: first stdin, then stdout and stderr, then the
    // closing of the pipes' original descriptors.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, streams.in.c_str(), O_RDONLY, 0);
    if (streams.out.empty()) {
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    } else {
        // When stdout is a file, the out pipe's write end is closed in both the child and the
        // parent, so its read end reaches end of file at once and the outcome's out stays empty.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, streams.out.c_str(), O_WRONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    // After the dup2 copies are made, the child holds only descriptors 1 and 2 of these pipes, not
    // their originals.
    for (const int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }

    // argv[0] is the program's path, followed by the test's arguments unchanged.
    std::vector<std::string> argStrings = {ZENOVAR_CLI};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    // posix_spawn takes non-const char pointers, which data() of each string gives; the strings
    // must outlive the spawn.
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The environment is exactly the given list, with nothing inherited from the test, so an
    // "LC_ALL=C" list leaves no PATH or HOME for the program.
    std::vector<std::string> envStrings = env;
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawn returns the error number itself rather than setting errno.
    const int spawned = posix_spawn(&pid, ZENOVAR_CLI, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write ends, so a read reaches end of file once the child's copies
    // close; otherwise the loop below would never end.
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        throw std::runtime_error("cannot start " + std::string(ZENOVAR_CLI));
    }

    Outcome outcome;
    // Both pipes are polled together, so a program that fills one pipe while the test reads only
    // the other cannot block both sides.
    std::array<pollfd, 2> fds = {pollfd{outPipe[0], POLLIN, 0}, pollfd{errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&outcome.out, &outcome.err};
    // This counts the pipes still open; the loop ends when both have reached end of file or
    // failed.
    int open = 2;
    while (open > 0) {
        // The timeout of -1 waits without limit; an interrupted poll is retried, and any other
        // error leaves what was read so far.
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // A closed pipe is set to -1, which poll ignores; a pipe with no event this round is
            // skipped.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            // A hang-up without data is reported through revents too, and the read then returns 0
            // and closes the pipe.
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    // The child is reaped only after both pipes close, retrying when a signal interrupts the wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // For example, a program killed by SIGSEGV (11) gets status 139, the number a shell would
    // report.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

// The program's own locale is fixed, so only the options and the test decide the separators.
Outcome RunCli(const std::vector<std::string>& args) { return RunCli(args, {"LC_ALL=C"}); }

// A decimal comma with a space for thousands, the separators of a Russian locale, given as options
// instead.
const std::vector<std::string> kComma = {"--decimal-separator=,", "--thousand-separator= "};

// The options go after the test's arguments, which the program accepts because options may appear
// anywhere.
std::vector<std::string> WithComma(std::vector<std::string> args) {
    args.insert(args.end(), kComma.begin(), kComma.end());
    return args;
}

void ExpectOutcome(const Outcome& actual, const std::string& out, const std::string& err,
                   int status) {
    EXPECT_EQ(actual.out, out);
    EXPECT_EQ(actual.err, err);
    EXPECT_EQ(actual.status, status);
}

// Two quantities are given, and the other three are derived; the decimal comma from the options
// applies to both input and output.
TEST(CliResults, SpeedAndTimeWithOptionsAfterTheQuantities) {
    ExpectOutcome(RunCli({"v0=20", "time=2", "--decimal-separator=,", "--thousand-separator= "}),
                  "v0=20\nangle=29,3405815758623\ntime=2\nrange=34,868897315516\nheight=4,9\n"
                  "verdict=Тело упадет  на Землю\n",
                  "", 0);
}

// The same two quantities with the options placed before, between and after them give identical
// output.
TEST(CliResults, OptionsAnywhereAndEitherOrder) {
    const std::string expected =
        "v0=17,8465682975747\nangle=33,6900675269427\ntime=2,02030508910442\nrange=30\n"
        "height=5\nverdict=Тело упадет  на Землю\n";
    ExpectOutcome(
        RunCli({"--thousand-separator= ", "range=30", "--decimal-separator=,", "height=5"}),
        expected, "", 0);
    ExpectOutcome(
        RunCli({"height=5", "--decimal-separator=,", "--thousand-separator= ", "range=30"}),
        expected, "", 0);
}

// A speed of 14000 at 45° over 20000000 m crosses the threshold for the satellite verdict instead
// of falling back.
TEST(CliResults, VerdictOfAFastThrow) {
    ExpectOutcome(RunCli(WithComma({"angle=45", "range=20000000"})),
                  "v0=14000\nangle=45\ntime=2020,30508905907\nrange=20000000\n"
                  "height=4999999,99977552\nverdict=Тело станет спутником Солнца\n",
                  "", 0);
}

// Without options, the C locale gives "." as the decimal separator for both reading and printing.
TEST(CliResults, SeparatorsOfTheCLocaleWithoutOptions) {
    ExpectOutcome(RunCli({"v0=10", "angle=45"}),
                  "v0=10\nangle=45\ntime=1.44307506361362\nrange=10.2040816326531\n"
                  "height=2.55102040804873\nverdict=Тело упадет  на Землю\n",
                  "", 0);
    // The C locale has no grouping symbol, so the thousands separator is ",": never accepted.
    ExpectOutcome(RunCli({"v0=1,5", "angle=45"}), "", "\"1,5\" is an invalid float\n", 1);
}

TEST(CliResults, SeparatorsOfTheUsersLocale) {
    zenovar::CompiledLocales locales;
    // The test is skipped when ru_RU cannot be compiled; under it the program prints the same
    // bytes as with the comma options.
    if (!locales.Compile("ru_RU")) GTEST_SKIP() << locales.problem();
    ExpectOutcome(
        RunCli({"v0=20", "time=2"}, {"LOCPATH=" + locales.directory(), "LC_ALL=ru_RU.UTF-8"}),
        "v0=20\nangle=29,3405815758623\ntime=2\nrange=34,868897315516\nheight=4,9\n"
        "verdict=Тело упадет  на Землю\n",
        "", 0);
}

// With v0 = 9,8 and t = 2, sin α = g·t/(2·v0) = 9,8·2/19,6 = 1, so the throw is vertical and its
// range is 0.
TEST(CliResults, DecimalSeparatorOptionOverridesTheLocaleAlone) {
    // Only the decimal separator is set: the C locale's thousands separator "," stays.
    ExpectOutcome(RunCli({"--decimal-separator=;", "v0=9;8", "time=2"}),
                  "v0=9;8\nangle=90;0000000025724\ntime=2\nrange=0\nheight=4;9\n"
                  "verdict=Тело упадет  на Землю\n",
                  "", 0);
}

// One run that ends with a message: its arguments before the comma options, the expected stdout
// and the expected stderr.
struct MessageCase {
    const char* name;
    std::vector<std::string> args;
    const char* out;
    const char* err;
};

// gtest prints the case by its name instead of its bytes.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class CliMessages : public testing::TestWithParam<MessageCase> {};

// Every message the window would show in a box goes to stderr, alone on its line; exit 1.
TEST_P(CliMessages, GoToStderrWithStatusOne) {
    // Every case ends with status 1, whether the message comes from the input or from the
    // arithmetic.
    ExpectOutcome(RunCli(WithComma(GetParam().args)), GetParam().out, GetParam().err, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliMessages,
    testing::Values(
        MessageCase{"first_empty", {"v0=", "angle=x"}, "", "Введите данные\n"},
        MessageCase{"second_empty", {"v0=x", "angle="}, "", "Введите данные\n"},
        MessageCase{"same_quantity", {"v0=1", "v0=2"}, "", "Невозможно вычислить\n"},
        MessageCase{"time_and_height", {"height=5", "time=2"}, "", "Невозможно вычислить\n"},
        MessageCase{"bad_text", {"v0=1.5", "angle=30"}, "", "\"1.5\" is an invalid float\n"},
        // The speed is read first, whichever argument gives it.
        MessageCase{"read_order", {"angle=1.5", "v0=2.5"}, "", "\"2.5\" is an invalid float\n"},
        // Split at the first "=", nothing trimmed.
        MessageCase{"text_with_equals", {"v0==5", "angle=30"}, "", "\"=5\" is an invalid float\n"},
        MessageCase{"text_with_blank", {"v0=20", "angle=30 "}, "", "\"30 \" is an invalid float\n"},
        MessageCase{"division_by_zero", {"v0=0", "time=2"}, "", "Division by zero\n"},
        MessageCase{
            "invalid_operation", {"v0=10", "time=3"}, "", "Invalid floating point operation\n"},
        MessageCase{"overflow", {"v0=1e2500", "angle=30"}, "", "Floating point overflow\n"},
        // The results are printed before the verdict's comparison fails on a NaN speed.
        MessageCase{"nan_speed",
                    {"v0=Nan", "angle=30"},
                    "v0=Nan\nangle=30\ntime=Nan\nrange=Nan\nheight=Nan\n",
                    "Invalid floating point operation\n"}),
    [](const testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// A call the program rejects, with the reason expected between "zenovar-cli: " and the pointer to
// --help.
struct WrongCall {
    const char* name;
    std::vector<std::string> args;
    std::string reason;
};

void PrintTo(const WrongCall& c, std::ostream* os) { *os << c.name; }

class CliWrongCall : public testing::TestWithParam<WrongCall> {};

// One line with the reason and where to look, not the whole usage text.
TEST_P(CliWrongCall, OneLineOnStderrWithStatusTwo) {
    // These run under the C locale with no separator options, since the call is refused before any
    // number is read.
    const Outcome outcome = RunCli(GetParam().args);
    EXPECT_EQ(outcome.out, "");
    // The whole of stderr is this single line, without the usage text.
    EXPECT_EQ(outcome.err, "zenovar-cli: " + GetParam().reason + ". Try 'zenovar-cli --help'.\n");
    EXPECT_EQ(outcome.status, 2);
}

// Appended to each unknown-quantity reason, listing the five names the program reads.
constexpr const char* kNames = " (v0, angle, time, range or height)";

INSTANTIATE_TEST_SUITE_P(
    Calls, CliWrongCall,
    testing::Values(
        WrongCall{"nothing", {}, "expected two NAME=TEXT arguments, got 0"},
        WrongCall{"one_quantity", {"v0=20"}, "expected two NAME=TEXT arguments, got 1"},
        WrongCall{"three_quantities",
                  {"v0=20", "time=2", "angle=30"},
                  "expected two NAME=TEXT arguments, got 3"},
        WrongCall{"unknown_name",
                  {"speed=20", "time=2"},
                  std::string("unknown quantity 'speed'") + kNames},
        WrongCall{"names_are_lower_case",
                  {"V0=20", "time=2"},
                  std::string("unknown quantity 'V0'") + kNames},
        WrongCall{"no_equals", {"v0", "time=2"}, "expected NAME=TEXT, got 'v0'"},
        WrongCall{"no_name", {"=20", "time=2"}, std::string("unknown quantity ''") + kNames},
        WrongCall{"empty_separator",
                  {"v0=20", "time=2", "--decimal-separator="},
                  "--decimal-separator takes exactly one character"},
        WrongCall{"two_byte_separator",
                  {"v0=20", "time=2", "--decimal-separator=,,"},
                  "--decimal-separator takes exactly one character"},
        WrongCall{"non_ascii_separator",
                  {"v0=20", "time=2", "--thousand-separator=\u00a0"},
                  "--thousand-separator takes exactly one character"},
        WrongCall{"separator_without_value",
                  {"v0=20", "time=2", "--decimal-separator"},
                  "--decimal-separator takes its character after '=': --decimal-separator=C"},
        WrongCall{"unknown_option", {"v0=20", "time=2", "--verbose"}, "unknown option '--verbose'"},
        WrongCall{"unknown_short_option", {"-x", "v0=20", "time=2"}, "unknown option '-x'"},
        WrongCall{"control_bytes_shown_on_one_line",
                  {"--a\nb\tc", "v0=20", "time=2"},
                  "unknown option '--a\\x0Ab\\x09c'"},
        WrongCall{"unknown_format",
                  {"--format=xml", "v0=20", "time=2"},
                  "unknown format 'xml' (text, json or csv)"},
        WrongCall{"format_without_value",
                  {"--format", "json", "v0=20", "time=2"},
                  "--format takes its value after '=': --format=text|json|csv"},
        WrongCall{"digits_below_two",
                  {"--digits=1", "v0=20", "time=2"},
                  "--digits takes a whole number from 2 to 15, got '1'"},
        WrongCall{"digits_over_fifteen",
                  {"v0=20", "--digits=16", "time=2"},
                  "--digits takes a whole number from 2 to 15, got '16'"},
        WrongCall{"digits_not_a_number",
                  {"--digits=3.5", "v0=20", "time=2"},
                  "--digits takes a whole number from 2 to 15, got '3.5'"},
        WrongCall{"digits_empty",
                  {"--digits=", "v0=20", "time=2"},
                  "--digits takes a whole number from 2 to 15, got ''"},
        WrongCall{"digits_signed",
                  {"--digits=+3", "v0=20", "time=2"},
                  "--digits takes a whole number from 2 to 15, got '+3'"},
        WrongCall{"digits_without_value",
                  {"--digits", "3", "v0=20", "time=2"},
                  "--digits takes its value after '=': --digits=N"},
        WrongCall{"solution_takes_no_value",
                  {"--solution=yes", "v0=20", "time=2"},
                  "unknown option '--solution=yes'"},
        // After "--" every argument is a NAME=TEXT, options and "--" itself included.
        WrongCall{
            "help_after_end_of_options", {"--", "--help"}, "expected NAME=TEXT, got '--help'"},
        WrongCall{"option_after_end_of_options",
                  {"--", "--decimal-separator=,", "v0=1", "angle=2"},
                  std::string("unknown quantity '--decimal-separator'") + kNames},
        WrongCall{"end_of_options_twice",
                  {"--", "v0=1", "--", "angle=2"},
                  "expected NAME=TEXT, got '--'"},
        WrongCall{"batch_with_quantities",
                  {"--batch", "-", "v0=1"},
                  "--batch takes no NAME=TEXT arguments"},
        WrongCall{"batch_twice", {"--batch", "a", "--batch=b"}, "--batch given twice"},
        WrongCall{"batch_without_file", {"--batch"}, "--batch needs a FILE"},
        WrongCall{"batch_with_empty_file_name", {"--batch="}, "--batch needs a FILE"},
        WrongCall{"g_of_no_book",
                  {"--g=9.7", "v0=20", "time=2"},
                  "--g takes 9,8, 9,81 or 10 (with a comma or a point), got '9.7'"},
        WrongCall{"g_written_otherwise",
                  {"--g=9,810", "v0=20", "time=2"},
                  "--g takes 9,8, 9,81 or 10 (with a comma or a point), got '9,810'"},
        WrongCall{"g_without_value",
                  {"--g", "10", "v0=20", "time=2"},
                  "--g takes its value after '=': --g=9,8, --g=9,81 or --g=10"},
        WrongCall{"output_of_a_compute",
                  {"--output=key.csv", "v0=20", "time=2"},
                  "--output writes the key of --batch FILE; a compute writes to standard output"},
        WrongCall{"output_without_a_name",
                  {"--batch", "a.csv", "--output="},
                  "--output needs a file name: --output=KEY"},
        WrongCall{"output_of_an_unknown_kind",
                  {"--batch", "a.csv", "--output=key.json"},
                  "--output names a key of an unknown kind, 'key.json': .csv (or .txt) for CSV, "
                  ".jsonl for JSON Lines, .ods or .xlsx for a spreadsheet"},
        WrongCall{"output_without_an_extension",
                  {"--batch", "a.csv", "--output=key"},
                  "--output names a key of an unknown kind, 'key': .csv (or .txt) for CSV, "
                  ".jsonl for JSON Lines, .ods or .xlsx for a spreadsheet"},
        WrongCall{"format_contradicts_output",
                  {"--format=json", "--batch", "a.csv", "--output=key.csv"},
                  "--format=json does not match the key 'key.csv' (.csv and .txt are CSV, "
                  ".jsonl JSON Lines, .ods and .xlsx spreadsheets)"},
        WrongCall{"csv_contradicts_jsonl",
                  {"--format=csv", "--batch", "a.csv", "--output=key.jsonl"},
                  "--format=csv does not match the key 'key.jsonl' (.csv and .txt are CSV, "
                  ".jsonl JSON Lines, .ods and .xlsx spreadsheets)"},
        WrongCall{"json_contradicts_a_spreadsheet",
                  {"--format=json", "--batch", "a.ods", "--output=key.xlsx"},
                  "--format=json does not match the key 'key.xlsx' (.csv and .txt are CSV, "
                  ".jsonl JSON Lines, .ods and .xlsx spreadsheets)"}),
    [](const testing::TestParamInfo<WrongCall>& info) { return std::string(info.param.name); });

// Help wins wherever it stands, even after an unknown option as in "--bogus -h", and goes to
// stdout with status 0.
TEST(CliHelp, PrintsUsageOnStdoutWherever) {
    for (const auto& args :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"v0=20", "--help", "time=2"},
          std::vector<std::string>{"--bogus", "-h"}}) {
        const Outcome outcome = RunCli(args);
        EXPECT_EQ(outcome.out.rfind("Usage: zenovar-cli ", 0), 0u) << outcome.out;
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.status, 0);
    }
}

// The version, then the arithmetic the build computes with (whether that is the one the test
// preset expects is the test build_arithmetic's).
TEST(CliVersion, PrintsTheProjectVersionAndTheArithmeticWherever) {
    // The expected text is built from the build's own version and arithmetic macros, so it matches
    // the build under test.
    const std::string version = std::string("zenovar-cli " ZENOVAR_VERSION "\narithmetic: ") +
                                (ZENOVAR_X87 ? "x87" : "software") + "\n";
    for (const auto& args :
         {std::vector<std::string>{"--version"}, std::vector<std::string>{"v0=20", "--version"},
          std::vector<std::string>{"--bogus", "--version", "-h"}}) {
        ExpectOutcome(RunCli(args), version, "", 0);
    }
    // The first of --help and --version counts.
    EXPECT_EQ(RunCli({"--help", "--version"}).out.rfind("Usage: zenovar-cli ", 0), 0u);
}

// "--" may stand before either quantity; the results are those of a plain v0=20, angle=30 run.
TEST(CliEndOfOptions, ArgumentsAfterItAreQuantities) {
    const std::string results =
        "v0=20\nangle=30\ntime=2.04081632647771\nrange=35.3479756640601\n"
        "height=5.10204081606203\nverdict=Тело упадет  на Землю\n";
    ExpectOutcome(RunCli({"--", "v0=20", "angle=30"}), results, "", 0);
    ExpectOutcome(RunCli({"v0=20", "--", "angle=30"}), results, "", 0);
    // Options before it still count.
    ExpectOutcome(
        RunCli({"--decimal-separator=,", "--thousand-separator= ", "--", "v0=20", "angle=30,5"}),
        "v0=20\nangle=30,5\ntime=2,07158515488814\nrange=35,6987635561079\n"
        "height=5,25704469109233\nverdict=Тело упадет  на Землю\n",
        "", 0);
}

// A file for the program to read, removed at the end of the test.
class TempFile {
public:
    // mkstemp replaces the X's in the pattern with a unique name and opens the file, so the path
    // is taken from the pattern afterwards.
    explicit TempFile(const std::string& content) {
        char pattern[] = "/tmp/zenovar-cli-test-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0) throw std::runtime_error("cannot create a temporary file");
        path_ = pattern;
        std::size_t done = 0;
        // Writes are repeated until all the content is in, because one write may take only part of
        // it; a failed write leaves the file short.
        while (done < content.size()) {
            const ssize_t n = write(fd, content.data() + done, content.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        close(fd);
    }
    // The file is removed when the object goes out of scope, even after a failed assertion ends
    // the test.
    ~TempFile() { unlink(path_.c_str()); }
    // Copying is forbidden, so only one object removes the file.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Writing to /dev/full fails with ENOSPC, which the program reports as this line.
constexpr const char* kFull =
    "zenovar-cli: cannot write standard output: No space left on device\n";

TEST(CliWriteError, OnStandardOutputExitsTwoWithAMessage) {
    const TempFile sheet("v0,angle\n20,30\n");
    for (const auto& args :
         {std::vector<std::string>{"v0=20", "angle=30"},
          std::vector<std::string>{"--format=json", "v0=20", "angle=30"},
          std::vector<std::string>{"--format=csv", "v0=20", "angle=30"},
          std::vector<std::string>{"--batch", sheet.path()}, std::vector<std::string>{"--help"},
          std::vector<std::string>{"--version"}}) {
        // stdout is /dev/full here: every call that writes to it, help and version included, exits
        // 2 with the message. A NaN speed gives both its own message and this one, and the status
        // is 2. An empty field writes nothing to stdout, so only its message appears, with status
        // 1.
        ExpectOutcome(RunCli(args, {"LC_ALL=C"}, Streams{"/dev/null", "/dev/full"}), "", kFull, 2);
    }
    // The results are written before the verdict fails on a NaN speed: both are reported.
    ExpectOutcome(RunCli({"v0=Nan", "angle=30"}, {"LC_ALL=C"}, Streams{"/dev/null", "/dev/full"}),
                  "", "Invalid floating point operation\n" + std::string(kFull), 2);
    // Nothing to write: only the message.
    ExpectOutcome(RunCli({"v0=", "angle=30"}, {"LC_ALL=C"}, Streams{"/dev/null", "/dev/full"}), "",
                  "Введите данные\n", 1);
}

// One compute in the machine-readable formats: the numbers with "." whatever the separators
// they were read with, everything on stdout.
struct MachineCase {
    // The case's name, for gtest.
    const char* name;
    std::vector<std::string> args;  // read with the decimal comma
    std::string json;               // the object
    std::string csv;                // the row after the header
    // 0 when results are written, 1 when a message replaces them.
    int status;
};

void PrintTo(const MachineCase& c, std::ostream* os) { *os << c.name; }

class CliMachineFormats : public testing::TestWithParam<MachineCase> {};

// The output must be exactly one object and a newline, and it must parse as JSON.
TEST_P(CliMachineFormats, JsonIsOneValidObjectOnOneLine) {
    std::vector<std::string> args = WithComma(GetParam().args);
    args.push_back("--format=json");
    const Outcome outcome = RunCli(args);
    ExpectOutcome(outcome, GetParam().json + "\n", "", GetParam().status);
    // The parse result is discarded; only whether parsing throws matters.
    EXPECT_NO_THROW((void)nlohmann::json::parse(outcome.out)) << outcome.out;
}

// The format option goes first, to show that it counts wherever it stands.
TEST_P(CliMachineFormats, CsvIsAHeaderAndOneRow) {
    std::vector<std::string> args = WithComma(GetParam().args);
    args.insert(args.begin(), "--format=csv");
    ExpectOutcome(RunCli(args),
                  "v0,angle,time,range,height,verdict,message\n" + GetParam().csv + "\n", "",
                  GetParam().status);
}

// The start of every object without results: g is still given, and every result and the verdict
// are null. Each case appends its message and error code.
const std::string kNoResults =
    R"({"g":"9.8","v0":null,"angle":null,"time":null,"range":null,"height":null,"verdict":null,)";

INSTANTIATE_TEST_SUITE_P(
    Cases, CliMachineFormats,
    testing::Values(
        MachineCase{
            "results",
            {"v0=20", "time=2"},
            R"({"g":"9.8","v0":"20","angle":"29.3405815758623","time":"2","range":"34.868897315516",)"
            R"("height":"4.9","verdict":{"code":"falls","text":"Тело упадет  на Землю"},)"
            R"("message":null,"error":null})",
            "20,29.3405815758623,2,34.868897315516,4.9,falls,",
            0},
        MachineCase{
            "sun_satellite",
            {"angle=45", "range=20000000"},
            R"({"g":"9.8","v0":"14000","angle":"45","time":"2020.30508905907","range":"20000000",)"
            R"("height":"4999999.99977552","verdict":{"code":"sun-satellite",)"
            R"("text":"Тело станет спутником Солнца"},"message":null,"error":null})",
            "14000,45,2020.30508905907,20000000,4999999.99977552,sun-satellite,",
            0},
        MachineCase{"leaves_solar_system",
                    {"v0=16650", "angle=90"},
                    R"({"g":"9.8","v0":"16650","angle":"90","time":"3397.95918367347",)"
                    R"("range":"0.00254007204834952","height":"14144005.1020408",)"
                    R"("verdict":{"code":"leaves-solar-system",)"
                    R"("text":"Тело покинет пределы Солнечной системы"},)"
                    R"("message":null,"error":null})",
                    "16650,90,3397.95918367347,0.00254007204834952,14144005.1020408,"
                    "leaves-solar-system,",
                    0},
        MachineCase{"enter_data",
                    {"v0=", "angle=30"},
                    kNoResults + R"("message":"Введите данные","error":null})",
                    ",,,,,,Введите данные",
                    1},
        MachineCase{"cannot_compute",
                    {"height=5", "time=2"},
                    kNoResults + R"("message":"Невозможно вычислить","error":null})",
                    ",,,,,,Невозможно вычислить",
                    1},
        MachineCase{"convert",
                    {"v0=1.5", "angle=30"},
                    kNoResults + R"("message":"\"1.5\" is an invalid float","error":"convert"})",
                    R"(,,,,,,"""1.5"" is an invalid float")",
                    1},
        MachineCase{"division_by_zero",
                    {"v0=0", "time=2"},
                    kNoResults + R"("message":"Division by zero","error":"division-by-zero"})",
                    ",,,,,,Division by zero",
                    1},
        MachineCase{"invalid_operation",
                    {"v0=10", "time=3"},
                    kNoResults + R"("message":"Invalid floating point operation",)"
                                 R"("error":"invalid-operation"})",
                    ",,,,,,Invalid floating point operation",
                    1},
        MachineCase{"overflow",
                    {"v0=1e2500", "angle=30"},
                    kNoResults + R"("message":"Floating point overflow","error":"overflow"})",
                    ",,,,,,Floating point overflow",
                    1},
        // The results are written before the verdict's comparison fails on a NaN speed.
        MachineCase{
            "nan_speed",
            {"v0=Nan", "angle=30"},
            R"({"g":"9.8","v0":"Nan","angle":"30","time":"Nan","range":"Nan","height":"Nan",)"
            R"("verdict":null,"message":"Invalid floating point operation",)"
            R"("error":"invalid-operation"})",
            "Nan,30,Nan,Nan,Nan,,Invalid floating point operation",
            1},
        // A failure quoting the text as typed: quotes, a backslash, control characters and
        // bytes that are not UTF-8 (U+FFFD in JSON, as they are in CSV).
        MachineCase{"escaped_text",
                    {"v0=a\"b\\c\t\x01\xff,", "angle=30"},
                    kNoResults + R"("message":"\"a\"b\\c\t\u0001)"
                                 "\xEF\xBF\xBD"  // U+FFFD for the byte FF
                                 R"(,\" is an invalid float",)"
                                 R"("error":"convert"})",
                    ",,,,,,\"\"\"a\"\"b\\c\t\x01\xff,\"\" is an invalid float\"",
                    1}),
    [](const testing::TestParamInfo<MachineCase>& info) { return std::string(info.param.name); });

// The answer key of a sheet; the details of the dialect are in batch_test.cpp.
const std::string kRussianSheet =
    "\xEF\xBB\xBFначальной скорости (м/с);угла броска (градусы)\r\n20;30\r\n10;45\r\n";
// The expected key of kRussianSheet: its two headers and its given texts repeated, followed by the
// program's Russian column titles, results and verdict, with the sheet's mark and CRLF line ends
// kept.
const std::string kRussianKey =
    "\xEF\xBB\xBFначальной скорости (м/с);угла броска (градусы);\"Начальная скорость, м/с\";"
    "\"Угол броска, °\";\"Время полёта, с\";\"Дальность полёта, м\";\"Максимальная высота, м\";"
    "Вывод;Сообщение\r\n"
    "20;30;20;30;\"2,04081632647771\";\"35,3479756640601\";\"5,10204081606203\";"
    "Тело упадет  на Землю;\r\n"
    "10;45;10;45;\"1,44307506361362\";\"10,2040816326531\";\"2,55102040804873\";"
    "Тело упадет  на Землю;\r\n";

// The same key comes from stdin ("-") and from a path given as a separate argument or after "=".
TEST(CliBatch, SheetFromStandardInputOrAFile) {
    const TempFile sheet(kRussianSheet);
    ExpectOutcome(RunCli({"--batch", "-"}, {"LC_ALL=C"}, Streams{sheet.path()}), kRussianKey, "",
                  0);
    ExpectOutcome(RunCli({"--batch", sheet.path()}), kRussianKey, "", 0);
    ExpectOutcome(RunCli({"--batch=" + sheet.path()}), kRussianKey, "", 0);
    // The sheet's dialect decides, not the locale nor the text format's options.
    ExpectOutcome(RunCli({"--format=csv", "--batch", sheet.path()}), kRussianKey, "", 0);
}

// One object per row, with the row's texts under "given". A row that fails still gets its object,
// and it makes the status 1.
TEST(CliBatch, JsonLines) {
    const TempFile sheet("v0;angle\n20;30\n1,5;x\n");
    ExpectOutcome(
        RunCli({"--batch", sheet.path(), "--format=json"}),
        R"({"given":["20","30"],"g":"9.8","v0":"20","angle":"30","time":"2.04081632647771",)"
        R"("range":"35.3479756640601","height":"5.10204081606203",)"
        R"("verdict":{"code":"falls","text":"Тело упадет  на Землю"},"message":null,"error":null})"
        "\n"
        R"({"given":["1,5","x"],"g":"9.8","v0":null,"angle":null,"time":null,"range":null,)"
        R"("height":null,)"
        R"("verdict":null,"message":"\"x\" is an invalid float","error":"convert"})"
        "\n",
        "", 1);
}

// The option sets the decimal separator for reading the sheet and printing its key, so "9.8" is
// read as a number.
TEST(CliBatch, DecimalSeparatorOption) {
    const TempFile sheet("v0;angle\n9.8;30\n");
    ExpectOutcome(RunCli({"--batch", sheet.path(), "--decimal-separator=."}),
                  "v0;angle;v0;angle;time;range;height;verdict;message\n"
                  "9.8;30;9.8;30;0.999999999974079;8.48704895694084;1.22499999993649;falls;\n",
                  "", 0);
}

// A sheet the program refuses as a whole.
struct BatchTrouble {
    const char* name;
    std::string path;  // "" for the sheet below
    std::string sheet;
    std::string err;  // after "zenovar-cli: "; "FILE" stands for the sheet's path
};

void PrintTo(const BatchTrouble& c, std::ostream* os) { *os << c.name; }

class CliBatchTrouble : public testing::TestWithParam<BatchTrouble> {};

TEST_P(CliBatchTrouble, OneLineOnStderrWithStatusTwo) {
    const TempFile sheet(GetParam().sheet);
    // An empty path means the temporary file made from the case's sheet.
    const std::string path = GetParam().path.empty() ? sheet.path() : GetParam().path;
    std::string err = "zenovar-cli: " + GetParam().err + "\n";
    // Only the first "FILE" in the message is replaced with the real path.
    if (const std::size_t at = err.find("FILE"); at != std::string::npos) err.replace(at, 4, path);
    // Each refusal leaves stdout empty and exits 2.
    ExpectOutcome(RunCli({"--batch", path}), "", err, 2);
}

// The cases: a missing path, a directory, an empty file, a header row naming one quantity, and a
// UTF-16 sheet.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliBatchTrouble,
    testing::Values(
        BatchTrouble{"missing_file", "/nonexistent/sheet.csv", "",
                     "cannot open FILE: No such file or directory"},
        BatchTrouble{"directory", "/tmp", "", "cannot read FILE: Is a directory"},
        BatchTrouble{"empty_file", "", "",
                     "FILE is empty: its first row must name the two quantities' columns"},
        BatchTrouble{"no_quantity_column", "", "v0;вариант\n20;30\n",
                     "FILE: the first row must name exactly two quantities' columns; it names 1: "
                     "'v0' (v0); its other headers: 'вариант'. A column is found by a header such "
                     "as v0, «Начальная скорость, м/с», α, «Угол броска, °», t, «Время полёта, "
                     "с», S, «Дальность полёта, м», h, «Высота, м»"},
        // UTF-16 with its mark is read (its one column named).
        BatchTrouble{"utf16", "",
                     std::string("\xFF\xFEv\0"
                                 "0\0",
                                 6),
                     "FILE: the first row must name exactly two quantities' columns; it names 1: "
                     "'v0' (v0). A column is found by a header such as v0, «Начальная скорость, "
                     "м/с», α, «Угол броска, °», t, «Время полёта, с», S, «Дальность полёта, м», "
                     "h, «Высота, м»"}),
    [](const testing::TestParamInfo<BatchTrouble>& info) { return std::string(info.param.name); });

// The worked solution the program writes, from the solver itself: its explanations say what
// the command line reads.
std::string SolutionOf(zenovar::Quantity first, zenovar::Quantity second, const char* text1,
                       const char* text2, zenovar::TFormatSettings settings, int digits = 3) {
    // The expected solution comes from the solver's own functions with the command line as the
    // audience, so these tests check how the program places the solution, not the solution's text
    // itself.
    return zenovar::SchoolForm(zenovar::Explain(first, second, text1, text2, settings), digits,
                               zenovar::Audience::CommandLine);
}

TEST(CliSolution, AfterTheResultsInEveryFormat) {
    using zenovar::Quantity;
    // The solution as the text output prints it, with a decimal comma and a space for thousands.
    const std::string comma =
        SolutionOf(Quantity::InitialSpeed, Quantity::FlightTime, "20", "2", {',', ' '});
    // The solution holds no double quote, so the expected outputs can join it into CSV or JSON as
    // plain text.
    ASSERT_EQ(comma.find('"'), std::string::npos);
    // At the default 3 digits, the angle shows as 29,3.
    ASSERT_NE(comma.find("α ≈ 29,3°\n"), std::string::npos) << comma;
    // In text output, the solution follows the results after one empty line.
    ExpectOutcome(RunCli(WithComma({"v0=20", "--solution", "time=2"})),
                  "v0=20\nangle=29,3405815758623\ntime=2\nrange=34,868897315516\nheight=4,9\n"
                  "verdict=Тело упадет  на Землю\n\n" +
                      comma,
                  "", 0);

    // The machine formats: the solution is text for people, with the separators the values
    // were read with; the numbers of the results keep ".".
    const Outcome json = RunCli(WithComma({"--format=json", "--solution", "v0=20", "time=2"}));
    EXPECT_EQ(json.status, 0);
    const nlohmann::json object = nlohmann::json::parse(json.out);
    EXPECT_EQ(object["solution"], comma);
    EXPECT_EQ(object["angle"], "29.3405815758623");
    // The string "\"error\":null" is 12 characters and is followed by a comma, so "solution" must
    // be the key right after error, the last in the object.
    EXPECT_EQ(json.out.find("\"solution\":"), json.out.find("\"error\":null") + 13);

    // Without options, the solution uses the C locale's "." and ","; it is one quoted CSV field,
    // and its line breaks stay inside the quotes.
    ExpectOutcome(
        RunCli({"--format=csv", "--solution", "v0=20", "time=2"}),
        "v0,angle,time,range,height,verdict,message,solution\n"
        "20,29.3405815758623,2,34.868897315516,4.9,falls,,\"" +
            SolutionOf(Quantity::InitialSpeed, Quantity::FlightTime, "20", "2", {'.', ','}) +
            "\"\n",
        "", 0);
}

// The digits of the solution: 3 unless --digits says otherwise; the result lines keep the
// program's texts whatever the digits.
TEST(CliSolution, Digits) {
    using zenovar::Quantity;
    // The results are the same for every --digits value, followed by the empty line that comes
    // before the solution.
    const std::string results =
        "v0=20\nangle=29,3405815758623\ntime=2\nrange=34,868897315516\nheight=4,9\n"
        "verdict=Тело упадет  на Землю\n\n";
    // 2 and 15 are the limits the options accept.
    for (const int digits : {2, 3, 7, 15}) {
        SCOPED_TRACE(digits);
        const std::string option = "--digits=" + std::to_string(digits);
        ExpectOutcome(RunCli(WithComma({option, "--solution", "v0=20", "time=2"})),
                      results + SolutionOf(Quantity::InitialSpeed, Quantity::FlightTime, "20", "2",
                                           {',', ' '}, digits),
                      "", 0);
    }
    const Outcome fifteen = RunCli(WithComma({"--digits=15", "--solution", "v0=20", "time=2"}));
    // At 15 digits, the angle is shown whole, with "=" instead of "≈".
    EXPECT_NE(fifteen.out.find("α = 29,3405815758623°\n"), std::string::npos) << fifteen.out;
    // The last --digits counts, like every repeated option; without --solution it changes
    // nothing.
    EXPECT_EQ(RunCli(WithComma({"--digits=2", "--digits=15", "--solution", "v0=20", "time=2"})).out,
              fifteen.out);
    // Without --solution, the output is just the results, without their trailing empty line.
    ExpectOutcome(RunCli(WithComma({"--digits=2", "v0=20", "time=2"})),
                  results.substr(0, results.size() - 1), "", 0);
}

// Where the compute writes no results the solution says why, after the message on stderr.
TEST(CliSolution, WhyThereIsNoneWhereNoResultsAreWritten) {
    using zenovar::Quantity;
    // With an empty field, the solution on stdout says why there is none, and the message goes to
    // stderr with status 1.
    ExpectOutcome(RunCli({"--solution", "v0=", "time=2"}),
                  SolutionOf(Quantity::InitialSpeed, Quantity::FlightTime, "", "2", {'.', ','}),
                  "Введите данные\n", 1);
    const Outcome bad = RunCli({"--solution", "v0=x", "time=2"});
    EXPECT_EQ(bad.err, "\"x\" is an invalid float\n");
    EXPECT_TRUE(bad.out.starts_with("Решения нет: «x» в v0= (начальная скорость) — не число.\n"))
        << bad.out;
    // v0=0 with a time fails as a division by zero, and the JSON still carries the solution.
    const Outcome json = RunCli({"--solution", "--format=json", "v0=0", "time=2"});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(nlohmann::json::parse(json.out)["solution"],
              SolutionOf(Quantity::InitialSpeed, Quantity::FlightTime, "0", "2", {'.', ','}))
        << json.out;
    // Time and height give no results, yet the CSV row carries the message and the solution.
    ExpectOutcome(RunCli({"--solution", "--format=csv", "height=5", "time=2"}),
                  "v0,angle,time,range,height,verdict,message,solution\n"
                  ",,,,,,Невозможно вычислить,\"" +
                      SolutionOf(Quantity::MaxHeight, Quantity::FlightTime, "5", "2", {'.', ','}) +
                      "\"\n",
                  "", 1);
    // A NaN speed: the results are written, so is the solution; then the verdict fails.
    ExpectOutcome(
        RunCli({"--solution", "v0=Nan", "angle=30"}),
        "v0=Nan\nangle=30\ntime=Nan\nrange=Nan\nheight=Nan\n\n" +
            SolutionOf(Quantity::InitialSpeed, Quantity::ThrowAngle, "Nan", "30", {'.', ','}),
        "Invalid floating point operation\n", 1);
}

TEST(CliSolution, InAnswerKeys) {
    using zenovar::Quantity;
    // The second row's "x" makes the batch status 1; --digits=4 gives the key four significant
    // digits (2,041, 35,35, 5,102), and the separators of this semicolon sheet ("," and ".") are
    // used for the solution.
    const TempFile sheet("v0;angle\n20;30\n20;x\n");
    // This quotes a text as one CSV field, doubling each quote; the step of 2 skips the inserted
    // quote and the original. For example, a"b becomes "a""b".
    const auto csvField = [](std::string text) {
        for (std::size_t at = 0; (at = text.find('"', at)) != std::string::npos; at += 2) {
            text.insert(at, 1, '"');
        }
        return "\"" + text + "\"";
    };
    // --digits rounds the key's numbers as it rounds the solution's.
    ExpectOutcome(RunCli({"--batch", sheet.path(), "--solution", "--digits=4"}),
                  "v0;angle;v0;angle;time;range;height;verdict;message;solution\n"
                  "20;30;20;30;\"2,041\";\"35,35\";\"5,102\";falls;;" +
                      csvField(SolutionOf(Quantity::InitialSpeed, Quantity::ThrowAngle, "20", "30",
                                          {',', '.'}, 4)) +
                      "\n"
                      "20;x;;;;;;;\"\"\"x\"\" is an invalid float\";" +
                      csvField(SolutionOf(Quantity::InitialSpeed, Quantity::ThrowAngle, "20", "x",
                                          {',', '.'}, 4)) +
                      "\n",
                  "", 1);
    const Outcome json = RunCli({"--batch", sheet.path(), "--solution", "--format=json"});
    EXPECT_EQ(json.status, 1);
    // Each JSON line is parsed on its own; the second part ends with a newline, which the parser
    // accepts as whitespace.
    const std::size_t newline = json.out.find('\n');
    ASSERT_NE(newline, std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(json.out.substr(0, newline))["solution"],
              SolutionOf(Quantity::InitialSpeed, Quantity::ThrowAngle, "20", "30", {',', '.'}));
    EXPECT_EQ(nlohmann::json::parse(json.out.substr(newline + 1))["solution"],
              SolutionOf(Quantity::InitialSpeed, Quantity::ThrowAngle, "20", "x", {',', '.'}));
}

// The g of the problem book: the formulas take it (g, 2g, g² each its own decimal), the worked
// solution shows it, JSON carries it; written with either mark.
TEST(CliGravity, TheFormulasTakeIt) {
    // v₀ = g·t / 2 is the vertical throw: sin α = 1, h = v₀² / (2g) = g·t² / 8.
    ExpectOutcome(RunCli(WithComma({"--g=10", "v0=10", "time=2"})),
                  "v0=10\nangle=90,0000000025724\ntime=2\nrange=0\nheight=5\n"
                  "verdict=Тело упадет  на Землю\n",
                  "", 0);
    // With g = 10, v0 = 10 and t = 2, sin α = 10·2/20 = 1, and h = g·t²/8 = 10·4/8 = 5. With g =
    // 9,81 and v0 = 9,81, sin α = 1 again, and h = 9,81·4/8 = 4,905.
    ExpectOutcome(RunCli(WithComma({"v0=9,81", "--g=9,81", "time=2"})),
                  "v0=9,81\nangle=90,0000000025724\ntime=2\nrange=0\nheight=4,905\n"
                  "verdict=Тело упадет  на Землю\n",
                  "", 0);
    // The value of g may be written with a point or a comma, whatever the decimal separator
    // option.
    EXPECT_EQ(RunCli(WithComma({"--g=9.81", "v0=20", "angle=30"})).out,
              RunCli(WithComma({"--g=9,81", "v0=20", "angle=30"})).out);
    // Without --g, the program computes with 9,8.
    EXPECT_EQ(RunCli(WithComma({"--g=9,8", "v0=20", "angle=30"})).out,
              RunCli(WithComma({"v0=20", "angle=30"})).out);

    const Outcome json = RunCli(WithComma({"--g=10", "--format=json", "v0=20", "angle=30"}));
    // g goes into the JSON as text, like every number there.
    EXPECT_EQ(nlohmann::json::parse(json.out)["g"], "10");
    const Outcome solution = RunCli(WithComma({"--g=9,81", "--solution", "v0=20", "angle=30"}));
    // The given data list g with the separators the values were read with; a no-break space
    // separates each number from its unit.
    EXPECT_NE(solution.out.find("\nДано:\nv₀ = 20\u00A0м/с\nα = 30°\ng = 9,81\u00A0м/с²\n"),
              std::string::npos)
        << solution.out;
    EXPECT_NE(solution.out.find("/ 9,81\u00A0м/с² ≈ 35,3\u00A0м"), std::string::npos)
        << solution.out;
    // With --g=9,81, no 9,8 with a unit is left anywhere in the solution.
    EXPECT_EQ(solution.out.find("9,8\u00A0м/с²"), std::string::npos) << solution.out;
}

// Reads a whole file; "(no file)" stands for one that cannot be opened, and a read error ends the
// text where it stops.
std::string FileText(const std::string& path) {
    std::string text;
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return "(no file)";
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return text;
}

// A folder of its own for the keys a test writes, removed with what is in it.
class TempFolder {
public:
    // mkdtemp creates the folder and writes its name into the pattern.
    TempFolder() {
        char pattern[] = "/tmp/zenovar-cli-keys-XXXXXX";
        if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot create a folder");
        path_ = pattern;
    }
    // The folder and every key a test left in it are removed.
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // Joins a name onto the folder's path, so that folder / "k.csv" is the file's full path.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // Counts what is in the folder, to show that the program leaves nothing besides the keys it
    // was asked for.
    std::size_t Entries() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path_),
                                                      std::filesystem::directory_iterator()));
    }

private:
    std::string path_;
};

const std::string kByteOrderMark = "\xEF\xBB\xBF";

TEST(CliOutput, TheKeyWrittenWholeToItsFile) {
    const TempFolder folder;
    const TempFile sheet("v0;angle\n20;30\n");
    const std::string key = folder / "ключ.csv";
    // The key the program prints to stdout, which is compared with the file's contents without its
    // byte-order mark.
    const std::string onStdout = RunCli({"--batch", sheet.path()}).out;

    // CSV in UTF-8 with a byte-order mark, nothing on standard output; a key already there is
    // replaced.
    for (int time = 0; time < 2; ++time) {
        // Two runs write the same key to the same name, and the second replaces the first.
        ExpectOutcome(RunCli({"--batch", sheet.path(), "--output=" + key}), "", "", 0);
        EXPECT_EQ(FileText(key), kByteOrderMark + onStdout);
    }
    // JSON Lines have no mark; .txt is CSV; the extension in any case.
    ExpectOutcome(RunCli({"--batch", sheet.path(), "--output=" + folder / "k.JSONL"}), "", "", 0);
    // An upper-case extension is read as JSON Lines too, and that file holds exactly what
    // --format=json prints.
    EXPECT_EQ(FileText(folder / "k.JSONL"), RunCli({"--batch", sheet.path(), "--format=json"}).out);
    ExpectOutcome(RunCli({"--output=" + folder / "k.txt", "--batch", sheet.path()}), "", "", 0);
    EXPECT_EQ(FileText(folder / "k.txt"), kByteOrderMark + onStdout);
    // Only the keys are left in the folder: no temporary file.
    EXPECT_EQ(folder.Entries(), 3u);
}

TEST(CliOutput, TheSheetsMarkAndEncodingKept) {
    const TempFolder folder;
    // Already with a mark: one mark. In Windows-1251 ("Скорость;Угол"): no mark.
    const TempFile marked(kRussianSheet);
    ExpectOutcome(RunCli({"--batch", marked.path(), "--output=" + folder / "a.csv"}), "", "", 0);
    // The sheet already begins with a mark, so the key written to its file starts with one mark,
    // not two.
    EXPECT_EQ(FileText(folder / "a.csv"), kRussianKey);
    const TempFile cp1251("\xD1\xEA\xEE\xF0\xEE\xF1\xF2\xFC;\xD3\xE3\xEE\xEB\n20;30\n");
    ExpectOutcome(RunCli({"--batch", cp1251.path(), "--output=" + folder / "b.csv"}), "", "", 0);
    // The key of a sheet that is not UTF-8 is written to its file exactly as it is printed, with
    // no mark added.
    EXPECT_EQ(FileText(folder / "b.csv"), RunCli({"--batch", cp1251.path()}).out);
    EXPECT_NE(FileText(folder / "b.csv").substr(0, 3), kByteOrderMark);
}

TEST(CliOutput, NothingWrittenWithoutAWholeKey) {
    const TempFolder folder;
    const std::string key = folder / "key.csv";
    const TempFile good("v0;angle\n20;30\n");
    ExpectOutcome(RunCli({"--batch", good.path(), "--output=" + key}), "", "", 0);
    // The key of the good sheet, which every refused run below must leave unchanged.
    const std::string before = FileText(key);

    // A sheet that gives no key, or one that cannot be read: the old key stays, nothing else.
    const TempFile bad("Фамилия;Оценка\n");
    // A sheet that gives no key is refused with status 2, leaving stdout empty and the old key
    // untouched.
    const Outcome refused = RunCli({"--batch", bad.path(), "--output=" + key});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(FileText(key), before);
    EXPECT_EQ(RunCli({"--batch", folder / "none.csv", "--output=" + key}).status, 2);
    EXPECT_EQ(FileText(key), before);
    // The key is still the folder's only entry. A folder that does not exist is reported with the
    // path and the system's reason.
    EXPECT_EQ(folder.Entries(), 1u);
    // A folder that is not there.
    ExpectOutcome(
        RunCli({"--batch", good.path(), "--output=" + folder / "no/key.csv"}), "",
        "zenovar-cli: cannot write " + folder / "no/key.csv" + ": No such file or directory\n", 2);
}

TEST(CliOutput, NeverOverTheSheet) {
    const TempFolder folder;
    const std::string sheetText = "v0;angle\n20;30\n";
    const std::string sheet = folder / "sheet.csv";
    {
        // The sheet is written inside the temporary folder, so the folder removes it with the
        // keys.
        const int fd = open(sheet.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, sheetText.data(), sheetText.size()),
                  static_cast<ssize_t>(sheetText.size()));
        close(fd);
    }
    // The three runs reach the sheet through a "./" path, through a link, and as stdin. Each is
    // refused as "the sheet itself", and the sheet's bytes stay as they were.
    std::filesystem::create_symlink(sheet, folder / "link.csv");
    // The same file by another name, through a link, or as standard input.
    for (const auto& [args, in] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--batch", sheet, "--output=" + folder / "./sheet.csv"}, "/dev/null"},
             {{"--batch", folder / "link.csv", "--output=" + sheet}, "/dev/null"},
             {{"--batch", "-", "--output=" + sheet}, sheet}}) {
        const Outcome outcome = RunCli(args, {"LC_ALL=C"}, Streams{in});
        EXPECT_EQ(outcome.status, 2);
        EXPECT_NE(outcome.err.find("is the sheet itself"), std::string::npos) << outcome.err;
        EXPECT_EQ(FileText(sheet), sheetText);
    }
}

// The teacher's own files: .ods and .xlsx sheets, UTF-16 text, and the files that are no sheet.
std::string SpreadsheetFile(const std::string& name) {
    // The directory of the spreadsheet files comes from a build macro.
    return std::string(ZENOVAR_SPREADSHEET_FILES) + "/" + name;
}

// The rows of an .ods or .xlsx key as the program reads them back.
std::vector<zenovar::keys::spreadsheet::SheetRow> SpreadsheetRows(const std::string& path) {
    // An error while opening is not reported: an empty vector is returned, which fails the size
    // checks that follow.
    zenovar::keys::spreadsheet::SpreadsheetError error;
    auto reader = zenovar::keys::spreadsheet::OpenSpreadsheetFile(path, error);
    std::vector<zenovar::keys::spreadsheet::SheetRow> rows;
    if (!reader) return rows;
    // Next fills the row and returns false once the rows run out.
    for (zenovar::keys::spreadsheet::SheetRow row; reader->Next(row);) rows.push_back(row);
    return rows;
}

TEST(CliSpreadsheet, CalcFilesGiveTheKeyOfTheirCsv) {
    const std::string csv = std::string(ZENOVAR_KEY_SHEETS) + "/calc-semicolon.csv";
    // The spreadsheet keys printed to stdout are compared with the CSV sheet's key after its
    // carriage returns are removed.
    std::string expected = RunCli({"--batch", csv}).out;
    std::erase(expected, '\r');
    ASSERT_NE(expected.find("Начальная скорость"), std::string::npos);
    for (const char* name : {"variants.ods", "variants.xlsx"}) {
        // The same file given by path and through stdin gives the same key.
        ExpectOutcome(RunCli({"--batch", SpreadsheetFile(name)}), expected, "", 0);
        // From standard input: kept whole first.
        ExpectOutcome(RunCli({"--batch", "-"}, {"LC_ALL=C"}, Streams{SpreadsheetFile(name)}),
                      expected, "", 0);
    }
}

TEST(CliSpreadsheet, KeyWrittenAsTheKindItsNameAsks) {
    const TempFolder folder;
    // The CSV key of the .ods sheet, which is later expected, with a mark, in a .csv key written
    // from the .xlsx sheet.
    const std::string csvKey = RunCli({"--batch", SpreadsheetFile("variants.ods")}).out;
    // The keys cover both kinds of output, and "from-xlsx.ods" is written from the .xlsx sheet to
    // the other kind.
    for (const char* name : {"ключ.ods", "ключ.xlsx", "from-xlsx.ods"}) {
        const std::string sheet = SpreadsheetFile(
            std::string(name).starts_with("from-xlsx") ? "variants.xlsx" : "variants.ods");
        const std::string key = folder / name;
        ExpectOutcome(RunCli({"--batch", sheet, "--output=" + key}), "", "", 0);
        const auto rows = SpreadsheetRows(key);
        // There are 31 rows, the header and 30 variants. The 9 columns are the two given
        // quantities, five results, the verdict and the message.
        ASSERT_EQ(rows.size(), 31u) << name;
        EXPECT_EQ(rows[0].cells.size(), 9u);
        EXPECT_EQ(rows[0].cells[2].text, "Начальная скорость, м/с");
        // 12,5 and 30 stay numbers; the results are numbers too.
        EXPECT_EQ(rows[1].cells[0].kind, zenovar::keys::spreadsheet::CellKind::Number);
        EXPECT_EQ(rows[1].cells[0].number, 12.5);
        // Columns 2 to 6 hold the results, each stored as a number rather than text.
        for (std::size_t result = 2; result < 7; ++result) {
            EXPECT_EQ(rows[1].cells[result].kind, zenovar::keys::spreadsheet::CellKind::Number)
                << name << " " << result;
        }
        EXPECT_EQ(rows[1].cells[7].text, "Тело упадет  на Землю");
    }
    // A key written as CSV: the same key with a byte-order mark.
    ExpectOutcome(
        RunCli({"--batch", SpreadsheetFile("variants.xlsx"), "--output=" + folder / "k.csv"}), "",
        "", 0);
    EXPECT_EQ(FileText(folder / "k.csv"), kByteOrderMark + csvKey);
    // The folder holds the three spreadsheet keys and k.csv.
    EXPECT_EQ(folder.Entries(), 4u);

    // A text sheet's key is not made a spreadsheet; a sheet giving no key leaves no file.
    const TempFile text("v0;angle\n20;30\n");
    // A key of a text sheet cannot be written as .ods; the refusal ends with status 2.
    const Outcome refused = RunCli({"--batch", text.path(), "--output=" + folder / "t.ods"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("is text: write its key as .csv or .jsonl"), std::string::npos);
    const Outcome protectedSheet =
        RunCli({"--batch", SpreadsheetFile("protected.ods"), "--output=" + folder / "p.xlsx"});
    EXPECT_EQ(protectedSheet.status, 2);
    // The protected sheet is refused, and no p.xlsx is left, so the count is still 4.
    EXPECT_EQ(folder.Entries(), 4u);
}

TEST(CliSpreadsheet, Utf16TextKeyedInUtf16) {
    const TempFolder folder;
    const TempFile utf8Sheet("v0\tangle\r\n20\t30\r\n");
    // The UTF-8 key of the same rows, which is encoded the same way to give the expected UTF-16
    // key.
    const std::string expected = RunCli({"--batch", utf8Sheet.path()}).out;
    // Both byte orders are checked, each with its mark, and the key comes back in the sheet's
    // encoding both on stdout and in a .csv file.
    for (const bool little : {true, false}) {
        const TempFile sheet(
            zenovar::keys::spreadsheet::Utf16Encode("v0\tangle\r\n20\t30\r\n", little, true));
        const std::string key = zenovar::keys::spreadsheet::Utf16Encode(expected, little, true);
        ExpectOutcome(RunCli({"--batch", sheet.path()}), key, "", 0);
        ExpectOutcome(RunCli({"--batch", sheet.path(), "--output=" + folder / "k.csv"}), "", "", 0);
        EXPECT_EQ(FileText(folder / "k.csv"), key);
    }
}

// The same refusal test, run on files that are not sheets: a legacy workbook, a protected
// workbook, and the first bytes of a PDF and of a PNG.
INSTANTIATE_TEST_SUITE_P(
    NotSheets, CliBatchTrouble,
    testing::Values(
        BatchTrouble{"xls", SpreadsheetFile("variants.xls"), "",
                     "FILE is an Excel 97–2003 workbook (.xls), which is not read: save it as "
                     ".xlsx, .ods or CSV UTF-8 (in Excel: File > Save As, «Excel Workbook "
                     "(*.xlsx)»; in LibreOffice Calc: File > Save As, «ODF Spreadsheet (.ods)»)"},
        BatchTrouble{"protected_xlsx", SpreadsheetFile("protected.xlsx"), "",
                     "FILE is a workbook protected by a password, which is not read: open it and "
                     "save a copy without the password (in Excel: File > Info > Protect Workbook "
                     "> Encrypt with Password, with the password cleared; in LibreOffice Calc: "
                     "File > Save As, with «Save with password» unticked)"},
        BatchTrouble{"pdf", "", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n",
                     "FILE is a PDF document, not a sheet: save the sheet as .ods, .xlsx or CSV "
                     "UTF-8"},
        BatchTrouble{"png", "", "\x89PNG\r\n\x1A\n",
                     "FILE is an image (PNG), not a sheet: save the sheet as .ods, .xlsx or CSV "
                     "UTF-8"}),
    [](const testing::TestParamInfo<BatchTrouble>& info) { return std::string(info.param.name); });

// A sheet of times and heights gets its key, every row «Невозможно вычислить», and one line
// saying why.
TEST(CliBatch, TimeAndHeightSaysWhyOnce) {
    // The headers "t, с" and "h, м" name the time and height columns.
    const TempFile sheet("t, с;h, м\n2;5\n3;11\n");
    const Outcome outcome = RunCli({"--batch", sheet.path()});
    EXPECT_EQ(outcome.status, 1);
    // Every row gets the message in its own line of the key, while stderr carries one explanation
    // for the whole sheet.
    EXPECT_NE(outcome.out.find("2;5;;;;;;;Невозможно вычислить\n3;11;;;;;;;Невозможно вычислить\n"),
              std::string::npos);
    EXPECT_EQ(outcome.err,
              "zenovar-cli: " + sheet.path() +
                  ": flight time and maximum height do not give a throw: h = g·t²/8 "
                  "ties them (the body rises for half the flight), so no row computes "
                  "(\"Невозможно вычислить\"); another pair of quantities is needed\n");
}

// Numbers in the headers' units: converted exactly, the given text kept, the key in the
// program's units.
TEST(CliBatch, HeaderUnits) {
    // 1,2 km is 1200 m and 0,5 min is 30 s, so the results must equal those of the sheet in metres
    // and seconds.
    const TempFile sheet("Дальность, км;Время (мин)\n1,2;0,5\n");
    const TempFile inMetres("Дальность, м;Время, с\n1200;30\n");
    const Outcome outcome = RunCli({"--batch", sheet.path()});
    const Outcome metres = RunCli({"--batch", inMetres.path()});
    EXPECT_EQ(outcome.status, 0);
    // Skips the header row and the row's first two fields, so that only its results remain. From
    // "\"1,2\";\"0,5\";1200;..." this keeps ";1200;...".
    const auto results = [](const std::string& key) {
        const std::size_t row = key.find('\n') + 1;
        return key.substr(key.find(';', key.find(';', row) + 1));
    };
    EXPECT_EQ(results(outcome.out), results(metres.out));
    EXPECT_NE(outcome.out.find("\n\"1,2\";\"0,5\";"), std::string::npos) << outcome.out;

    // A speed in km/h is refused for its unit, with status 2, before any row is computed.
    const TempFile refused("v0, км/ч;α\n1;2\n");
    ExpectOutcome(RunCli({"--batch", refused.path()}), "",
                  "zenovar-cli: " + refused.path() +
                      ": column 1 'v0, км/ч' gives its numbers in 'км/ч', a unit that is not read: "
                      "a speed is read in м/с, км/с\n",
                  2);
}

}  // namespace
