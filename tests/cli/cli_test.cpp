// Runs the built zenovar-cli and checks its exact output bytes and exit status.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Outcome {
    std::string out;
    std::string err;
    int status = -1;
};

// Runs the program with `args` and exactly the environment `env`, nothing on its stdin.
Outcome RunCli(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    for (const int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }

    std::vector<std::string> argStrings = {ZENOVAR_CLI};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = env;
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, ZENOVAR_CLI, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        throw std::runtime_error("cannot start " + std::string(ZENOVAR_CLI));
    }

    Outcome outcome;
    std::array<pollfd, 2> fds = {pollfd{outPipe[0], POLLIN, 0}, pollfd{errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&outcome.out, &outcome.err};
    int open = 2;
    while (open > 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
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
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

// The program's own locale is fixed, so only the options and the test decide the separators.
Outcome RunCli(const std::vector<std::string>& args) { return RunCli(args, {"LC_ALL=C"}); }

const std::vector<std::string> kComma = {"--decimal-separator=,", "--thousand-separator= "};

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

TEST(CliResults, SpeedAndTimeWithOptionsAfterTheQuantities) {
    ExpectOutcome(RunCli({"v0=20", "time=2", "--decimal-separator=,", "--thousand-separator= "}),
                  "v0=20\nangle=29,3405815758623\ntime=2\nrange=34,868897315516\nheight=4,9\n"
                  "verdict=Тело упадет  на Землю\n",
                  "", 0);
}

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

TEST(CliResults, VerdictOfAFastThrow) {
    ExpectOutcome(RunCli(WithComma({"angle=45", "range=20000000"})),
                  "v0=14000\nangle=45\ntime=2020,30508905907\nrange=20000000\n"
                  "height=4999999,99977552\nverdict=Тело станет спутником Солнца\n",
                  "", 0);
}

TEST(CliResults, SeparatorsOfTheCLocaleWithoutOptions) {
    ExpectOutcome(RunCli({"v0=10", "angle=45"}),
                  "v0=10\nangle=45\ntime=1.44307506361362\nrange=10.2040816326531\n"
                  "height=2.55102040804873\nverdict=Тело упадет  на Землю\n",
                  "", 0);
    // The C locale has no grouping symbol, so the thousands separator is ",": never accepted.
    ExpectOutcome(RunCli({"v0=1,5", "angle=45"}), "", "\"1,5\" is an invalid float\n", 1);
}

TEST(CliResults, SeparatorsOfTheUsersLocale) {
    const locale_t russian = newlocale(LC_NUMERIC_MASK, "ru_RU.UTF-8", static_cast<locale_t>(0));
    if (russian == static_cast<locale_t>(0)) GTEST_SKIP() << "ru_RU.UTF-8 is not installed";
    freelocale(russian);
    ExpectOutcome(RunCli({"v0=20", "time=2"}, {"LC_ALL=ru_RU.UTF-8"}),
                  "v0=20\nangle=29,3405815758623\ntime=2\nrange=34,868897315516\nheight=4,9\n"
                  "verdict=Тело упадет  на Землю\n",
                  "", 0);
}

TEST(CliResults, DecimalSeparatorOptionOverridesTheLocaleAlone) {
    // Only the decimal separator is set: the C locale's thousands separator "," stays.
    ExpectOutcome(RunCli({"--decimal-separator=;", "v0=9;8", "time=2"}),
                  "v0=9;8\nangle=90;0000000025724\ntime=2\nrange=0\nheight=4;9\n"
                  "verdict=Тело упадет  на Землю\n",
                  "", 0);
}

struct MessageCase {
    const char* name;
    std::vector<std::string> args;
    const char* out;
    const char* err;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class CliMessages : public testing::TestWithParam<MessageCase> {};

// Every message the window would show in a box goes to stderr, alone on its line; exit 1.
TEST_P(CliMessages, GoToStderrWithStatusOne) {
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
        MessageCase{"invalid_operation",
                    {"v0=10", "time=3"},
                    "",
                    "Invalid floating point operation\n"},
        MessageCase{"overflow", {"v0=1e2500", "angle=30"}, "", "Floating point overflow\n"},
        // The results are printed before the verdict's comparison fails on a NaN speed.
        MessageCase{"nan_speed",
                    {"v0=Nan", "angle=30"},
                    "v0=Nan\nangle=30\ntime=Nan\nrange=Nan\nheight=Nan\n",
                    "Invalid floating point operation\n"}),
    [](const testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

struct WrongCall {
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const WrongCall& c, std::ostream* os) { *os << c.name; }

class CliWrongCall : public testing::TestWithParam<WrongCall> {};

TEST_P(CliWrongCall, PrintsUsageOnStderrWithStatusTwo) {
    const Outcome outcome = RunCli(GetParam().args);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("Usage: zenovar-cli "), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.status, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, CliWrongCall,
    testing::Values(
        WrongCall{"nothing", {}}, WrongCall{"one_quantity", {"v0=20"}},
        WrongCall{"three_quantities", {"v0=20", "time=2", "angle=30"}},
        WrongCall{"unknown_name", {"speed=20", "time=2"}},
        WrongCall{"names_are_lower_case", {"V0=20", "time=2"}},
        WrongCall{"no_equals", {"v0", "time=2"}}, WrongCall{"no_name", {"=20", "time=2"}},
        WrongCall{"empty_separator", {"v0=20", "time=2", "--decimal-separator="}},
        WrongCall{"two_byte_separator", {"v0=20", "time=2", "--decimal-separator=,,"}},
        WrongCall{"non_ascii_separator", {"v0=20", "time=2", "--thousand-separator=\u00a0"}},
        WrongCall{"separator_without_value", {"v0=20", "time=2", "--decimal-separator"}},
        WrongCall{"unknown_option", {"v0=20", "time=2", "--verbose"}},
        WrongCall{"unknown_short_option", {"-x", "v0=20", "time=2"}}),
    [](const testing::TestParamInfo<WrongCall>& info) { return std::string(info.param.name); });

TEST(CliHelp, PrintsUsageOnStdoutWherever) {
    for (const auto& args : {std::vector<std::string>{"--help"},
                             std::vector<std::string>{"v0=20", "--help", "time=2"},
                             std::vector<std::string>{"--bogus", "-h"}}) {
        const Outcome outcome = RunCli(args);
        EXPECT_EQ(outcome.out.rfind("Usage: zenovar-cli ", 0), 0u) << outcome.out;
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.status, 0);
    }
}

}  // namespace
