/*
 * Checks how files are looked up, written, renamed and removed, using real files in the test
 * folder. Small helpers lay out and read files with the standard library, apart from the class
 * under test. Two tests fork a child with a low file-size limit so that its write breaks off half
 * way, once with an error and once with the death of the process, and the parent then inspects
 * what is left on disk. The fork, signal and limit calls tie these tests to POSIX systems.
 */
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "CoreTestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FileUtilsTest : public coretest::CoreTest {
  protected:
    FileUtils& files() { return *FileUtils::getInstance(); }

    // The parent folders are made first, because an ofstream does not create them and would fail
    // without a word.
    void put(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // A file that cannot be opened reads as an empty string, so comparing it with real content
    // fails as it should.
    std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Looks at this one folder, not below it, and counts names that contain ".tmp-"; each
    // comparison adds 0 or 1.
    size_t temporaryFilesIn(const std::string& folder) {
        size_t count = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            count += entry.path().filename().string().find(".tmp-") != std::string::npos;
        }
        return count;
    }
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheResourceRoot) {
    const std::string root = folder_ + "res/";
    const std::string outside = folder_ + "outside/";
    put(root + "SMALL/ui.plist", "small");
    put(root + "MEDIUM/ui.plist", "medium");
    put(root + "MEDIUM/only-medium.png", "m");
    put(root + "ui.plist", "root");
    put(root + "root-only.txt", "r");
    put(outside + "ui.plist", "outside");
    files().setResourceRoot(root);

    struct Case {
        std::vector<std::string> paths;
        std::string file;
        std::string expected;  // relative to the test folder; "" = not found
    };
    // The first path that holds the file wins, and the resource root comes last. A path may end in
    // a slash or not; a relative one lies under the resource root, an absolute one is used as it
    // stands.
    const std::vector<Case> cases = {
        {{"SMALL", "MEDIUM"}, "ui.plist", "res/SMALL/ui.plist"},
        {{"MEDIUM/", "SMALL/"}, "ui.plist", "res/MEDIUM/ui.plist"},
        {{"SMALL", "MEDIUM"}, "only-medium.png", "res/MEDIUM/only-medium.png"},
        {{"SMALL", "MEDIUM"}, "root-only.txt", "res/root-only.txt"},
        {{}, "ui.plist", "res/ui.plist"},
        {{outside, "SMALL"}, "ui.plist", "outside/ui.plist"},
        {{"SMALL"}, "missing.png", ""},
        {{"SMALL"}, "SMALL", ""},  // a folder is not a file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        files().setSearchPaths(c.paths);
        const std::string expected = c.expected.empty() ? "" : folder_ + c.expected;
        EXPECT_EQ(files().fullPathForFilename(c.file), expected);
        EXPECT_EQ(files().isFileExist(c.file), !c.expected.empty());
    }
    // Setting the paths replaces the old list, and First puts the new one ahead of it, so MEDIUM
    // now hides SMALL. The getter returns full paths with a closing slash.
    files().setSearchPaths({"SMALL"});
    files().addSearchPath("MEDIUM", FileUtils::SearchOrder::First);
    EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{root + "MEDIUM/", root + "SMALL/"}));
    EXPECT_EQ(files().getStringFromFile("ui.plist"), "medium");
    EXPECT_EQ(files().fullPathForFilename(outside + "ui.plist"), outside + "ui.plist");
    EXPECT_EQ(files().fullPathForFilename(outside + "none"), "");
    EXPECT_TRUE(files().getDataFromFile("missing").empty());
}

TEST_F(FileUtilsTest, WritesReplaceTheWholeFileAndLeaveNoTemporaryFile) {
    const std::string path = files().getWritablePath() + "progress.db";
    // The long text goes first so that a write that did not replace the whole file would leave a
    // tail of it behind "short".
    ASSERT_TRUE(files().writeStringToFile(std::string(100000, 'a'), path));
    ASSERT_TRUE(files().writeStringToFile("short", "progress.db"));  // relative: in the writable folder
    EXPECT_EQ(read(path), "short");
    // The leading zero byte would cut the data to nothing if it were handled as a C string.
    std::vector<uint8_t> bytes = {0, 1, 2, 255};
    ASSERT_TRUE(files().writeDataToFile(bytes, path));
    EXPECT_EQ(files().getDataFromFile(path), bytes);
    EXPECT_EQ(temporaryFilesIn(files().getWritablePath()), 0u);
}

