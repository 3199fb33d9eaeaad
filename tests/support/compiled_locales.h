// SPDX-License-Identifier: MIT
#pragma once
// Locales compiled for a test, so that tests of locale-dependent behaviour do not depend on
// which locales the machine has installed.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace zenovar {

// glibc reads compiled locales from $LOCPATH: the test compiles the ones it needs from the
// sources of the `locales` package into a directory of its own.
class CompiledLocales {
public:
    CompiledLocales() {
        char pattern[] = "/tmp/zenovar-locales-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            problem_ = "cannot create a temporary directory";
            return;
        }
        directory_ = pattern;
    }
    ~CompiledLocales() {
        std::error_code ignored;
        if (!directory_.empty()) std::filesystem::remove_all(directory_, ignored);
    }
    CompiledLocales(const CompiledLocales&) = delete;
    CompiledLocales& operator=(const CompiledLocales&) = delete;

    // Compiles `source` (e.g. "ru_RU") with the character map `charmap` (e.g. "ISO-8859-5") as
    // "<source>.<charmap>"; false with a reason when it cannot.
    bool Compile(const std::string& source, const std::string& charmap = "UTF-8") {
        if (!problem_.empty()) return false;
        if (!std::filesystem::exists("/usr/share/i18n/locales/" + source)) {
            problem_ = "no locale source /usr/share/i18n/locales/" + source + " (package locales)";
            return false;
        }
        const std::string name = source + "." + charmap;
        const std::string target = directory_ + "/" + name;
        const std::string command =
            "localedef -c -i " + source + " -f " + charmap + " " + target + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        if (!std::filesystem::exists(target + "/LC_NUMERIC")) {
            problem_ = "localedef failed for " + name + " (status " + std::to_string(status) +
                       "; are the locales package and its character map installed?)";
            return false;
        }
        return true;
    }

    const std::string& directory() const { return directory_; }
    const std::string& problem() const { return problem_; }

private:
    std::string directory_;
    std::string problem_;
};

}  // namespace zenovar
