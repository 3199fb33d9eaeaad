// SPDX-License-Identifier: MIT
#include "variants/variant_files.h"

#include "variants/gift.h"
#include "variants/moodle_xml.h"
#include "variants/pdf/answers_pdf.h"
#include "variants/pdf/cards_pdf.h"
#include "variants/variant_sheet.h"

namespace zenovar::variants {

std::vector<std::string> VariantFileNames(const FileChoice&) {
    return {"variants.csv", "cards.pdf", "answers.pdf", "moodle.xml", "gift.txt"};
}

std::vector<OutputFile> VariantFiles(const VariantSet& set, const FileChoice& choice,
                                     const FileProgress& progress) {
    const std::vector<std::string> names = VariantFileNames(choice);
    const VariantSheet sheet = SheetOf(set);
    std::vector<OutputFile> files;
    for (const std::string& name : names) {
        if (progress) progress(static_cast<int>(files.size()), static_cast<int>(names.size()));
        std::string bytes;
        if (name == "variants.csv") bytes = VariantsCsv(sheet);
        if (name == "cards.pdf") bytes = CardsPdf(set);
        if (name == "answers.pdf") {
            bytes = AnswersPdf(set, choice.solutions);
        }
        if (name == "moodle.xml") bytes = MoodleXml(set);
        if (name == "gift.txt") bytes = Gift(set);
        files.push_back({name, std::move(bytes)});
    }
    if (progress) progress(static_cast<int>(files.size()), static_cast<int>(names.size()));
    return files;
}

}  // namespace zenovar::variants
