// SPDX-License-Identifier: MIT
#include "variants/folder_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zenovar::variants {
namespace {

namespace fs = std::filesystem;

// Each test gets its own empty folder under the system temp directory, named by process id and
// test name, so parallel runs and reruns never share files; TearDown deletes it again.
class FolderWriter : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("zenovar-folder-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing first means files left by an earlier run that was killed before its TearDown
        // cannot leak into this test's checks.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Read in binary mode, so "\r\n" compares exactly as it was written.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Lists only the folder's own entries, sorted so the checks don't depend on directory order;
    // any temporary file left behind shows up here.
    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
};

TEST_F(FolderWriter, MakesTheFolderAndWritesEveryFileWhole) {
    const fs::path folder = root_ / "9А" / "контрольная";
    // The false flag means "do not replace". The missing parent folders, including the
    // Cyrillic-named ones, must be created, and a 300000-byte file must arrive whole, not cut
    // short.
    WriteFolder(folder, {{"a.csv", "1;2\r\n"}, {"b.pdf", std::string(300000, 'x')}}, false);
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"a.csv", "b.pdf"}));
    EXPECT_EQ(Read(folder / "a.csv"), "1;2\r\n");
    EXPECT_EQ(Read(folder / "b.pdf").size(), 300000u);
    // As readable as a file saved by hand.
    EXPECT_NE(fs::status(folder / "a.csv").permissions() & fs::perms::others_read, fs::perms::none);
}

TEST_F(FolderWriter, ReplacesFilesOnlyWhenAsked) {
    std::ofstream(root_ / "b.pdf") << "the teacher's own";
    try {
        // b.pdf already exists and replacing is off, so the whole call is refused with a problem
        // of kind Exists that names the file.
        WriteFolder(root_, {{"a.csv", "new"}, {"b.pdf", "new"}}, false);
        FAIL() << "replaced";
    } catch (const FolderRefused& refused) {
        EXPECT_EQ(refused.problem().kind, FolderProblem::Kind::Exists);
        EXPECT_EQ(FolderProblemText(refused.problem(), keys::KeyLanguage::English),
                  (root_ / "b.pdf").string() + " already exists (--force replaces it)");
        EXPECT_EQ(FolderProblemText(refused.problem(), keys::KeyLanguage::Russian),
                  "В папке уже есть " + (root_ / "b.pdf").string());
    }
    // The refusal happens before anything is written: a.csv, the first file in the list, is not
    // created either, and the existing b.pdf keeps its text.
    EXPECT_EQ(Names(root_), std::vector<std::string>{"b.pdf"});
    EXPECT_EQ(Read(root_ / "b.pdf"), "the teacher's own");

    WriteFolder(root_, {{"a.csv", "new"}, {"b.pdf", "new"}}, true);
    EXPECT_EQ(Read(root_ / "b.pdf"), "new");
    EXPECT_EQ(Names(root_), (std::vector<std::string>{"a.csv", "b.pdf"}));
}

TEST_F(FolderWriter, AFolderThatCannotBeMadeIsRefused) {
    std::ofstream(root_ / "file") << "x";
    try {
        // A regular file stands where a parent folder must go, so the folder cannot be made and
        // the problem kind is Folder.
        WriteFolder(root_ / "file" / "sub", {{"a.csv", "x"}}, false);
        FAIL() << "written";
    } catch (const FolderRefused& refused) {
        EXPECT_EQ(refused.problem().kind, FolderProblem::Kind::Folder);
        EXPECT_TRUE(
            FolderProblemText(refused.problem(), keys::KeyLanguage::English)
                .starts_with("cannot make the folder " + (root_ / "file" / "sub").string()));
    }
    try {
        // The target itself is a regular file, which is also refused as kind Folder rather than
        // written into.
        WriteFolder(root_ / "file", {{"a.csv", "x"}}, false);
        FAIL() << "written";
    } catch (const FolderRefused& refused) {
        EXPECT_EQ(refused.problem().kind, FolderProblem::Kind::Folder);
    }
}

TEST_F(FolderWriter, AWriteThatFailsHalfwayLeavesNothingBehind) {
    // A file size limit makes the second file's write fail (EFBIG), as a full disk would.
    std::ofstream(root_ / "old.txt") << "kept";
    // The file size limit and the ignored signal are set only in a forked child, so the test
    // process keeps its normal limits. The child reports through its exit code: 3 for a Write
    // refusal naming b.pdf, 4 for any other refusal, 5 if nothing was refused.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        // 100000 bytes lets the 5-byte a.csv fit, while the 200000-byte b.pdf goes over.
        const rlimit limit{100000, 100000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            WriteFolder(root_, {{"a.csv", "small"}, {"b.pdf", std::string(200000, 'x')}}, true);
        } catch (const FolderRefused& refused) {
            const bool named = refused.problem().kind == FolderProblem::Kind::Write &&
                               refused.problem().path == (root_ / "b.pdf").string();
            ::_exit(named ? 3 : 4);
        }
        ::_exit(5);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    // a.csv was written before b.pdf failed, yet it is gone too, and old.txt is kept.
    EXPECT_EQ(Names(root_), std::vector<std::string>{"old.txt"});  // no temporaries, no a.csv
}

}  // namespace
}  // namespace zenovar::variants
