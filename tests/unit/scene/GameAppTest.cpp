/*
 * Checks what the application object chooses at start-up and how it pauses, without running the
 * game. Two table-driven tests put a frame size or a device language through the static lookups
 * and through a fresh GameApp, and expect both to give the same answer. The other two follow the
 * instance pointer and the director's paused flag. The director, the font manager and the language
 * code are shared by the whole process, so the fixture resets state after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "game/data/DataModel.h"
#include "game/shell/FontManager.h"
#include "game/shell/GameApp.h"
#include "game/shell/GameLifetime.h"
#include "game/shell/Lang.h"

namespace {

class GameAppTest : public ::testing::Test {
  protected:
    void TearDown() override {
        GameLifetime::resetAll();
        // The language code is static and loadLang changes it; without this the last language
        // tried would carry over into the next test.
        DataModel::setLanguageCode(0);
    }
};

TEST_F(GameAppTest, TheFrameSizeChoosesTheArtFolderAndSearchPaths) {
    struct Case {
        float width;
        float height;
        int row;  // 1-based, as the table counts
        // In search order: art folder, splash root, splash folder of the chosen row, fonts.
        std::vector<std::string> paths;
    };
    // The last size, 722x1282, is two pixels off on both sides and still lands on the 720x1280
    // row.
    const Case cases[] = {
        {1080, 1920, 18, {"BIG", "SPLASHES/", "SPLASHES/1080x1920", "Fonts"}},
        {720, 1280, 14, {"BIG", "SPLASHES/", "SPLASHES/720x1280", "Fonts"}},
        {240, 320, 1, {"SMALL", "SPLASHES/", "SPLASHES/240x320", "Fonts"}},
        {540, 960, 9, {"MEDIUM", "SPLASHES/", "SPLASHES/540x960", "Fonts"}},
        // Landscape: no row matches; 1536x2048 is nearest by the weighted distance.
        {1920, 1080, 22, {"BIG", "SPLASHES/", "SPLASHES/1536x2048", "Fonts"}},
        // Halfway between 240x320 and 240x400: the first of the equal rows.
        {240, 360, 1, {"SMALL", "SPLASHES/", "SPLASHES/240x320", "Fonts"}},
        {722, 1282, 14, {"BIG", "SPLASHES/", "SPLASHES/720x1280", "Fonts"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.width)) + "x" + std::to_string(int(c.height)));
        // The index counts from 0 while the table of cases counts from 1, so 1080x1920 is index 17
        // and row 18.
        const int index = GameApp::chooseResolution(c.width, c.height);
        EXPECT_EQ(index + 1, c.row);
        EXPECT_EQ(GameApp::makeSearchPaths(GameApp::getResolutionTable()[index]), c.paths);

        // configureResourcePath takes no size, so the frame size has to be set on the director
        // first.
        engine::Director::getInstance()->setFrameSize(engine::Size(c.width, c.height));
        GameApp app;
        app.configureResourcePath();
        EXPECT_EQ(app.getResolutionIndex(), index);
        // The design resolution is the frame itself, not the row.
        EXPECT_EQ(engine::Director::getInstance()->getDesignSize().width, c.width);
        EXPECT_EQ(engine::Director::getInstance()->getDesignSize().height, c.height);
        const std::vector<std::string>& set = engine::FileUtils::getInstance()->getSearchPaths();
        // Stops the test here on a wrong count, since the loop below indexes four entries.
        ASSERT_EQ(set.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            std::string want = c.paths[i];
            // The entries are compared as substrings, so the closing slash is dropped: "SPLASHES/"
            // is looked for as "SPLASHES" and matches with or without a slash at the end.
            if (want.back() == '/') {
                want.pop_back();
            }
            EXPECT_NE(set[i].find(want), std::string::npos) << set[i];
        }
    }
}

TEST_F(GameAppTest, TheDeviceLanguageChoosesTheTextsFontAndContent) {
    struct Case {
        engine::LanguageType language;
        const char* file;
        bool chinese;
        const char* content;
    };
    // Texts and content are chosen separately. Ukrainian shares both with Russian, and German
    // falls back to English for both.
    const Case cases[] = {
        {engine::LanguageType::ENGLISH, "TEXT/en.lng", false, gszFileFirstInEN},
        {engine::LanguageType::CHINESE, "TEXT/ch.lng", true, gszFileFirstInCH},
        {engine::LanguageType::SPANISH, "TEXT/es.lng", false, gszFileFirstInES},
        {engine::LanguageType::RUSSIAN, "TEXT/ru.lng", false, gszFileFirstInRU},
        {engine::LanguageType::UKRAINIAN, "TEXT/ru.lng", false, gszFileFirstInRU},
        {engine::LanguageType::PORTUGUESE, "TEXT/pt.lng", false, gszFileFirstInPT},
        // Belarusian: the English texts over the Russian content.
        {engine::LanguageType::BELARUSIAN, "TEXT/en.lng", false, gszFileFirstInRU},
        {engine::LanguageType::GERMAN, "TEXT/en.lng", false, gszFileFirstInEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        // A new font manager for each case, so that the Chinese font choice cannot linger into the
        // Spanish case after it.
        FontManager::destroyInstance();
        // The override has to be in place before loadLang, which works from the device's language.
        engine::Device::setLanguageOverride(c.language);
        GameApp app;
        app.loadLang();
        // The device's own language is kept even when its texts fall back: German stays German
        // here although its file is en.lng.
        EXPECT_EQ(app.getMyCurrentLanguage(), static_cast<int>(c.language));
        EXPECT_STREQ(GameApp::getLanguageFile(app.getMyCurrentLanguage()), c.file);
        EXPECT_EQ(FontManager::getInstance().isChinese(), c.chinese);
        EXPECT_EQ(DataModel::getLanguageCode(), static_cast<int>(c.language));
        // Content is looked up by the language code and not by the text file, which is how
        // Belarusian can pair English texts with Russian content.
        EXPECT_STREQ(DataModel::getContentAssetForLanguage(DataModel::getLanguageCode()), c.content);
    }
}

TEST_F(GameAppTest, TheInstanceLivesAsLongAsTheApplication) {
    EXPECT_EQ(GameApp::getInstance(), nullptr);
    {
        // The block ends the application's life, so the check after it shows that the destructor
        // clears the pointer.
        GameApp app;
        EXPECT_EQ(GameApp::getInstance(), &app);
    }
    EXPECT_EQ(GameApp::getInstance(), nullptr);
}

TEST_F(GameAppTest, BackgroundPausesOnceAndForegroundResumesOnlyWhenPaused) {
    GameApp app;
    engine::Director* director = engine::Director::getInstance();
    // Coming to the foreground with no background before it must leave the director running.
    app.enterForeground();
    EXPECT_FALSE(director->isPaused());
    app.enterBackground();
    EXPECT_TRUE(director->isPaused());
    // Pauses do not add up: after two calls to enterBackground a single enterForeground resumes.
    app.enterBackground();
    EXPECT_TRUE(director->isPaused());
    app.enterForeground();
    EXPECT_FALSE(director->isPaused());
}

}  // namespace