TEST_F(FileUtilsTest, AFailedWriteKeepsTheOldFileWhole) {
    const std::string folder = files().getWritablePath();
    const std::string path = folder + "settings.txt";
    ASSERT_TRUE(files().writeStringToFile("old content", path));

    // The disk refuses the new content half way (the file-size limit stands in for a full disk).
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With the signal ignored, a write beyond the limit returns an error instead of killing
        // the child, so the failure path gets to run.
        std::signal(SIGXFSZ, SIG_IGN);
        // The new content is 1 << 20 = 1048576 bytes, so it breaks off after the first 4096. The
        // limit holds for the child alone.
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        bool written = FileUtils::getInstance()->writeStringToFile(std::string(1 << 20, 'n'), path);
        // _exit skips the exit handlers and buffered output inherited from the parent's test run.
        // Code 0 means the write reported failure, as it should.
        _exit(written ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The exit code has a meaning only if the child ended normally, so this is checked first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have reported failure";
    EXPECT_EQ(read(path), "old content");
    EXPECT_EQ(temporaryFilesIn(folder), 0u);

    // A target that cannot be replaced (a folder in the way) fails cleanly too.
    fs::create_directories(folder + "blocked");
    EXPECT_FALSE(files().writeStringToFile("x", folder + "blocked"));
    EXPECT_TRUE(fs::is_directory(folder + "blocked"));
    EXPECT_EQ(temporaryFilesIn(folder), 0u);
    // A write does not create missing folders; it fails.
    EXPECT_FALSE(files().writeStringToFile("x", folder + "no-such-folder/file"));
}

TEST_F(FileUtilsTest, ACrashBetweenWriteAndRenameLeavesTheOldFileWhole) {
    const std::string folder = files().getWritablePath();
    const std::string path = folder + "settings.txt";
    ASSERT_TRUE(files().writeStringToFile("old content", path));

    // The process dies in the middle of writing the new content (the default action of SIGXFSZ).
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The signal keeps its default action here, so crossing the limit kills the child inside
        // the write, before any clean-up.
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        FileUtils::getInstance()->writeStringToFile(std::string(1 << 20, 'n'), path);
        // Reached only if the write returns. The parent then sees a normal exit and its
        // WIFSIGNALED check fails.
        _exit(3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(read(path), "old content");
    EXPECT_EQ(temporaryFilesIn(folder), 1u);  // the dead process's leftover

    // The leftover does not disturb the next write or reads.
    ASSERT_TRUE(files().writeStringToFile("new content", path));
    EXPECT_EQ(files().getStringFromFile(path), "new content");
}

// Relative names are resolved in the writable folder, as the checks with full paths show. Removing
// the same file twice gives false the second time.
TEST_F(FileUtilsTest, FilesAndFoldersCanBeCreatedRenamedAndRemoved) {
    ASSERT_TRUE(files().createDirectory("backup/deep/er"));
    EXPECT_TRUE(fs::is_directory(files().getWritablePath() + "backup/deep/er"));
    ASSERT_TRUE(files().writeStringToFile("abc", "backup/a.txt"));
    EXPECT_EQ(files().getFileSize(files().getWritablePath() + "backup/a.txt"), 3);
    ASSERT_TRUE(files().renameFile("backup/a.txt", "backup/b.txt"));
    EXPECT_FALSE(files().isFileExist(files().getWritablePath() + "backup/a.txt"));
    EXPECT_TRUE(files().removeFile("backup/b.txt"));
    EXPECT_FALSE(files().removeFile("backup/b.txt"));
}

TEST_F(FileUtilsTest, TheDefaultWritableFolderFollowsXdgDataHome) {
    // Drops the current instance so that the next call builds a new one, whose folder is worked
    // out from the variable set below.
    FileUtils::resetInstance();
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer hold the old value after setenv. Later,
    // `old` is only tested for null.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", (folder_ + "xdg").c_str(), 1);
    FileUtils::getInstance()->setAppName("brookvane");
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), folder_ + "xdg/brookvane/");
    EXPECT_TRUE(fs::is_directory(folder_ + "xdg/brookvane"));
    // The environment belongs to the whole process, so later tests would see the change. A
    // variable that was not set must be unset again, not left empty.
    if (old) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
