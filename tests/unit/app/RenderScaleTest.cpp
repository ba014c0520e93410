// The render scale: read strictly from the command line, kept in the settings for later runs, and a kept
// value that is no render scale is not used.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/DesktopWindow.h"
#include "app/Options.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"

namespace {

TEST(RenderScale, TheCommandLineTakesFractionsAboveAQuarterUpToOne) {
    struct Case {
        const char* value;
        bool ok;
        float scale;
    };
    // The lower bound is excluded and the upper one included: 0.25 is refused, 0.26 and 1 are
    // taken. Decimal exponents pass but hexadecimal does not, though 5e-1 and 0x1p-1 both mean one
    // half. The scale of a refused case is not compared.
    const Case cases[] = {
        {"0.5", true, 0.5f}, {".75", true, 0.75f}, {"1", true, 1.f},     {"0.26", true, 0.26f},
        {"1.0", true, 1.f},  {"0.25", false, 0},   {"0.1", false, 0},    {"0", false, 0},
        {"1.01", false, 0},  {"2", false, 0},      {"-0.5", false, 0},   {"+0.5", false, 0},
        {" 0.5", false, 0},  {"0.5x", false, 0},   {"half", false, 0},   {"nan", false, 0},
        {"", false, 0},      {"0x1p-1", false, 0}, {"5e-1", true, 0.5f},
    };
    for (const Case& c : cases) {
        std::vector<const char*> args = {"brookvane", "--render-scale", c.value};
        const app::ParseResult r = app::parseOptions(int(args.size()), args.data());
        EXPECT_EQ(r.ok(), c.ok) << "\"" << c.value << "\": " << r.error;
        if (c.ok) {
            EXPECT_FLOAT_EQ(r.options.renderScale, c.scale) << c.value;
        } else {
            EXPECT_EQ(
                r.error.rfind("--render-scale expects a fraction of the window above 0.25 and at most 1", 0),
                0u)
                << r.error;
        }
    }
    // Zero can stand for "not given" because the table above shows that an explicit 0 is refused.
    std::vector<const char*> none = {"brookvane"};
    EXPECT_EQ(app::parseOptions(1, none.data()).options.renderScale, 0.f) << "not given: the setting decides";
}

TEST(RenderScale, AGivenScaleIsKeptForLaterRuns) {
    // The process id keeps test processes running side by side out of each other's settings.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brookvane-render-scale-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The path is set before the store is reset, so that the instance fetched next is made with
    // this folder in place.
    engine::FileUtils::getInstance()->setWritablePath(folder.string() + "/");
    engine::SettingsStore::resetInstance();
    // Fetches the store anew at each use, so no pointer from before a resetInstance is used after
    // it.
    auto settings = [] { return engine::SettingsStore::getInstance(); };

    EXPECT_EQ(app::DesktopWindow::chooseRenderScale(0.f, *settings()), 1.f) << "full size by default";
    EXPECT_EQ(app::DesktopWindow::chooseRenderScale(0.5f, *settings()), 0.5f);
    engine::SettingsStore::resetInstance();  // read from the file again
    EXPECT_EQ(app::DesktopWindow::chooseRenderScale(0.f, *settings()), 0.5f);
    EXPECT_EQ(app::DesktopWindow::chooseRenderScale(0.75f, *settings()), 0.75f) << "a new choice wins";
    EXPECT_EQ(app::DesktopWindow::chooseRenderScale(0.f, *settings()), 0.75f);
    // A given 1 must replace the kept 0.75 although it equals the default; were it not stored, the
    // next line would get 0.75.
    EXPECT_EQ(app::DesktopWindow::chooseRenderScale(1.f, *settings()), 1.f);
    EXPECT_EQ(app::DesktopWindow::chooseRenderScale(0.f, *settings()), 1.f) << "back to full size";

    for (const char* damaged : {"0.1", "3", "fast", ""}) {
        // Writes the setting directly, since chooseRenderScale is given numbers, not text. 0.1 is
        // below the range, 3 above it and "fast" is no number; each must yield full size.
        settings()->setStringForKey("desktop.render.scale", damaged);
        EXPECT_EQ(app::DesktopWindow::chooseRenderScale(0.f, *settings()), 1.f) << damaged;
    }
    // Drops the instance that holds the last damaged value, so a later test in this process does
    // not start from it.
    engine::SettingsStore::resetInstance();
    std::filesystem::remove_all(folder);
}

}  // namespace
