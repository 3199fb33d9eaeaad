// SPDX-License-Identifier: MIT
#include "cli/call.h"

#include "keys/key_file_name.h"
#include "numtext/significant_digits.h"
#include "solver/quantity_names.h"

namespace zenovar::cli {

namespace {

constexpr std::string_view kDecimal = "--decimal-separator=";
constexpr std::string_view kThousand = "--thousand-separator=";
constexpr std::string_view kFormat = "--format=";
constexpr std::string_view kBatch = "--batch";
constexpr std::string_view kDigits = "--digits=";
constexpr std::string_view kVariants = "--variants=";
constexpr std::string_view kGiven = "--given=";
constexpr std::string_view kSeed = "--seed=";
constexpr std::string_view kTitle = "--title=";
constexpr std::string_view kRange = "--range=";
constexpr std::string_view kSheet = "--sheet=";
constexpr std::string_view kGravity = "--g=";
constexpr std::string_view kOutput = "--output=";

// Single quotes go around the argument after its control bytes are escaped, so an odd argument
// still fits on one line of the message.
std::string Quoted(std::string_view text) { return "'" + Shown(text) + "'"; }

// The separator value must be exactly one byte. An empty value fails, and so does a non-ASCII
// character, since UTF-8 spells it with two or more bytes; "--decimal-separator=," gives ','.
char OneByte(std::string_view value, std::string_view option) {
    if (value.size() != 1) throw WrongCall{std::string(option) + " takes exactly one character"};
    return value.front();
}

// Names match exactly and in lower case only, so "JSON" or "Csv" is an unknown format.
Format FormatNamed(std::string_view name) {
    if (name == "text") return Format::Text;
    if (name == "json") return Format::Json;
    if (name == "csv") return Format::Csv;
    throw WrongCall{"unknown format " + Quoted(name) + " (text, json or csv)"};
}

// 2..15, written with one or two decimal digits.
int Digits(std::string_view value) {
    int digits = 0;
    // The text is accepted only as one or two ASCII digits, so "100" or "+5" fails before any
    // value is built. "08" reads as 8 and then faces the same bounds check as "8".
    const bool wellFormed = !value.empty() && value.size() <= 2 &&
                            value.find_first_not_of("0123456789") == std::string_view::npos;
    if (wellFormed) {
        for (const char c : value) digits = digits * 10 + (c - '0');
    }
    // The bounds come from the significant-digits constants, and the message is built from them
    // too. A value outside them, or text that was not well formed, produces the same error.
    if (!wellFormed || digits < kMinSignificantDigits || digits > kMaxSignificantDigits) {
        throw WrongCall{"--digits takes a whole number from " +
                        std::to_string(kMinSignificantDigits) + " to " +
                        std::to_string(kMaxSignificantDigits) + ", got " + Quoted(value)};
    }
    return digits;
}

Quantity QuantityNamed(std::string_view name) {
    // A linear scan over the quantity keys compares each one exactly with `name`. An empty name or
    // one with different case matches none and throws.
    for (int position = 0; position < kQuantityCount; ++position) {
        if (kQuantityKeys[position] == name) return *QuantityAt(position);
    }
    throw WrongCall{"unknown quantity " + Quoted(name) + " (v0, angle, time, range or height)"};
}

const Gravity* GravityOf(std::string_view value) {
    // GravityNamed gives null for a value it does not know, and that becomes a WrongCall quoting
    // the value.
    if (const Gravity* gravity = GravityNamed(value)) return gravity;
    throw WrongCall{"--g takes 9,8, 9,81 or 10 (with a comma or a point), got " + Quoted(value)};
}

// The format of the key --output names, checked against a --format given.
Format OutputFormat(std::string_view output, std::optional<Format> given) {
    // The key's extension decides the format. A --format given only has to agree with it, and Text
    // is accepted with a CSV key because a batch writes CSV for Text.
    const std::optional<keys::KeyFormat> named = keys::KeyFormatOfName(output);
    if (!named) {
        throw WrongCall{
            "--output names a key of an unknown kind, " + Quoted(output) +
            ": .csv (or .txt) for CSV, .jsonl for JSON Lines, .ods or .xlsx for a spreadsheet"};
    }
    // Every kind other than JSON Lines, spreadsheets included, maps to Format::Csv. So
    // --output=k.xlsx with --format=json is refused.
    const Format format = *named == keys::KeyFormat::JsonLines ? Format::Json : Format::Csv;
    const bool agrees =
        !given || *given == format || (*given == Format::Text && format == Format::Csv);
    if (!agrees) {
        throw WrongCall{"--format=" + std::string(*given == Format::Json ? "json" : "csv") +
                        " does not match the key " + Quoted(output) +
                        " (.csv and .txt are CSV, .jsonl JSON Lines, .ods and .xlsx spreadsheets)"};
    }
    return format;
}

Given ParseGiven(std::string_view arg) {
    // The split is at the first '=', so the text may hold further '=' signs: "v0=a=b" gives v0
    // with the text "a=b". An empty name fails in QuantityNamed.
    const std::size_t eq = arg.find('=');
    if (eq == std::string_view::npos) throw WrongCall{"expected NAME=TEXT, got " + Quoted(arg)};
    return {QuantityNamed(arg.substr(0, eq)), std::string(arg.substr(eq + 1))};
}

// A whole number of decimal digits up to `limit`, or none.
std::optional<std::uint64_t> WholeNumber(std::string_view value, std::uint64_t limit) {
    // A uint64 never needs more than 20 decimal digits, so longer input is refused before the loop
    // runs.
    if (value.empty() || value.size() > 20 ||
        value.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::uint64_t number = 0;
    for (const char c : value) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // This checks for overflow before multiplying: number*10+digit exceeds limit exactly when
        // number > (limit-digit)/10. With limit 500, "501" stops at 50 > 49, while "500" passes
        // because 50 > 50 is false.
        if (number > (limit - digit) / 10) return std::nullopt;
        number = number * 10 + digit;
    }
    return number;
}

// `text` cut at each `separator`: "a:b" → {"a", "b"}.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    // There is always at least one part. "" gives {""}, "a," gives {"a", ""}, and at the last
    // separator find returns npos, so substr takes the rest.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// --range=NAME:FROM:TO:STEP
RangeOption ParseRange(std::string_view value) {
    const std::vector<std::string_view> parts = Split(value, ':');
    // Exactly four parts are required. FROM, TO and STEP are kept as typed text and are not
    // checked here.
    if (parts.size() != 4) {
        throw WrongCall{"--range takes NAME:FROM:TO:STEP, got " + Quoted(value)};
    }
    return {QuantityNamed(parts[0]), std::string(parts[1]), std::string(parts[2]),
            std::string(parts[3])};
}

// --sheet=ods,xlsx,csv: the formats named, each once.
variants::SheetFormats SheetFormatsNamed(std::string_view value) {
    // All three formats start off and each name turns one on. An empty value splits into {""} and
    // is refused as an unknown format '', and a repeated name is refused.
    variants::SheetFormats formats{.ods = false, .xlsx = false, .csv = false};
    for (const std::string_view name : Split(value, ',')) {
        bool* chosen = name == "ods"    ? &formats.ods
                       : name == "xlsx" ? &formats.xlsx
                       : name == "csv"  ? &formats.csv
                                        : nullptr;
        if (!chosen) {
            throw WrongCall{"unknown sheet format " + Quoted(name) +
                            " (ods, xlsx or csv, or several: --sheet=ods,xlsx)"};
        }
        if (*chosen) throw WrongCall{"--sheet names " + Quoted(name) + " twice"};
        *chosen = true;
    }
    return formats;
}

// The options of --variants; true when `arg` was one.
bool ParseVariantOption(std::string_view arg, VariantsCall& variants) {
    // Returns false for any argument that is not a variants option, so ParseCall goes on to try
    // its own options with it.
    if (arg.starts_with(kVariants)) {
        const std::string_view value = arg.substr(kVariants.size());
        const std::optional<std::uint64_t> count = WholeNumber(value, 500);
        // WholeNumber already refuses anything above 500. Zero gets through it and is refused here
        // by the check against 1.
        if (!count || *count < 1) {
            throw WrongCall{"--variants takes a whole number from 1 to 500, got " + Quoted(value)};
        }
        variants.count = static_cast<int>(*count);
    } else if (arg.starts_with(kGiven)) {
        // A repeated --given replaces the earlier list rather than adding to it. The size check
        // then makes "v0,angle,time" or a single name fail.
        variants.given.clear();
        for (const std::string_view name : Split(arg.substr(kGiven.size()), ',')) {
            variants.given.push_back(QuantityNamed(name));
        }
        if (variants.given.size() != 2) {
            throw WrongCall{"--given takes two names, NAME,NAME, got " +
                            Quoted(arg.substr(kGiven.size()))};
        }
    } else if (arg.starts_with(kSeed)) {
        const std::string_view value = arg.substr(kSeed.size());
        // With the limit at UINT64_MAX, every value of 1 to 20 digits that fits in 64 bits is
        // accepted.
        variants.seed = WholeNumber(value, UINT64_MAX);
        if (!variants.seed) {
            throw WrongCall{"--seed takes a whole number from 0 to 18446744073709551615, got " +
                            Quoted(value)};
        }
    } else if (arg == "--solutions") {
        variants.solutions = true;
    } else if (arg == "--force") {
        variants.force = true;
    } else if (arg.starts_with(kTitle)) {
        variants.title = std::string(arg.substr(kTitle.size()));
    } else if (arg.starts_with(kSheet)) {
        variants.sheets = SheetFormatsNamed(arg.substr(kSheet.size()));
    } else if (arg.starts_with(kRange)) {
        RangeOption range = ParseRange(arg.substr(kRange.size()));
        // Any earlier --range for the same quantity is dropped first, so only the last one for
        // each quantity is kept.
        std::erase_if(variants.ranges,
                      [&](const RangeOption& r) { return r.quantity == range.quantity; });
        variants.ranges.push_back(std::move(range));
    } else {
        return false;
    }
    return true;
}

// What a call with --variants must and must not have.
void CheckVariantsCall(const Call& call, bool batch,
                       const std::vector<std::string_view>& computeOptions) {
    // The order of these checks decides which message a call with several faults gets: --batch is
    // reported before NAME=TEXT arguments, and both before compute options.
    const VariantsCall& variants = call.variants;
    if (batch) throw WrongCall{"--batch does not go with --variants"};
    if (!call.given.empty()) throw WrongCall{"--variants takes no NAME=TEXT arguments"};
    if (!computeOptions.empty()) {
        throw WrongCall{std::string(computeOptions.front()) + " does not go with --variants"};
    }
    if (variants.given.empty()) throw WrongCall{"--variants needs --given=NAME,NAME"};
    if (variants.output.empty()) throw WrongCall{"--variants needs --output=DIR"};
    for (const RangeOption& range : variants.ranges) {
        // given holds exactly two here, because a parsed --given either has two names or has
        // already thrown, and an empty list threw just above.
        if (range.quantity != variants.given[0] && range.quantity != variants.given[1]) {
            throw WrongCall{"--range=" + std::string(kQuantityKeys[PositionOf(range.quantity)]) +
                            ": not one of the two --given quantities"};
        }
    }
}

// --help, -h or --version before "--", the first of them; the argument of --batch is skipped.
std::optional<Call::Action> AskedForText(const std::vector<std::string_view>& args) {
    // This scan runs before any parsing, so --help or --version wins even over arguments that
    // would throw.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--") break;
        // The argument after --batch is skipped, so a batch file named "-h" is not taken as a
        // request for help.
        if (arg == kBatch) ++i;
        if (arg == "--help" || arg == "-h") return Call::Action::Help;
        if (arg == "--version") return Call::Action::Version;
    }
    return std::nullopt;
}

}  // namespace

