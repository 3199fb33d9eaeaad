// SPDX-License-Identifier: MIT
// zenovar-cli: the compute command from the command line.
//
//   zenovar-cli [OPTIONS] NAME=TEXT NAME=TEXT
//   zenovar-cli [OPTIONS] --batch FILE
//
// The first NAME=TEXT plays the first list and value field, the second the second. Text output:
// results on stdout, every message the window would show in a box on stderr. JSON and CSV
// output: everything on stdout. Exit status: 0 results written (a batch: every row computed),
// 1 a message or a failure (a batch: in any row), 2 a wrong call, a sheet that gives no answer
// key, or a failed write.

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/call.h"
#include "cli/io.h"
#include "cli/sheet_files.h"
#include "cli/variants.h"
#include "keys/json_record.h"
#include "keys/key_file_name.h"
#include "keys/machine_csv.h"
#include "keys/machine_record.h"
#include "keys/spreadsheet/kept_whole.h"
#include "keys/spreadsheet/sheet_kind.h"
#include "keys/spreadsheet/spreadsheet_error.h"
#include "numtext/extended_build.h"
#include "numtext/format_settings.h"
#include "numtext/locale_separators.h"
#include "solver/float_environment.h"
#include "solver/quantity_names.h"
#include "solver/school_form.h"
#include "solver/solve.h"
#include "solver/worked_solution.h"

