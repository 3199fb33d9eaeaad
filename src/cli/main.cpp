// zenovar-cli: the compute command from the command line.
//
//   zenovar-cli [--decimal-separator=C] [--thousand-separator=C] NAME=TEXT NAME=TEXT
//
// The first NAME=TEXT plays the first list and value field, the second the second. Results go to
// stdout; every message the window would show in a box goes to stderr. Exit status: 0 results
// printed, 1 a message or a failure, 2 a wrong call.

#include <array>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numtext/format_settings.h"
#include "numtext/locale_separators.h"
#include "solver/quantity.h"
#include "solver/solve.h"

namespace zenovar {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitMessage = 1;
constexpr int kExitUsage = 2;

// Names in list order; the index is the list position.
constexpr std::array<std::string_view, kQuantityCount> kNames = {"v0", "angle", "time", "range",
                                                                  "height"};

constexpr std::string_view kUsage =
    "Usage: zenovar-cli [--decimal-separator=C] [--thousand-separator=C] NAME=TEXT NAME=TEXT\n"
    "\n"
    "Computes the five quantities of a throw from ground level from two known ones.\n"
    "The first NAME=TEXT plays the first list and value field, the second the second.\n"
    "\n"
    "NAME is one of:\n"
    "  v0      initial speed, m/s\n"
    "  angle   throw angle, degrees\n"
    "  time    flight time, s\n"
    "  range   flight range, m\n"
    "  height  maximum height, m\n"
    "TEXT is read exactly as given (nothing is trimmed) with the separators of the numeric\n"
    "locale (LC_ALL, LC_NUMERIC, LANG), which the options override.\n"
    "\n"
    "Options (anywhere on the line):\n"
    "  --decimal-separator=C   read and write numbers with the decimal separator C (one byte)\n"
    "  --thousand-separator=C  treat C (one byte) as the thousands separator, never accepted\n"
    "  --help, -h              show this text\n"
    "\n"
    "Output: v0=, angle=, time=, range=, height= lines and a verdict= line on stdout.\n"
    "Messages (\"Введите данные\", \"Невозможно вычислить\", a failure's message) go to stderr.\n"
    "Exit status: 0 results printed, 1 a message or a failure, 2 a wrong call.\n";

struct Given {
    int position;
    std::string text;
};

struct Call {
    std::optional<char> decimalSeparator;
    std::optional<char> thousandSeparator;
    std::vector<Given> given;
};

// Why a call is wrong, for the line before the usage text.
struct WrongCall {
    std::string reason;
};

char OneByte(std::string_view value, std::string_view option) {
    if (value.size() != 1) throw WrongCall{std::string(option) + " takes exactly one character"};
    return value.front();
}

Given ParseGiven(std::string_view arg) {
    const std::size_t eq = arg.find('=');
    if (eq == std::string_view::npos) {
        throw WrongCall{"expected NAME=TEXT, got '" + std::string(arg) + "'"};
    }
    const std::string_view name = arg.substr(0, eq);
    for (int position = 0; position < kQuantityCount; ++position) {
        if (kNames[position] == name) return {position, std::string(arg.substr(eq + 1))};
    }
    throw WrongCall{"unknown quantity '" + std::string(name) + "'"};
}

Call ParseCall(int argc, char** argv) {
    constexpr std::string_view kDecimal = "--decimal-separator=";
    constexpr std::string_view kThousand = "--thousand-separator=";
    Call call;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with(kDecimal)) {
            call.decimalSeparator = OneByte(arg.substr(kDecimal.size()), "--decimal-separator");
        } else if (arg.starts_with(kThousand)) {
            call.thousandSeparator = OneByte(arg.substr(kThousand.size()), "--thousand-separator");
        } else if (arg.starts_with("-")) {
            throw WrongCall{"unknown option '" + std::string(arg) + "'"};
        } else {
            call.given.push_back(ParseGiven(arg));
        }
    }
    if (call.given.size() != 2) throw WrongCall{"expected two NAME=TEXT arguments"};
    return call;
}

// Carries out the compute command's plan on the standard streams.
int Run(const Call& call) {
    ReadLocaleSeparators();
    TFormatSettings settings = DefaultFormatSettings;
    if (call.decimalSeparator) settings.DecimalSeparator = *call.decimalSeparator;
    if (call.thousandSeparator) settings.ThousandSeparator = *call.thousandSeparator;

    const Given& first = call.given[0];
    const Given& second = call.given[1];
    const std::vector<SolveAction> plan =
        Solve(QuantityAt(first.position), QuantityAt(second.position), first.text, second.text,
              settings);

    int status = kExitOk;
    for (const SolveAction& action : plan) {
        switch (action.kind) {
            case SolveAction::Kind::Focus:
                break;
            case SolveAction::Kind::Results:
                for (int i = 0; i < kQuantityCount; ++i) {
                    std::cout << kNames[i] << '=' << action.results[i] << '\n';
                }
                break;
            case SolveAction::Kind::Verdict:
                std::cout << "verdict=" << FateText(action.fate) << '\n';
                break;
            case SolveAction::Kind::Message:
                std::cerr << action.text << '\n';
                status = kExitMessage;
                break;
            case SolveAction::Kind::Fail:
                std::cerr << action.failure.message << '\n';
                status = kExitMessage;
                break;
        }
    }
    return status;
}

}  // namespace
}  // namespace zenovar

int main(int argc, char** argv) {
    using namespace zenovar;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string_view arg = argv[i];
            if (arg == "--help" || arg == "-h") {
                std::cout << kUsage;
                return kExitOk;
            }
        }
        Call call;
        try {
            call = ParseCall(argc, argv);
        } catch (const WrongCall& wrong) {
            std::cerr << "zenovar-cli: " << wrong.reason << "\n\n" << kUsage;
            return kExitUsage;
        }
        const int status = Run(call);
        std::cout.flush();
        return status;
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return kExitMessage;
    } catch (...) {
        std::cerr << "unknown failure\n";
        return kExitMessage;
    }
}