std::string Shown(std::string_view text) {
    // Bytes below 0x20 and 0x7F become \xNN in upper-case hex, and all others pass through
    // unchanged, bytes of 0x80 and above included: "a\tb" gives "a\x09b".
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            shown += "\\x";
            shown.push_back(kHex[byte >> 4]);
            shown.push_back(kHex[byte & 0xF]);
        } else {
            shown.push_back(c);
        }
    }
    return shown;
}

Call ParseCall(const std::vector<std::string_view>& args) {
    Call call;
    if (const std::optional<Call::Action> text = AskedForText(args)) {
        call.action = *text;
        return call;
    }
    bool optionsEnded = false;
    bool batch = false;
    std::optional<std::string_view> variantOption;  // the first option of --variants
    std::vector<std::string_view> computeOptions;   // options that do not go with --variants
    std::optional<Format> format;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Messages name an option by the part before '=', or by the whole argument when it has no
        // '='.
        const std::string_view optionName = arg.substr(0, arg.find('='));
        // Variant options are tried first, and only before "--". The argument "--" itself is
        // excluded so that it can end the options.
        if (!optionsEnded && arg.starts_with("--") && arg != "--" &&
            ParseVariantOption(arg, call.variants)) {
            if (!variantOption) variantOption = optionName;
            continue;
        }
        // These are recorded so CheckVariantsCall can name the first compute option that clashes
        // with --variants.
        if (!optionsEnded && (arg.starts_with(kDecimal) || arg.starts_with(kThousand) ||
                              arg.starts_with(kFormat) || arg == "--solution")) {
            computeOptions.push_back(optionName);
        }
        // After "--", and for any argument not starting with '-', the argument is a NAME=TEXT. A
        // lone "-" therefore falls through to "unknown option" unless it follows --batch.
        if (optionsEnded || !arg.starts_with("-")) {
            call.given.push_back(ParseGiven(arg));
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg.starts_with(kDecimal)) {
            call.decimalSeparator = OneByte(arg.substr(kDecimal.size()), "--decimal-separator");
        } else if (arg.starts_with(kThousand)) {
            call.thousandSeparator = OneByte(arg.substr(kThousand.size()), "--thousand-separator");
        } else if (arg.starts_with(kFormat)) {
            format = FormatNamed(arg.substr(kFormat.size()));
        } else if (arg == "--solution") {
            call.solution = true;
        } else if (arg.starts_with(kDigits)) {
            call.digits = Digits(arg.substr(kDigits.size()));
        } else if (arg.starts_with(kGravity)) {
            call.gravity = GravityOf(arg.substr(kGravity.size()));
        } else if (arg.starts_with(kOutput)) {
            call.output = std::string(arg.substr(kOutput.size()));
            if (call.output.empty()) throw WrongCall{"--output needs a file name: --output=KEY"};
        } else if (arg == kBatch || arg.starts_with("--batch=")) {
            if (batch) throw WrongCall{"--batch given twice"};
            batch = true;
            if (arg == kBatch) {
                // With "--batch FILE" the next argument is taken whatever it looks like, so "-"
                // (standard input) or a name starting with '-' works.
                if (i + 1 == args.size()) throw WrongCall{"--batch needs a FILE"};
                call.batchFile = std::string(args[++i]);
            } else {
                // With "--batch=FILE" the file starts one byte past "--batch", after the '='.
                call.batchFile = std::string(arg.substr(kBatch.size() + 1));
            }
            if (call.batchFile.empty()) throw WrongCall{"--batch needs a FILE"};
        } else if (arg == "--decimal-separator" || arg == "--thousand-separator") {
            throw WrongCall{std::string(arg) +
                            " takes its character after '=': " + std::string(arg) + "=C"};
        } else if (arg == "--format") {
            throw WrongCall{"--format takes its value after '=': --format=text|json|csv"};
        } else if (arg == "--digits") {
            throw WrongCall{"--digits takes its value after '=': --digits=N"};
        } else if (arg == "--g") {
            throw WrongCall{"--g takes its value after '=': --g=9,8, --g=9,81 or --g=10"};
        } else if (arg == "--variants" || arg == "--given" || arg == "--seed" || arg == "--title" ||
                   arg == "--range" || arg == "--sheet") {
            throw WrongCall{std::string(arg) + " takes its value after '=': " + std::string(arg) +
                            "=..."};
        } else if (arg == "--output") {
            throw WrongCall{"--output takes its file after '=': --output=KEY"};
        } else {
            throw WrongCall{"unknown option " + Quoted(arg)};
        }
    }
    // Text is the format when no --format was given.
    call.format = format.value_or(Format::Text);
    // The action is decided only after every argument is read. A count above zero means --variants
    // was given, since its parse allows only 1 to 500.
    if (call.variants.count > 0) {
        call.action = Call::Action::Variants;
        // --output and --g are parsed as shared options, so they are copied into the variants call
        // here.
        call.variants.output = call.output;
        call.variants.gravity = call.gravity;
        CheckVariantsCall(call, batch, computeOptions);
    } else if (variantOption) {
        throw WrongCall{std::string(*variantOption) + " goes with --variants"};
    } else if (batch) {
        call.action = Call::Action::Batch;
        if (!call.given.empty()) throw WrongCall{"--batch takes no NAME=TEXT arguments"};
        // With --output, the format follows the key's extension, checked against any --format the
        // caller gave.
        if (!call.output.empty()) call.format = OutputFormat(call.output, format);
    } else if (!call.output.empty()) {
        throw WrongCall{
            "--output writes the key of --batch FILE; a compute writes to standard "
            "output"};
    } else if (call.given.size() != 2) {
        throw WrongCall{"expected two NAME=TEXT arguments, got " +
                        std::to_string(call.given.size())};
    }
    return call;
}

}  // namespace zenovar::cli