namespace zenovar::cli {
namespace {

// These are the exit statuses the usage text promises: 0 results written, 1 a message or a
// failure, 2 a wrong call or an I/O problem.
constexpr int kExitOk = 0;
constexpr int kExitMessage = 1;
constexpr int kExitTrouble = 2;

constexpr std::string_view kUsage =
    "Usage: zenovar-cli [OPTIONS] NAME=TEXT NAME=TEXT\n"
    "       zenovar-cli [OPTIONS] --batch FILE\n"
    "       zenovar-cli --variants=N --given=NAME,NAME [VARIANT OPTIONS] --output=DIR\n"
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
    "Options (anywhere before \"--\"):\n"
    "  --decimal-separator=C   read and write numbers with the decimal separator C (one byte)\n"
    "  --thousand-separator=C  treat C (one byte) as the thousands separator, never accepted;\n"
    "                          with --batch, accepted between groups of three digits\n"
    "  --format=FORMAT         text (the default), json (one object) or csv (a header and a row);\n"
    "                          json and csv write numbers with \".\" and everything to stdout\n"
    "  --solution              also write the worked solution (Дано, Найти, Решение, Ответ),\n"
    "                          or why there is none, its numbers with the separators they were\n"
    "                          read with: text after the results and an empty line, json a\n"
    "                          \"solution\" key, csv a solution column\n"
    "  --digits=N              round the worked solution's computed values to N significant\n"
    "                          digits, 2 to 15 (default 3; 15 writes them as the results are);\n"
    "                          with --batch the answer key's five numbers too\n"
    "  --g=G                   the free-fall acceleration the formulas take: 9,8 (the\n"
    "                          default), 9,81 or 10 m/s² (with a comma or a point)\n"
    "  --batch FILE            the answer key of the CSV sheet FILE (\"-\": standard input):\n"
    "                          every row computed, in the sheet's dialect, encoding (UTF-8 or\n"
    "                          Windows-1251) and language, its columns kept and the results\n"
    "                          added; the two quantity columns found by their headers (v0,\n"
    "                          \"Начальная скорость, м/с\", α, \"Угол броска\", t, \"Время\n"
    "                          полёта\", S, \"Дальность, км\", h, \"Высота\", ...), numbers in\n"
    "                          the headers' units (км, см, мм, мин, ч, км/с converted; км/ч,\n"
    "                          рад refused); numbers with the decimal comma or point and digit\n"
    "                          groups; JSON Lines with --format=json\n"
    "  --output=KEY            with --batch: write the key to the file KEY (replaced whole, never\n"
    "                          the sheet itself), CSV for .csv or .txt (UTF-8 with a byte-order\n"
    "                          mark), JSON Lines for .jsonl; nothing on stdout\n"
    "\n"
    "Variants for a class (--variants):\n"
    "  --variants=N            N variants, 1 to 500, each solvable, falling back to the Earth,\n"
    "                          not vertical, with givens and rounded answers of its own\n"
    "  --given=NAME,NAME       the two given quantities (not time with height)\n"
    "  --g=G                   g of the problems, 9,8 (default), 9,81 or 10\n"
    "  --seed=S                the draw's seed (default: one picked and written on the answer\n"
    "                          sheet); the same request and seed give the same variants\n"
    "  --digits=N              the answers' significant digits, 2 to 15 (default 3)\n"
    "  --solutions             the worked solution after each variant on the answer sheet\n"
    "  --title=T               the set's title (the Moodle category)\n"
    "  --range=NAME:FROM:TO:STEP  the given's nice numbers: the multiples of STEP from FROM to TO\n"
    "                          (defaults: v0 10:30:1, angle 15:75:5, time 1,0:4,0:0,1,\n"
    "                          range 10:80:1, height 2,0:20,0:0,5)\n"
    "  --sheet=LIST            the sheet of the variants' givens, the one the answer keys read\n"
    "                          back, in the formats of LIST: ods, xlsx, csv, comma-separated\n"
    "                          (default ods,csv)\n"
    "  --force                 replace files already in DIR\n"
    "  --output=DIR            where to write the sheet (variants.ods, variants.csv), cards.pdf,\n"
    "                          answers.pdf, moodle.xml and gift.txt (made if missing)\n"
    "\n"
    "  --version               show the version and the arithmetic it computes with (x87 or\n"
    "                          software)\n"
    "  --help, -h              show this text\n"
    "  --                      end of the options: every argument after it is NAME=TEXT\n"
    "\n"
    "Text output: v0=, angle=, time=, range=, height= lines and a verdict= line on stdout.\n"
    "Messages (\"Введите данные\", \"Невозможно вычислить\", a failure's message) go to stderr.\n"
    "Exit status: 0 results written (--batch: every row computed), 1 a message or a failure\n"
    "(--batch: in any row), 2 a wrong call, a FILE that cannot be read, is not in UTF-8 or\n"
    "Windows-1251, does not have exactly two quantity columns or gives one in a unit not read,\n"
    "a request for variants that cannot be met (nothing is written then), or a failed write.\n";

// Writes straight to standard error; nothing more can be done when that fails.
void Complain(std::string_view text) {
    // write(2) may write part of the text, so the rest is sent again. EINTR retries; any other
    // error, or nothing written, gives up quietly.
    while (!text.empty()) {
        const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

bool HasResults(const std::vector<SolveAction>& plan) {
    for (const SolveAction& action : plan) {
        if (action.kind == SolveAction::Kind::Results) return true;
    }
    return false;
}

// One compute with the given NAME=TEXT pair.
int Compute(const Call& call, ByteSink& out) {
    // The numeric locale's separators come first, and --decimal-separator and --thousand-separator
    // replace them when given.
    TFormatSettings settings;
    ReadLocaleSeparators(settings);
    if (call.decimalSeparator) settings.DecimalSeparator = *call.decimalSeparator;
    if (call.thousandSeparator) settings.ThousandSeparator = *call.thousandSeparator;

    const Given& first = call.given[0];
    const Given& second = call.given[1];
    // One compute gives the plan and, when asked, its worked solution.
    const SolvedProblem solved =
        SolveAndExplain(first.quantity, second.quantity, first.text, second.text, settings,
                        call.solution, *call.gravity);
    const std::vector<SolveAction>& plan = solved.plan;

    // The worked solution is rendered only when SolveAndExplain produced one, with --digits or, by
    // default, kSchoolSignificantDigits significant digits.
    std::optional<std::string> solution;
    if (solved.solution) {
        solution = SchoolForm(*solved.solution, call.digits.value_or(kSchoolSignificantDigits),
                              Audience::CommandLine);
    }

    // JSON and CSV write numbers with '.', whatever separators the input was read with. The CSV
    // output is a header and one row every time. The exit status is 1 only when the record carries
    // a message.
    if (call.format != Format::Text) {
        keys::MachineRecord record = keys::RecordOf(plan, '.');
        record.gravity = call.gravity->text;
        record.hasSolution = call.solution;
        record.solution = std::move(solution);
        std::string text;
        if (call.format == Format::Json) {
            keys::AppendJsonRecord(text, record);
            text += '\n';
        } else {
            keys::AppendCsvHeader(text, call.solution, ',', "\n");
            keys::AppendCsvRecord(text, record, ',', "\n");
        }
        out.Append(text);
        return record.message ? kExitMessage : kExitOk;
    }

    // Text mode collects stdout lines in `text`, for example "v0=20\n" for each quantity and then
    // "verdict=...".
    int status = kExitOk;
    std::string text;
    for (const SolveAction& action : plan) {
        switch (action.kind) {
            // The focus action has no command-line equivalent and is ignored.
            case SolveAction::Kind::Focus:
                break;
            case SolveAction::Kind::Results:
                for (int i = 0; i < kQuantityCount; ++i) {
                    text.append(kQuantityKeys[i]).append("=").append(action.results[i]) += '\n';
                }
                break;
            case SolveAction::Kind::Verdict:
                text.append("verdict=").append(FateText(action.fate)) += '\n';
                break;
            case SolveAction::Kind::Message:
            case SolveAction::Kind::Fail:
                // What is on stdout comes first, as the window shows results behind a box.
                out.Append(text);
                text.clear();
                // The collected results are flushed before the message goes to stderr, so on a
                // shared terminal they appear first.
                out.Flush();
                Complain((action.kind == SolveAction::Kind::Message ? action.text
                                                                    : action.failure.message) +
                         '\n');
                // The loop goes on after a message, so actions later in the plan are still
                // written, and the status stays 1.
                status = kExitMessage;
                break;
        }
    }
    // After the results an empty line; without results the solution (why there is none) alone.
    if (solution) text.append(plan.empty() || !HasResults(plan) ? "" : "\n").append(*solution);
    // In text mode the status is 1 only when a message or a failure occurred; the solution text
    // itself never changes it.
    out.Append(text);
    return status;
}

// The key of --batch written whole to --output KEY: into a temporary file beside it, renamed over
// KEY only when the key is complete.
class KeyFile {
public:
    // mkostemp replaces the trailing XXXXXX of temporary_ in place. It lives beside KEY, so the
    // rename stays within one directory.
    explicit KeyFile(std::string path) : path_(std::move(path)), temporary_(path_ + ".XXXXXX") {}
    // An open file is closed. A temporary that was made but never renamed is removed, so any early
    // return leaves KEY as it was.
    ~KeyFile() {
        if (fd_ >= 0) ::close(fd_);
        if (made_ && !renamed_) ::unlink(temporary_.c_str());
    }
    KeyFile(const KeyFile&) = delete;
    KeyFile& operator=(const KeyFile&) = delete;

    // The file to write to; -1 and `error` set when it cannot be made.
    int Open(std::string& error) {
        // The temporary is made exclusively, and with O_CLOEXEC it is not inherited by child
        // processes.
        fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
        made_ = fd_ >= 0;
        if (!made_) error = "cannot write " + Shown(path_) + ": " + std::strerror(errno);
        return fd_;
    }

    // The written key in place of KEY, with a new file's permissions; false and `error` set.
    bool Commit(std::string& error) {
        // The umask can only be read by setting it, so it is restored at once. 0666 & ~mask gives
        // the key the permissions a newly created file would get, since mkostemp creates with
        // 0600.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        // fsync makes the content durable before the rename makes it visible. close is attempted
        // even when an earlier step failed, and its result is combined with theirs.
        bool ok = ::fchmod(fd_, 0666 & ~mask) == 0 && ::fsync(fd_) == 0;
        ok = ::close(fd_) == 0 && ok;
        // The descriptor is marked closed so the destructor does not close it a second time.
        fd_ = -1;
        // rename replaces KEY in one step, so readers see either the old key or the complete new
        // one. When anything fails, renamed_ stays false and the destructor removes the temporary.
        renamed_ = ok && ::rename(temporary_.c_str(), path_.c_str()) == 0;
        if (!renamed_) error = "cannot write " + Shown(path_) + ": " + std::strerror(errno);
        return renamed_;
    }

private:
    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    bool made_ = false;
    bool renamed_ = false;
};

// True when `key` is the sheet `sheet` itself ("-": standard input), by the file, not the name.
bool IsTheSheet(const std::string& key, const std::string& sheet) {
    // This compares files, not names, so "./a.csv" and "a.csv" match. When either path does not
    // exist, or cannot be checked, the result is false, so a new KEY is always allowed.
    std::error_code error;
    return std::filesystem::equivalent(key, sheet == "-" ? "/dev/stdin" : sheet, error) && !error;
}

int Batch(const Call& call, ByteSink& out) {
    BatchOptions options;
    options.decimalSeparator = call.decimalSeparator;
    options.thousandSeparator = call.thousandSeparator;
    options.format = call.format;
    options.solution = call.solution;
    options.digits = call.digits;
    options.gravity = *call.gravity;
    options.toFile = !call.output.empty();

    // The check runs before the sheet is opened, so nothing is read or written when KEY would
    // replace the sheet.
    if (!call.output.empty() && IsTheSheet(call.output, call.batchFile)) {
        Complain("zenovar-cli: " + Shown(call.output) +
                 " is the sheet itself: the key is not written over it\n");
        return kExitTrouble;
    }
    // "-" reads standard input, which is never closed here; only a descriptor opened for FILE is
    // closed at the end.
    int fd = STDIN_FILENO;
    if (call.batchFile == "-") {
        options.inputName = "standard input";
    } else {
        options.inputName = call.batchFile;
        fd = ::open(call.batchFile.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            Complain("zenovar-cli: cannot open " + Shown(call.batchFile) + ": " +
                     std::strerror(errno) + "\n");
            return kExitTrouble;
        }
    }
    FdSource source(fd, Shown(options.inputName));
    // The kind of file the sheet is, told by its first bytes.
    std::string start(kKindSampleBytes, '\0');
    std::size_t got = 0;
    // A read may return fewer bytes than asked, so reading continues until the sample is full, the
    // input ends or a read fails. `start` is then cut to what arrived.
    while (got < start.size()) {
        const std::size_t n = source.Read(start.data() + got, start.size() - got);
        if (n == 0) break;
        got += n;
    }
    start.resize(got);
    const keys::spreadsheet::KindFound found = keys::spreadsheet::SniffSheetKind(start);
    // Only a KEY whose name says .ods or .xlsx is treated as a spreadsheet key; without --output
    // there is no key format.
    const std::optional<keys::KeyFormat> keyFormat =
        call.output.empty() ? std::nullopt : keys::KeyFormatOfName(call.output);
    const bool spreadsheetKey =
        keyFormat == keys::KeyFormat::Ods || keyFormat == keys::KeyFormat::Xlsx;
    const bool spreadsheetSheet = found.kind == keys::spreadsheet::SheetKind::Zip ||
                                  found.kind == keys::spreadsheet::SheetKind::Ole;
    const bool utf16 = found.kind == keys::spreadsheet::SheetKind::Utf16Le ||
                       found.kind == keys::spreadsheet::SheetKind::Utf16Be;

    // Every branch below fills in `result`; its status becomes the exit status, and its error and
    // remark go to stderr.
    BatchResult result;
    // The key written to --output whole, or not at all.
    const auto toKeyFile = [&](auto write) {
        KeyFile file(call.output);
        std::string error;
        const int keyFd = file.Open(error);
        if (keyFd < 0) {
            result.status = kExitTrouble;
            result.error = error;
            return;
        }
        FdSink key(keyFd, Shown(call.output));
        // The cast hands the callable a ByteSink reference, so it never needs FdSink's type.
        result = write(static_cast<ByteSink&>(key));
        if (result.status != kExitTrouble && !key.Flush()) {
            result.status = kExitTrouble;
            result.error = key.error();
        }
        if (result.status != kExitTrouble && !file.Commit(error)) {
            result.status = kExitTrouble;
            result.error = error;
        }
    };
    // A read error while sampling the first bytes takes precedence over every kind of sheet.
    if (!source.error().empty()) {
        result.status = kExitTrouble;
        result.error = source.error();
    } else if (spreadsheetSheet) {
        keys::spreadsheet::SpreadsheetError error;
        // A sheet on standard input also gets the bytes already read for sniffing.
        std::unique_ptr<keys::spreadsheet::SheetReader> sheet =
            fd == STDIN_FILENO ? keys::spreadsheet::OpenSpreadsheetStream(stdin, start, error)
                               : keys::spreadsheet::OpenSpreadsheetDescriptor(fd, error);
        // The reader owns the descriptor now; resetting fd keeps the final close from closing it a
        // second time.
        fd = STDIN_FILENO;  // the reader closes the file
        if (!sheet) {
            result.status = kExitTrouble;
            result.error = keys::spreadsheet::SpreadsheetErrorText(error, options.inputName, false);
        } else if (spreadsheetKey) {
            result = RunSpreadsheetFileBatch(*sheet, call.output,
                                             keyFormat == keys::KeyFormat::Ods
                                                 ? keys::spreadsheet::SheetKind::Ods
                                                 : keys::spreadsheet::SheetKind::Xlsx,
                                             options);
        } else if (call.output.empty()) {
            result = RunSpreadsheetBatch(*sheet, out, options);
        } else {
            toKeyFile([&](ByteSink& key) { return RunSpreadsheetBatch(*sheet, key, options); });
        }
    } else if (found.kind != keys::spreadsheet::SheetKind::Text && !utf16) {
        result.status = kExitTrouble;
        result.error = keys::spreadsheet::SpreadsheetErrorText(
            {keys::spreadsheet::SpreadsheetError::Kind::NotRead, found, {}, {}}, options.inputName,
            false);
    } else if (spreadsheetKey) {
        result.status = kExitTrouble;
        result.error = "an .ods or .xlsx key is made from an .ods or .xlsx sheet; " +
                       Shown(options.inputName) + " is text: write its key as .csv or .jsonl";
    } else {
        // The sampled bytes were already taken from `source`, so they are handed to PrefixedSource
        // along with it for the batch to read.
        PrefixedSource sheet(std::move(start), source);
        const bool little = found.kind == keys::spreadsheet::SheetKind::Utf16Le;
        Utf16Source decoded(sheet, little);
        // UTF-16 sheets are decoded with the byte order that SniffSheetKind found; other text is
        // read as it stands.
        ByteSource& text = utf16 ? static_cast<ByteSource&>(decoded) : sheet;
        // A UTF-16 sheet's key: in UTF-16 with the sheet's mark, never a UTF-8 one.
        if (utf16) options.toFile = false;
        const auto run = [&](ByteSink& key) {
            // JSON Lines stay in UTF-8 even for a UTF-16 sheet. CSV is encoded back with the
            // sheet's byte order and flushed into `key` before `key` itself is flushed.
            if (!utf16 || options.format == Format::Json) return RunBatch(text, key, options);
            Utf16Sink encoded(key, little);
            BatchResult batch = RunBatch(text, encoded, options);
            encoded.Flush();
            return batch;
        };
        if (call.output.empty()) {
            result = run(out);
        } else {
            toKeyFile(run);
        }
    }
    // fd is still the descriptor opened for FILE unless a spreadsheet reader took it over.
    if (fd != STDIN_FILENO) ::close(fd);
    // Messages go to stderr only after the key is finished. A remark is printed even when every
    // row was computed.
    if (result.status == kExitTrouble) Complain("zenovar-cli: " + result.error + "\n");
    if (!result.remark.empty()) {
        Complain("zenovar-cli: " + Shown(options.inputName) + ": " + result.remark + "\n");
    }
    return result.status;
}

int Variants(const Call& call, ByteSink& out) {
    // RunVariants writes what it makes itself; only status 2 has an error to print here.
    const VariantsResult result = RunVariants(call.variants, call.digits, out);
    if (result.status == kExitTrouble) Complain("zenovar-cli: " + result.error + "\n");
    return result.status;
}

// Help and version go to `out` and exit with status 0; the other actions return their own status.
// The final return is reached only for an action outside the enumeration.
int Run(const Call& call, ByteSink& out) {
    switch (call.action) {
        case Call::Action::Help:
            out.Append(kUsage);
            return kExitOk;
        case Call::Action::Version:
            out.Append(std::string("zenovar-cli " ZENOVAR_VERSION "\narithmetic: ") +
                       kArithmeticName + "\n");
            return kExitOk;
        case Call::Action::Batch:
            return Batch(call, out);
        case Call::Action::Variants:
            return Variants(call, out);
        case Call::Action::Compute:
            return Compute(call, out);
    }
    return kExitOk;
}

}  // namespace
}  // namespace zenovar::cli

int main(int argc, char** argv) {
    using namespace zenovar::cli;
    // The float environment is set before any computing, so results do not depend on the one
    // inherited from the parent process.
    zenovar::UseProgramFloatEnvironment();  // whatever environment was inherited
    try {
        Call call;
        // Only WrongCall from parsing gives status 2 with the help hint; any other exception
        // reaches the outer handlers and gives status 1.
        try {
            call = ParseCall(std::vector<std::string_view>(argv + 1, argv + argc));
        } catch (const WrongCall& wrong) {
            Complain("zenovar-cli: " + wrong.reason + ". Try 'zenovar-cli --help'.\n");
            return kExitTrouble;
        }
        // Standard output is buffered through FdSink, so the final Flush is needed. A failed write
        // turns any status into 2.
        FdSink out(STDOUT_FILENO, "standard output");
        int status = Run(call, out);
        if (!out.Flush()) {
            Complain("zenovar-cli: " + out.error() + "\n");
            status = kExitTrouble;
        }
        return status;
    } catch (const std::exception& failure) {
        Complain(std::string(failure.what()) + '\n');
        return kExitMessage;
    } catch (...) {
        Complain("unknown failure\n");
        return kExitMessage;
    }
}
