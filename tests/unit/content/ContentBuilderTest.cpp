/*
 * Runs the content builder on the repository's own SQL and text sources and checks its results
 * from outside: return value, error list and files on disk. The fixture gives each test a scratch
 * folder, and contentInputs supplies a complete set of inputs that a test can alter in one place
 * before calling build. Good inputs must give identical bytes in separate folders. Bad texts or
 * rows must fail with a message that leads to the cause, and rejected texts must leave no output
 * behind.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/contentdb/ContentBuilder.h"

namespace fs = std::filesystem;
using contentdb::ContentBuilder;

namespace {

const fs::path kContent = fs::path(BROOKVANE_SOURCE_DIR) / "assets" / "content";

class ContentBuilderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("brookvane_contentdb_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name, so that checks for
        // absent files start from an empty folder.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    ContentBuilder::Inputs contentInputs(const std::string& lang, const fs::path& out) const {
        ContentBuilder::Inputs inputs;
        inputs.schema = kContent / "schema" / "content.sql";
        for (const char* name : {"fish", "locations", "tackle", "baits", "progression", "collections"}) {
            inputs.rows.push_back(kContent / "rows" / (std::string(name) + ".sql"));
        }
        inputs.texts = kContent / "text" / (lang + ".tsv");
        inputs.output = out;
        return inputs;
    }

    // Binary mode keeps line endings and zero bytes as they are, which the byte comparison needs.
    // A file that cannot be opened reads as an empty string.
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }

    // Replaces the former contents, so the rejection cases can reuse one texts.tsv.
    void write(const fs::path& path, const std::string& text) const {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }

    std::string joined(const std::vector<std::string>& errors) const {
        std::string all;
        for (const auto& e : errors) {
            all += e + "\n";
        }
        return all;
    }

    fs::path dir;
};

}  // namespace

TEST_F(ContentBuilderTest, BuildsTheSameBytesTwiceFromCleanFolders) {
    for (const char* lang : {"en", "ru", "ch", "es", "pt"}) {
        std::vector<std::string> errors;
        const fs::path first = dir / "a" / (std::string(lang) + ".sqlite");
        const fs::path second = dir / "b" / (std::string(lang) + ".sqlite");
        ASSERT_TRUE(ContentBuilder::build(contentInputs(lang, first), errors)) << joined(errors);
        ASSERT_TRUE(ContentBuilder::build(contentInputs(lang, second), errors)) << joined(errors);
        const std::string bytes = read(first);
        // Two unreadable files would both read as "" and compare equal, so the size check has to
        // accompany the comparison.
        EXPECT_GT(bytes.size(), 4096u);
        EXPECT_EQ(bytes, read(second)) << lang;
        EXPECT_FALSE(fs::exists(first.string() + ".tmp"));
    }
    // The progress schema is built with neither rows nor texts, so the builder must accept a
    // schema alone.
    ContentBuilder::Inputs progress;
    progress.schema = kContent / "schema" / "progress.sql";
    std::vector<std::string> errors;
    progress.output = dir / "a" / "second.sqlite";
    ASSERT_TRUE(ContentBuilder::build(progress, errors)) << joined(errors);
    progress.output = dir / "b" / "second.sqlite";
    ASSERT_TRUE(ContentBuilder::build(progress, errors)) << joined(errors);
    EXPECT_EQ(read(dir / "a" / "second.sqlite"), read(dir / "b" / "second.sqlite"));
}

TEST_F(ContentBuilderTest, RejectsTextsThatDoNotMatchTheRows) {
    const std::string good = read(kContent / "text" / "en.tsv");
    struct Case {
        const char* what;
        std::string texts;
        const char* message;
    };
    // The cases that append a line need en.tsv to end with a newline. The last case joins the text
    // before FISH 2 to the text from FISH 3 on, so those rows must exist in that order, with
    // nothing between them that another check would miss.
    const Case cases[] = {
        {"unknown id", good + "FISH\t99\tNessie\tA legend.\n", "FISH has no row 99"},
        {"duplicate", good + "FISH\t1\tCrucian\tAgain.\n", "already has its text on line"},
        {"unknown table", good + "MAP\t1\tMap\tA map.\n", "table MAP has no texts"},
        {"missing info", good + "ROD\t1\tHazel rod\n", "needs NAME and INFO"},
        {"bad id", good + "ROD\tone\tHazel rod\tx\n", "is not a number"},
        {"missing row", good.substr(0, good.find("FISH\t2\t")) + good.substr(good.find("FISH\t3\t")),
         "FISH 2 has no text"},
    };
    for (const auto& c : cases) {
        const fs::path texts = dir / "texts.tsv";
        write(texts, c.texts);
        ContentBuilder::Inputs inputs = contentInputs("en", dir / "out.sqlite");
        inputs.texts = texts;
        std::vector<std::string> errors;
        EXPECT_FALSE(ContentBuilder::build(inputs, errors)) << c.what;
        EXPECT_NE(joined(errors).find(c.message), std::string::npos) << c.what << ": " << joined(errors);
        EXPECT_FALSE(fs::exists(dir / "out.sqlite")) << c.what;
        EXPECT_FALSE(fs::exists(dir / "out.sqlite.tmp")) << c.what;
    }
}

TEST_F(ContentBuilderTest, NamesTheLineOfAFailingStatement) {
    const fs::path rows = dir / "rows.sql";
    write(rows,
          "-- a good row, then one with the same id\nINSERT INTO MAP (ID_MAP, IMG_FILE) VALUES (1, "
          "'a.png');\n\n"
          "-- the second map\nINSERT INTO MAP (ID_MAP, IMG_FILE) VALUES (1, 'b.png');\n");
    ContentBuilder::Inputs inputs;
    inputs.schema = kContent / "schema" / "content.sql";
    inputs.rows = {rows};
    inputs.output = dir / "out.sqlite";
    std::vector<std::string> errors;
    EXPECT_FALSE(ContentBuilder::build(inputs, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("rows.sql:5:"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("UNIQUE"), std::string::npos) << errors[0];
}
