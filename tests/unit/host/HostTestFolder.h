#pragma once

#include <string>

namespace brookvane::testing {

/// A fresh temporary folder, removed with everything in it when the object goes.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    /// The folder followed by `name`.
    std::string path(const std::string& name = "") const;

  private:
    std::string root_;
};

/// Creates a SQLite database at `path` by running `sql`.
void makeDatabase(const std::string& path, const std::string& sql);
/// The first column of the first row of `sql` on the database at `path` as text; "" when none or on error.
std::string queryText(const std::string& path, const std::string& sql);
/// The whole file; "" when missing.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& data);

}  // namespace brookvane::testing
