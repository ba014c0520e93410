// brookvane_langc: compiles a numbered language text into the game's ".lng" file.
//   brookvane_langc <source.txt> <output.lng>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/langc/LangFile.h"
#include "tools/langc/LangSource.h"

// Exits with 2 for wrong arguments, 1 for a failed step and 0 once the output is in place. Nothing
// is written until both parsing and encoding have succeeded.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: brookvane_langc <source.txt> <output.lng>\n";
        return 2;
    }
    const std::string sourcePath = argv[1];
    const std::filesystem::path outputPath = argv[2];
    // Binary mode hands the parser the bytes as stored, without line-ending translation.
    std::ifstream in(sourcePath, std::ios::binary);
    if (!in) {
        std::cerr << sourcePath << ": cannot be read\n";
        return 1;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::vector<std::u32string> strings;
    std::vector<langc::LangSource::Error> errors;
    if (!langc::LangSource::parse(buffer.str(), strings, errors)) {
        for (const auto& e : errors) {
            // An error whose line is 0 belongs to no single line and is printed without a number.
            std::cerr << sourcePath << ":" << (e.line > 0 ? std::to_string(e.line) + ":" : "")
                      << " error: " << e.message << "\n";
        }
        return 1;
    }
    std::string bytes, error;
    if (!langc::LangFile::encode(strings, bytes, error)) {
        std::cerr << sourcePath << ": error: " << error << "\n";
        return 1;
    }
    std::error_code ec;
    if (outputPath.has_parent_path()) {
        // The result in ec is not examined here; if the folder is still absent, opening the
        // temporary file fails and is reported below.
        std::filesystem::create_directories(outputPath.parent_path(), ec);
    }
    // Written beside the target and renamed, so a failed run never leaves half a file behind.
    const std::filesystem::path temporary = outputPath.string() + ".tmp";
    {
        // This stream lives in its own scope so that the file is closed before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << temporary.string() << ": cannot be written\n";
            return 1;
        }
    }
    std::filesystem::rename(temporary, outputPath, ec);
    if (ec) {
        std::cerr << outputPath.string() << ": " << ec.message() << "\n";
        return 1;
    }
    return 0;
}
