// SPDX-License-Identifier: MIT
#pragma once
// Every file of a set of variants, made in memory, in the order they are written:
//
// clang-format off
//   variants.ods    the sheet, for the teacher and the answer keys (variants/variant_spreadsheet.h)
//   variants.xlsx   the same sheet for Excel, when asked
//   variants.csv    the same sheet as CSV (variants/variant_sheet.h)
//   cards.pdf       the cards to print (variants/pdf/cards_pdf.h)
//   answers.pdf     the answer sheet, with the worked solutions when asked (variants/pdf/answers_pdf.h)
//   moodle.xml      the Moodle XML quiz (variants/moodle_xml.h)
//   gift.txt        the same questions in GIFT (variants/gift.h)
// clang-format on
//
//   WriteFolder(dir, VariantFiles(set, {.solutions = true}), replace);

#include <functional>
#include <string>
#include <vector>

#include "variants/folder_writer.h"
#include "variants/variant_generator.h"

namespace zenovar::variants {

// The formats the sheet is written in: .ods and .csv unless asked otherwise.
struct SheetFormats {
    bool ods = true;
    bool xlsx = false;
    bool csv = true;
    bool operator==(const SheetFormats&) const = default;
};

struct FileChoice {
    bool solutions = false;  // the worked solution after each variant on the answer sheet
    SheetFormats sheets;
};

// The names of the files VariantFiles makes for `choice`, in order.
std::vector<std::string> VariantFileNames(const FileChoice& choice);

// A sheet that could not be made is refused as a write of its file (FolderRefused, Write).
// Told before each file is made: how many are made of how many.
using FileProgress = std::function<void(int made, int total)>;

std::vector<OutputFile> VariantFiles(const VariantSet& set, const FileChoice& choice,
                                     const FileProgress& progress = {});

}  // namespace zenovar::variants
