// SPDX-License-Identifier: MIT
// The core's calls for the web page, bound to JavaScript with embind. Each call hands its
// arguments to the entry point the window and the command line use and turns the answer into
// plain JavaScript values; nothing here decides anything about a problem. The contract (names,
// shapes, examples) is in README.md beside this file.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numtext/extended.h"
#include "numtext/format_settings.h"
#include "solver/failure.h"
#include "solver/quantity.h"
#include "solver/quantity_names.h"
#include "solver/school_form.h"
#include "solver/solution_tables.h"
#include "solver/solve.h"
#include "solver/verdict.h"
#include "solver/worked_solution.h"
#include "view/compute_button.h"
#include "view/entry_filter.h"
#include "view/error_box_text.h"
#include "view/help_lines.h"
#include "view/solution_markup.h"
#include "view/throw_drawing.h"
#include "web/key_session.h"

namespace zenovar::web {

namespace {

using emscripten::val;

constexpr TFormatSettings kPageSettings{',', ' '};

// A list's selection from a quantity key; anything else is no selection.
std::optional<Quantity> Selection(const val& key) {
    if (!key.isString()) return std::nullopt;
    const std::string name = key.as<std::string>();
    for (int position = 0; position < kQuantityCount; ++position) {
        if (kQuantityKeys[position] == name) return QuantityAt(position);
    }
    return std::nullopt;
}

// One ASCII character from `value`, or nullopt.
std::optional<char> OneCharacter(const val& value) {
    if (!value.isString()) return std::nullopt;
    const std::string text = value.as<std::string>();
    if (text.size() != 1 || static_cast<unsigned char>(text[0]) >= 0x80) return std::nullopt;
    return text[0];
}

std::optional<char> Separator(const val& settings, const char* name) {
    if (!settings.isUndefined() && !settings.isNull() &&
        settings.typeOf().as<std::string>() == "object")
        return OneCharacter(settings[name]);
    return std::nullopt;
}

TFormatSettings SettingsFrom(const val& settings) {
    return {Separator(settings, "decimalSeparator").value_or(kPageSettings.DecimalSeparator),
            Separator(settings, "thousandSeparator").value_or(kPageSettings.ThousandSeparator)};
}

val Strings(const auto& texts) {
    val array = val::array();
    for (const auto& text : texts) array.call<void>("push", val(std::string(text)));
    return array;
}

val ActionObject(const SolveAction& action) {
    val object = val::object();
    switch (action.kind) {
        case SolveAction::Kind::Focus:
            object.set("kind", "focus");
            object.set("field", action.field);
            break;
        case SolveAction::Kind::Message:
            object.set("kind", "message");
            object.set("text", action.text);
            break;
        case SolveAction::Kind::Results: {
            object.set("kind", "results");
            object.set("texts", Strings(action.results));
            val values = val::array();
            for (const Extended& value : action.values) values.call<void>("push", ToDouble(value));
            object.set("values", values);
            break;
        }
        case SolveAction::Kind::Verdict:
            object.set("kind", "verdict");
            object.set("code", std::string(FateCode(action.fate)));
            object.set("text", std::string(FateText(action.fate)));
            break;
        case SolveAction::Kind::Fail:
            object.set("kind", "fail");
            object.set("error", std::string(FailureCode(action.failure.kind)));
            object.set("message", action.failure.message);
            object.set("boxText", ErrorBoxText(ShownMessage(action.failure.message)));
            break;
    }
    return object;
}

// compute(first, second, text1, text2, settings?) -> the plan, as the window plays it.
val Compute(val first, val second, std::string text1, std::string text2, val settings) {
    val plan = val::array();
    for (const SolveAction& action :
         Solve(Selection(first), Selection(second), text1, text2, SettingsFrom(settings))) {
        plan.call<void>("push", ActionObject(action));
    }
    return plan;
}

// The school form of a compute as the page shows it: the window's, with a list that has no
// selection said as the page's compute button says it.
SchoolSolution PageSolution(const val& first, const val& second, const std::string& text1,
                            const std::string& text2, const val& digits, const val& settings) {
    const ComputePlan plan = PressCompute(Selection(first), Selection(second), text1, text2,
                                          SettingsFrom(settings), true);
    SchoolOptions options;
    if (digits.isNumber()) options.digits = digits.as<int>();
    options.audience = Audience::Window;
    return WriteSchoolSolution(*plan.solution, options);
}

// solution(first, second, text1, text2, digits?, settings?) -> the school form of that compute
// as plain text: how its results were found, or why it has none.
std::string Solution(val first, val second, std::string text1, std::string text2, val digits,
                     val settings) {
    return PlainText(PageSolution(first, second, text1, text2, digits, settings));
}

// solutionMarkup(first, second, text1, text2, digits?, mathml?, settings?) -> the same as an HTML
// fragment, its formulas as MathML (mathml true) or as plain text kept on one line.
std::string SolutionMarkupOf(val first, val second, std::string text1, std::string text2,
                             val digits, val mathml, val settings) {
    const bool math = !mathml.isFalse();  // true or missing
    return SolutionMarkup(PageSolution(first, second, text1, text2, digits, settings),
                          math ? FormulaMarkup::MathML : FormulaMarkup::PlainText);
}

// A size in pixels the page asks a drawing for: a number at least `least`, or `least`.
double Pixels(const val& size, double least) {
    if (!size.isNumber()) return least;
    const double pixels = size.as<double>();
    return std::isfinite(pixels) && pixels > least ? pixels : least;
}

const char* AxisName(EnlargedAxis axis) {
    switch (axis) {
        case EnlargedAxis::Height:
            return "height";
        case EnlargedAxis::Range:
            return "range";
        case EnlargedAxis::None:
            break;
    }
    return "none";
}

// drawing(first, second, text1, text2, roomWidth, roomHeight, leastWidth, leastHeight,
// settings?) -> what the drawing of that compute shows and its scale in that room, or null when
// the compute writes no results. The same compute as compute(), its exact values and its verdict.
val Drawing(val first, val second, std::string text1, std::string text2, val roomWidth,
            val roomHeight, val leastWidth, val leastHeight, val settings) {
    const TFormatSettings format = SettingsFrom(settings);
    const SolvedProblem solved =
        SolveAndExplain(Selection(first), Selection(second), text1, text2, format);
    const std::vector<SolveAction>& plan = solved.plan;
    const SolveAction* results = FindAction(plan, SolveAction::Kind::Results);
    if (!results) return val::null();
    const SolveAction* verdict = FindAction(plan, SolveAction::Kind::Verdict);

    // What a pupil reads is the solution's: its zeros (the vertical throw's S = 0).
    const ThrowDrawing drawing =
        DescribeThrow(ShownResults(*solved.solution),
                      verdict ? std::optional(verdict->fate) : std::nullopt, format);
    val out = val::object();
    out.set("drawable", drawing.drawable);
    out.set("reason", Strings(drawing.reason));
    out.set("vertical", drawing.vertical);
    out.set("heightLabel", drawing.heightLabel);
    out.set("rangeLabel", drawing.rangeLabel);
    out.set("angleLabel", drawing.angleLabel);
    std::vector<std::string> notes = drawing.notes;
    if (!drawing.drawable) {
        out.set("notes", Strings(notes));
        out.set("scale", val::null());
        return out;
    }
    const double width = Pixels(roomWidth, 1);
    const double height = Pixels(roomHeight, 1);
    const ThrowScale scale =
        ScaleThrow(drawing, width, height, std::min(Pixels(leastWidth, 0), width),
                   std::min(Pixels(leastHeight, 0), height));
    if (!scale.note.empty()) notes.push_back(scale.note);
    out.set("notes", Strings(notes));
    val scaleObject = val::object();
    scaleObject.set("x", ToDouble(scale.xScale));
    scaleObject.set("y", ToDouble(scale.yScale));
    scaleObject.set("width", scale.width);
    scaleObject.set("height", scale.height);
    scaleObject.set("enlarged", std::string(AxisName(scale.enlarged)));
    out.set("scale", scaleObject);
    return out;
}

char DecimalSeparatorFrom(const val& decimalSeparator) {
    return OneCharacter(decimalSeparator).value_or(kPageSettings.DecimalSeparator);
}

// One typed character as the value field's key handler gets it: a character outside ASCII
// arrives as kNonAsciiKey.
char TypedKey(char32_t character) {
    return character < 0x80 ? static_cast<char>(character) : kNonAsciiKey;
}

// filterTyped(text, decimalSeparator?) -> what the field inserts for these typed characters.
std::string FilterTyped(std::string typed, val decimalSeparator) {
    const char separator = DecimalSeparatorFrom(decimalSeparator);
    std::string inserted;
    for (std::size_t i = 0; i < typed.size();) {
        // One character of the UTF-8 text: its lead byte says how many bytes it has.
        const auto lead = static_cast<unsigned char>(typed[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const char key = FilterEntryKey(TypedKey(length == 1 ? lead : 0x80), separator);
        if (key != kNoKey && key != kBackspace) inserted += key;
        i += length;
    }
    return inserted;
}

// filterKey(character, decimalSeparator?) -> '' or the one character inserted.
std::string FilterKey(std::string typed, val decimalSeparator) {
    return FilterTyped(typed.substr(0, typed.empty() ? 0 : 1), decimalSeparator);
}

// catalogue() -> [{key, listText, symbol, unit, header, name}] in list order.
val Catalogue() {
    val list = val::array();
    for (const QuantityEntry& quantity : kQuantityCatalogue) {
        val entry = val::object();
        entry.set("key", std::string(quantity.key));
        entry.set("listText", std::string(quantity.listText));
        entry.set("symbol", std::string(quantity.symbol));
        entry.set("unit", std::string(quantity.unit));
        entry.set("header", std::string(quantity.header));
        entry.set("name", std::string(quantity.name));
        list.call<void>("push", entry);
    }
    return list;
}

// help() -> {lines}: the help text line by line, '' where the three formulas stand.
val Help() {
    val help = val::object();
    help.set("lines", Strings(kHelpLines));
    return help;
}

std::string Version() { return ZENOVAR_VERSION; }

}  // namespace

EMSCRIPTEN_BINDINGS(zenovar_core) {
    using emscripten::function;
    function("compute", &Compute);
    function("solution", &Solution);
    function("solutionMarkup", &SolutionMarkupOf);
    function("drawing", &Drawing);
    function("filterTyped", &FilterTyped);
    function("filterKey", &FilterKey);
    function("catalogue", &Catalogue);
    function("help", &Help);
    function("version", &Version);
    emscripten::class_<KeySession>("KeySession")
        .constructor<std::string, emscripten::val>()
        .function("push", &KeySession::Push)
        .function("finish", &KeySession::Finish)
        .function("cancel", &KeySession::Cancel);
}

}  // namespace zenovar::web
