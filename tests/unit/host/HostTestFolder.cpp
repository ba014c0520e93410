/*
 * Gives host tests a folder that is removed with its object, and small helpers to create and query
 * SQLite files and to read and write whole files.
 */
#include "HostTestFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace brookvane::testing {

TemporaryFolder::TemporaryFolder() {
    // mkdtemp replaces the X's in place, so this has to be a writable array.
    char pattern[] = "/tmp/brookvane-host-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        ADD_FAILURE() << "cannot create a temporary folder";
    }
    root_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // The overload with an error code reports failure without throwing, as a destructor should.
    std::error_code error;
    std::filesystem::remove_all(root_, error);
}

std::string TemporaryFolder::path(const std::string& name) const {
    return root_ + "/" + name;
}

// Returns void because ASSERT_EQ needs it; a failed open leaves only this function, and the
// calling test goes on.
void makeDatabase(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// Returns the first column of the first row. A file that cannot be opened, a bad query, no row and
// NULL all give an empty string. Opening read-only avoids creating a missing file.
std::string queryText(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string text;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            text = value ? value : "";
        }
        // The statement must be finalized before its connection can close; a null one is accepted.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return text;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& data) {
    // The temporary stream closes at the end of this statement, so the data is readable on return.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
}

}  // namespace brookvane::testing
