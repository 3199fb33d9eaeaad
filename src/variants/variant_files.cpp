// SPDX-License-Identifier: MIT
#include "variants/variant_files.h"

#include "variants/gift.h"
#include "variants/moodle_xml.h"
#include "variants/pdf/answers_pdf.h"
#include "variants/pdf/cards_pdf.h"
#include "variants/variant_sheet.h"
#include "variants/variant_spreadsheet.h"

namespace zenovar::variants {

namespace {

using keys::spreadsheet::SheetKind;

// Makes the .ods or .xlsx bytes. A SpreadsheetNotMade is rethrown as a FolderRefused of kind Write
// that names this file and carries the writer's words. Callers therefore see a sheet that could
// not be made as a failed write of that file. Any other exception passes through unchanged.
std::string Spreadsheet(const VariantSheet& sheet, SheetKind kind, const std::string& name) {
    try {
        return VariantsSpreadsheet(sheet, kind);
    } catch (const SpreadsheetNotMade& failure) {
        FolderProblem problem;
        problem.kind = FolderProblem::Kind::Write;
        problem.path = name;
        problem.reason = failure.what();
        throw FolderRefused(std::move(problem));
    }
}

}  // namespace

// The chosen sheet formats come first, always in the order ods, xlsx, csv, and the four other
// files always follow. For example, the default choice (ods and csv) gives six names.
std::vector<std::string> VariantFileNames(const FileChoice& choice) {
    std::vector<std::string> names;
    if (choice.sheets.ods) names.push_back("variants.ods");
    if (choice.sheets.xlsx) names.push_back("variants.xlsx");
    if (choice.sheets.csv) names.push_back("variants.csv");
    for (const char* name : {"cards.pdf", "answers.pdf", "moodle.xml", "gift.txt"}) {
        names.push_back(name);
    }
    return names;
}

std::vector<OutputFile> VariantFiles(const VariantSet& set, const FileChoice& choice,
                                     const FileProgress& progress) {
    const std::vector<std::string> names = VariantFileNames(choice);
    // The sheet is built once and shared by all three sheet formats.
    const VariantSheet sheet = SheetOf(set);
    std::vector<OutputFile> files;
    for (const std::string& name : names) {
        // Progress is reported before each file with the count made so far. For six files that is
        // (0,6) up to (5,6), and the last call after the loop gives (6,6).
        if (progress) progress(static_cast<int>(files.size()), static_cast<int>(names.size()));
        std::string bytes;
        // Each name is matched against the exact texts that VariantFileNames yields, so both
        // functions must change together when a file is added.
        if (name == "variants.ods") bytes = Spreadsheet(sheet, SheetKind::Ods, name);
        if (name == "variants.xlsx") bytes = Spreadsheet(sheet, SheetKind::Xlsx, name);
        if (name == "variants.csv") bytes = VariantsCsv(sheet);
        if (name == "cards.pdf") bytes = CardsPdf(set);
        if (name == "answers.pdf") bytes = AnswersPdf(set, choice.solutions);
        if (name == "moodle.xml") bytes = MoodleXml(set);
        if (name == "gift.txt") bytes = Gift(set);
        files.push_back({name, std::move(bytes)});
    }
    if (progress) progress(static_cast<int>(files.size()), static_cast<int>(names.size()));
    return files;
}

}  // namespace zenovar::variants
