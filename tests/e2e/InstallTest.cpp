// The installed game: `cmake --install` lays out the binary, the resources, the menu entry, the icons and
// the metainfo, and the binary starts from that prefix alone; the Debian package holds the same files and
// depends on the package of every library the binary links.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "tests/e2e/GameRun.h"

namespace fs = std::filesystem;

namespace {

// The command's standard output; `status` gets its exit status.
std::string run(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return output;
    }
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) {
        output.append(buffer.data(), n);
    }
    const int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

const char* const kInstalledFiles[] = {
    "bin/brookvane",
    "share/brookvane/db/brookvane_first_en.sqlite",
    "share/brookvane/Fonts",
    "share/applications/brookvane.desktop",
    "share/metainfo/io.github.brookvane.Brookvane.metainfo.xml",
    "share/icons/hicolor/scalable/apps/brookvane.svg",
    "share/icons/hicolor/16x16/apps/brookvane.png",
    "share/icons/hicolor/48x48/apps/brookvane.png",
    "share/icons/hicolor/256x256/apps/brookvane.png",
    "share/icons/hicolor/512x512/apps/brookvane.png",
};

TEST(Install, TheInstalledBinaryPlaysFromItsPrefix) {
    e2e::TempFolder folder;
    const fs::path prefix = folder.path() / "prefix";
    int status = 0;
    run("cmake --install '" BROOKVANE_BINARY_DIR "' --prefix '" + prefix.string() + "' 2>&1", status);
    ASSERT_EQ(status, 0);
    for (const char* file : kInstalledFiles) {
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    }
    // No --resources: the binary must find share/brookvane beside its own folder.
    run("SDL_AUDIODRIVER=dummy '" + (prefix / "bin" / "brookvane").string() +
            "' --headless --frames 60 --data '" + (folder.path() / "data").string() + "' --trace '" +
            (folder.path() / "trace.jsonl").string() + "' >/dev/null 2>&1",
        status);
    EXPECT_EQ(status, 0);
    for (const e2e::TraceEvent& event : e2e::readTrace(folder.path() / "trace.jsonl")) {
        EXPECT_NE(event.type, "error") << event.line;
    }
}

TEST(Install, TheDebianPackageHoldsTheGameAndDependsOnWhatItLinks) {
    e2e::TempFolder folder;
    int status = 0;
    run("cd '" BROOKVANE_BINARY_DIR "' && cpack -G DEB -B '" + folder.path().string() + "' 2>&1", status);
    ASSERT_EQ(status, 0);
    fs::path package;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
        if (entry.path().extension() == ".deb") {
            package = entry.path();
        }
    }
    ASSERT_FALSE(package.empty());
    const std::string files = run("dpkg-deb -c '" + package.string() + "'", status);
    for (const char* file : kInstalledFiles) {
        EXPECT_NE(files.find(std::string("./usr/") + file), std::string::npos) << file;
    }
    const std::string depends = run("dpkg-deb -f '" + package.string() + "' Depends", status);
    // Every library the binary names comes from a package the game depends on.
    std::istringstream needed(
        run("objdump -p '" BROOKVANE_GAME_BINARY "' | awk '/NEEDED/ {print $2}'", status));
    for (std::string library; std::getline(needed, library);) {
        // The library of the binary's own architecture (libc6-i386 also has a libm.so.6).
        const std::string owner = run("dpkg -S \"*/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/" + library +
                                          "\" 2>/dev/null | head -n1 | cut -d: -f1",
                                      status);
        ASSERT_FALSE(owner.empty()) << library;
        const std::string name = owner.substr(0, owner.find_first_of("\n"));
        EXPECT_NE(depends.find(name), std::string::npos)
            << library << " from " << name << " not in " << depends;
    }
}

}  // namespace
