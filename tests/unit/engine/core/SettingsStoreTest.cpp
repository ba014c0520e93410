/*
 * Writes settings, drops the store and reads them back from settings.txt, to check what survives a
 * restart and what happens to values or files that can't be read. store() asks for the singleton
 * on every call, so the first call after restart() is the one that loads the file. Damaged files
 * must be renamed rather than lost, which damagedCopies() detects by listing the writable folder.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CoreTestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public coretest::CoreTest {
  protected:
    // Don't keep this reference across restart(), which drops the instance it points to.
    SettingsStore& store() { return *SettingsStore::getInstance(); }

    /// Simulates a restart: the store is dropped and read back from its file.
    void restart() { SettingsStore::resetInstance(); }

    std::vector<std::string> damagedCopies() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(FileUtils::getInstance()->getWritablePath())) {
            std::string name = entry.path().filename().string();
            // rfind with position 0 can match only at the start, so this is a prefix test.
            if (name.rfind("settings.txt.damaged-", 0) == 0) {
                names.push_back(name);
            }
        }
        return names;
    }
};

TEST_F(SettingsStoreTest, ValuesSurviveARestart) {
    EXPECT_EQ(store().getStringForKey("UD_LOGIN", "none"), "none");
    EXPECT_EQ(store().getIntegerForKey("UD_BONUS_NUMBER", -1), -1);
    EXPECT_TRUE(store().getBoolForKey("UD_BONUS_ACTIVE", true));
    store().setStringForKey("UD_LOGIN", "angler@example.org");
    // Written as a subtraction because 2147483648 doesn't fit an int, so the lowest int has no
    // direct literal.
    store().setIntegerForKey("UD_BONUS_NUMBER", -2147483647 - 1);
    store().setBoolForKey("UD_BONUS_ACTIVE", false);
    // The key and value hold the characters that the file format itself uses: '=' separates, a
    // newline ends an entry and a backslash starts an escape. They come back intact only if they
    // are escaped.
    store().setStringForKey("odd=key\n", "line one\nline two \\ = end\r");
    store().setStringForKey("empty", "");
    restart();
    EXPECT_EQ(store().getStringForKey("UD_LOGIN"), "angler@example.org");
    EXPECT_EQ(store().getIntegerForKey("UD_BONUS_NUMBER"), -2147483647 - 1);
    EXPECT_FALSE(store().getBoolForKey("UD_BONUS_ACTIVE", true));
    EXPECT_EQ(store().getStringForKey("odd=key\n"), "line one\nline two \\ = end\r");
    // An empty value is not a missing one: the key exists and the default is not used.
    EXPECT_TRUE(store().hasKey("empty"));
    EXPECT_EQ(store().getStringForKey("empty", "default"), "");
    store().deleteValueForKey("UD_LOGIN");
    restart();
    EXPECT_FALSE(store().hasKey("UD_LOGIN"));
    // Ordinary saves and reloads must not be mistaken for damage.
    EXPECT_TRUE(damagedCopies().empty());
}

TEST_F(SettingsStoreTest, ValuesOfTheWrongKindGiveTheDefault) {
    // A number with trailing text is rejected whole rather than read as 12, and 99999999999 is
    // rejected because it exceeds a 32-bit int.
    store().setStringForKey("n", "12abc");
    store().setStringForKey("b", "yes");
    store().setStringForKey("big", "99999999999");
    EXPECT_EQ(store().getIntegerForKey("n", 5), 5);
    EXPECT_TRUE(store().getBoolForKey("b", true));
    EXPECT_EQ(store().getIntegerForKey("big", 1), 1);
}

TEST_F(SettingsStoreTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    const std::vector<std::string> damaged = {
        "",                                                   // empty
        "not a settings file\n",                              // foreign header
        "# brookvane settings 1\nUD_LOGIN=a\n",               // cut short before the end line
        "# brookvane settings 1\nno separator\n# end\n",      // a line without '='
        "# brookvane settings 1\nk=bad \\q escape\n# end\n",  // unknown escape
        "# brookvane settings 1\nk=v\n# end\ntrailing\n",     // text after the end
    };
    std::vector<std::string> logged;
    setLogHook([&](const std::string& line) { logged.push_back(line); });
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        // Drops the store used by the previous case, so that the next store() call has to read the
        // file written below.
        restart();
        // Clears copies left by earlier cases, so that exactly one can be expected for this case.
        for (const std::string& name : damagedCopies()) {
            fs::remove(FileUtils::getInstance()->getWritablePath() + name);
        }
        const std::string path = FileUtils::getInstance()->getWritablePath() + "settings.txt";
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the store reads them. Binary mode keeps them unchanged for the comparison below.
        std::ofstream(path, std::ios::binary) << damaged[i];
        // Cleared just before loading, so logged[0] is the first line that this load writes.
        logged.clear();
        EXPECT_EQ(store().getStringForKey("UD_LOGIN", "empty"), "empty");
        EXPECT_FALSE(store().hasKey("k"));
        std::vector<std::string> copies = damagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        std::ifstream aside(FileUtils::getInstance()->getWritablePath() + copies[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), std::istreambuf_iterator<char>()),
                  damaged[i]);
        ASSERT_FALSE(logged.empty());
        EXPECT_NE(logged[0].find("damaged"), std::string::npos);
        // The store works again afterwards.
        store().setIntegerForKey("UD_BONUS_NUMBER", 3);
        restart();
        // Reading the value after another restart shows that the new settings.txt is itself well
        // formed.
        EXPECT_EQ(store().getIntegerForKey("UD_BONUS_NUMBER"), 3);
    }
}

}  // namespace
