// SPDX-License-Identifier: MIT
#pragma once
// Files written into a folder all or none: each under a temporary name beside its place
// (".cards.pdf.1234-5f3a9c"), and renamed to its name only when every one is written whole. A
// failed write removes the temporaries and leaves the folder as it was; a file already there is
// replaced only when asked (a teacher may have edited variants.ods).
//
//   WriteFolder("9А", {{"variants.csv", bytes}, {"cards.pdf", pdf}}, /*replace*/ false);
//   → makes 9А (and its parents) when missing; throws FolderRefused:
//     Exists   9А/variants.csv already exists (--force replaces it)
//     Folder   cannot make the folder 9А: Permission denied
//     Write    cannot write 9А/cards.pdf: No space left on device

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "keys/key_language.h"

namespace zenovar::variants {

struct OutputFile {
    std::string name;  // a plain file name: "cards.pdf"
    std::string bytes;
};

struct FolderProblem {
    enum class Kind { Exists, Folder, Write };
    Kind kind = Kind::Write;
    std::string path;                // Folder, Write: what could not be made or written
    std::string reason;              // Folder, Write: the system's words (strerror)
    std::vector<std::string> names;  // Exists: the files already there
};

class FolderRefused : public std::runtime_error {
public:
    explicit FolderRefused(FolderProblem problem);
    const FolderProblem& problem() const { return problem_; }

private:
    FolderProblem problem_;
};

// English for the command line, Russian for the window.
std::string FolderProblemText(const FolderProblem& problem, keys::KeyLanguage language);

// The files among `names` that are already in `folder`.
std::vector<std::string> ExistingFiles(const std::filesystem::path& folder,
                                       const std::vector<std::string>& names);

void WriteFolder(const std::filesystem::path& folder, const std::vector<OutputFile>& files,
                 bool replace);

}  // namespace zenovar::variants
