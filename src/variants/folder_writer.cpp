// SPDX-License-Identifier: MIT
#include "variants/folder_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

namespace zenovar::variants {

namespace {

using Kind = FolderProblem::Kind;

// An empty `names` gives an empty string. The separator goes before every name but the first that
// lands in the result.
std::string Joined(const std::vector<std::string>& names, std::string_view separator) {
    std::string joined;
    for (const std::string& name : names) {
        if (!joined.empty()) joined += separator;
        joined += name;
    }
    return joined;
}

// Never returns, so callers can use it as the last step of a failing branch: in `fail` below, the
// write loop does not go on after it.
[[noreturn]] void Refuse(Kind kind, const std::filesystem::path& path, std::string reason) {
    FolderProblem problem;
    problem.kind = kind;
    problem.path = path.string();
    problem.reason = std::move(reason);
    throw FolderRefused(std::move(problem));
}

// A new file beside `target` under a name of its own, ".cards.pdf.1234-5f3a9c", opened for
// writing with the permissions a file saved by hand gets (0666 less the umask).
int CreateTemporary(const std::filesystem::path& target, std::string& name) {
    // Up to 100 names are tried. Because of O_EXCL, open fails with EEXIST when the name is taken,
    // and only that error draws a new suffix. Any other failure returns -1 at once with errno set
    // for the caller. With pid 1234 and a draw of 0x5f3a9c, the target 9А/cards.pdf gives
    // "9А/.cards.pdf.1234-005f3a9c".
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%ld-%08x", static_cast<long>(::getpid()),
                      static_cast<unsigned>(random()));
        name = (target.parent_path() / ("." + target.filename().string() + suffix)).string();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    // Reached after 100 collisions, with errno still EEXIST.
    return -1;
}

// Writes `bytes` to a new temporary file beside `target`; returns its path.
std::filesystem::path WriteTemporary(const std::filesystem::path& target,
                                     const std::string& bytes) {
    std::string name;
    const int fd = CreateTemporary(target, name);
    // errno here is the one left by open, or EEXIST after the 100 tries.
    if (fd < 0) Refuse(Kind::Write, target, std::strerror(errno));
    // Closes and unlinks the half-written temporary before throwing, so a failed write leaves no
    // file of its own behind.
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(name.c_str());
        Refuse(Kind::Write, target, std::strerror(error));
    };
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from `done`. EINTR retries. A
    // return of 0 counts as EIO, since `done` would not move and the loop would never end.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail(n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    // Flushes the bytes to storage before the rename in WriteFolder puts the file under its real
    // name.
    if (::fsync(fd) != 0) fail(errno);
    // `fail` is not used here because it would close the descriptor a second time. errno is saved
    // first, since unlink may change it.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(name.c_str());
        Refuse(Kind::Write, target, std::strerror(error));
    }
    return name;
}

}  // namespace

// what() is always the English text. The window takes problem() and calls FolderProblemText in
// Russian.
FolderRefused::FolderRefused(FolderProblem problem)
    : std::runtime_error(FolderProblemText(problem, keys::KeyLanguage::English)),
      problem_(std::move(problem)) {}

std::string FolderProblemText(const FolderProblem& problem, keys::KeyLanguage language) {
    const bool russian = language == keys::KeyLanguage::Russian;
    switch (problem.kind) {
        // The English text picks singular or plural by count: one name gives "9А/variants.csv
        // already exists (--force replaces it)". The Russian text does not mention --force.
        case Kind::Exists:
            return russian
                       ? "В папке уже есть " + Joined(problem.names, ", ")
                       : Joined(problem.names, ", ") +
                             (problem.names.size() == 1 ? " already exists (--force replaces it)"
                                                        : " already exist (--force replaces them)");
        case Kind::Folder:
            return russian ? "Не удалось создать папку " + problem.path + ": " + problem.reason
                           : "cannot make the folder " + problem.path + ": " + problem.reason;
        case Kind::Write:
            return russian ? "Не удалось записать " + problem.path + ": " + problem.reason
                           : "cannot write " + problem.path + ": " + problem.reason;
    }
    // Reached only for a value outside the three kinds; it gives an empty text.
    return {};
}

std::vector<std::string> ExistingFiles(const std::filesystem::path& folder,
                                       const std::vector<std::string>& names) {
    std::vector<std::string> existing;
    for (const std::string& name : names) {
        std::error_code error;
        // symlink_status does not follow links, so a dangling link counts as present. With the
        // error_code overload, a path whose status cannot be read counts as absent. Full paths are
        // returned, not bare names.
        if (std::filesystem::exists(std::filesystem::symlink_status(folder / name, error))) {
            existing.push_back((folder / name).string());
        }
    }
    return existing;
}

void WriteFolder(const std::filesystem::path& folder, const std::vector<OutputFile>& files,
                 bool replace) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The is_directory test also refuses when the path exists but is not a folder. When no error
    // code is set, the reason given is ENOTDIR.
    if (error || !std::filesystem::is_directory(folder)) {
        Refuse(Kind::Folder, folder, error ? error.message() : std::strerror(ENOTDIR));
    }
    std::vector<std::string> names;
    for (const OutputFile& file : files) names.push_back(file.name);
    // Without `replace`, any existing file stops everything before a byte is written. This problem
    // carries names but no path or reason.
    if (!replace) {
        if (std::vector<std::string> existing = ExistingFiles(folder, names); !existing.empty()) {
            FolderProblem problem;
            problem.kind = Kind::Exists;
            problem.names = std::move(existing);
            throw FolderRefused(std::move(problem));
        }
    }

    std::vector<std::filesystem::path> temporaries;
    const auto removeTemporaries = [&] {
        for (const auto& path : temporaries) ::unlink(path.c_str());
    };
    // Every file is written in full first. If one write throws, the temporaries already made are
    // unlinked and the exception is rethrown, so nothing in the folder is replaced.
    try {
        for (const OutputFile& file : files) {
            temporaries.push_back(WriteTemporary(folder / file.name, file.bytes));
        }
    } catch (...) {
        removeTemporaries();
        throw;
    }
    // rename replaces an existing target in place. On a failure at i, only the temporaries from i
    // onward are unlinked.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::filesystem::path target = folder / files[i].name;
        if (std::rename(temporaries[i].c_str(), target.c_str()) != 0) {
            const int reason = errno;
            for (std::size_t j = i; j < temporaries.size(); ++j) ::unlink(temporaries[j].c_str());
            Refuse(Kind::Write, target, std::strerror(reason));
        }
    }
}

}  // namespace zenovar::variants
