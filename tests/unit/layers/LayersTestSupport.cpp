/*
 * Builds the world the layer tests run in: a fresh profile, a new director with a known window,
 * blank sprite frames of chosen sizes, a digit font and a running scene. SetUp goes from the
 * profile to the director, the pictures and the scene, because each later step uses what the
 * earlier ones made, and TearDown lets go in the opposite direction. The helpers let a test resize
 * the window, equip a boat or location, pass time and send touches, working on the director, the
 * frame cache and the profile that the layers themselves read.
 */
#include "tests/unit/layers/LayersTestSupport.h"

#include <filesystem>

#include "engine/events/EventDispatcher.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/scene/Director.h"
#include "game/fishing/BiteBehaviour.h"
#include "game/fishing/Echo.h"
#include "game/fishing/LayerRod.h"
#include "game/fishing/Rod.h"
#include "game/shell/GameLifetime.h"

namespace {

// One picture of the sheet: the name it is looked up by and its size in pixels. The pixels stay
// blank, since the tests look at sizes and positions.
struct FrameSize {
    const char* name;
    int w;
    int h;
};

// Every picture the layers load, at sizes chosen to make the layouts easy to check by hand.
constexpr FrameSize kFrames[] = {
    {"ground.png", 1080, 1920},
    {"water_0.png", 1080, 1920},
    {"water_1.png", 1080, 1920},
    {"water_2.png", 1080, 1920},
    {"water_3.png", 1080, 1920},
    {"water_4.png", 1080, 1920},
    {"boat_big_1.png", 1080, 400},
    {"boat_big_2.png", 1440, 600},
    {"line.png", 6, 40},
    {"vsplesk_0.png", 100, 80},
    {"vsplesk_1.png", 100, 80},
    {"vsplesk_2.png", 100, 80},
    {"vsplesk_3.png", 100, 80},
    {"vsplesk_4.png", 100, 80},
    {"vsplesk_5.png", 100, 80},
    {"target_movie_0.png", 300, 200},
    {"target_movie_1.png", 300, 200},
    {"target_movie_2.png", 300, 200},
    {"target_movie_3.png", 300, 200},
    {"onhook_movie_0.png", 300, 200},
    {"onhook_movie_1.png", 300, 200},
    {"onhook_movie_2.png", 300, 200},
    {"onhook_movie_3.png", 300, 200},
    {"ind_bg.png", 400, 80},
    {"ind_value.png", 200, 20},
    {"ind_border.png", 400, 80},
    {"ind_float.png", 60, 70},
    {"ind_top.png", 400, 80},
    {"ind_gold.png", 50, 40},
    {"ind_silver.png", 50, 40},
    {"target_arrow.png", 150, 150},
    {"target_circle.png", 150, 150},
    {"arrows_target_0.png", 150, 150},
    {"rod_arrows_0.png", 100, 100},
    {"bobber.png", 40, 76},
    {"bobber_clip.png", 60, 76},
    {"bobber_shadow.png", 60, 20},
    {"water_circle_1.png", 100, 30},
    {"water_circle_2.png", 100, 30},
    {"water_circle_3.png", 100, 30},
    {"katushka.png", 352, 352},
    {"katushka_arrows_0.png", 352, 352},
    {"katushka_shkala.png", 300, 300},
    {"katushka_strelka.png", 20, 200},
    {"rasstoyanie_shkala.png", 40, 400},
    {"rasstoyanie_strelka.png", 40, 20},
};

}  // namespace

void LayersTest::SetUp() {
    DataTest::SetUp();
    startFresh();
    // The window, the scene and the events all belong to the director, so the old one is dropped
    // before any of them is set up.
    engine::Director::resetInstance();
    engine::Director* director = engine::Director::getInstance();
    setWindow(720.0f, 1280.0f);
    for (const FrameSize& frame : kFrames) {
        addFrame(frame.name, frame.w, frame.h);
    }
    for (int i = 0; i < 30; ++i) {
        // The rod pictures take their heights from the rod model's own segment table, so drawing
        // and model agree if the table changes.
        addFrame("rod_" + std::to_string(i) + ".png", 20, Rod::kSegments[i].length);
    }
    // The digit font of the status panel: ten 8 x 10 glyphs on one page.
    std::string font =
        "info face=\"digits\" size=10\ncommon lineHeight=10 base=8 scaleW=80 scaleH=10 pages=1\n"
        "page id=0 file=\"digits.png\"\nchars count=10\n";
    for (int d = 0; d < 10; ++d) {
        // 48 is the character code of '0' and the glyphs lie side by side: digit 3 has id 51 and
        // starts at x = 24. Ten glyphs of 8 pixels fill the 80-pixel page.
        font += "char id=" + std::to_string(48 + d) + " x=" + std::to_string(8 * d) +
                " y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=15\n";
    }
    // The folder has to exist before the font and its page are written. The page lies beside the
    // font under the name given in its page entry.
    std::filesystem::create_directories(resources_ + "Fonts");
    writeFile(resources_ + "Fonts/digitWhiteFont.fnt", font);
    ASSERT_TRUE(engine::Image(80, 10).savePng(resources_ + "Fonts/digits.png"));

    scene_ = engine::Scene::create();
    director->runWithScene(scene_);
    // Runs the director once with no time passing, so the scene is taken up before a test adds its
    // layers.
    step(0.0f);
    BiteBehaviour::ResetInstance();
}

// Releases the scene before the game's singletons are reset, and leaves the profile to the base
// class at the end.
void LayersTest::TearDown() {
    scene_ = nullptr;
    GameLifetime::resetAll();
    DataTest::TearDown();
}

// Frame and design size are set equal, so one design unit is one pixel and expected positions need
// no conversion. Call it before creating a layer, since layers already made keep their layout.
void LayersTest::setWindow(float w, float h) {
    engine::Director::getInstance()->setFrameSize(engine::Size(w, h));
    engine::Director::getInstance()->setDesignSize(engine::Size(w, h));
}

// Ownership is written to the database, while the equipped id is set on the fisher in memory and
// not saved here.
void LayersTest::ownAndEquipBoat(int id) {
    data_->getDatabase().execDML(SqlDatabase::format(
        "insert into FISHER_BOAT( ID_FISHER, ID_BOAT, COUNT, STATE ) values ( %d, %d, 1, 0 );",
        data_->getCurrentFisher()->idFisher, id));
    data_->getCurrentFisher()->idBoat = id;
}

// Works as for boats: the row goes to the database, the equipped location to the fisher in memory.
void LayersTest::ownAndEquipLocation(int id) {
    data_->getDatabase().execDML(SqlDatabase::format(
        "insert into FISHER_LOCATION( ID_FISHER, ID_LOC, COUNT, STATE ) values ( %d, %d, 1, 0 );",
        data_->getCurrentFisher()->idFisher, id));
    data_->getCurrentFisher()->idLoc = id;
}

// The frame covers the whole texture, so its size is exactly w x h. Adding a name that the layers
// look up makes their picture available.
void LayersTest::addFrame(const std::string& name, int w, int h) {
    auto texture = engine::Texture2D::createWithImage(engine::Image(w, h));
    auto frame = engine::SpriteFrame::create(texture.get(), engine::Rect(0.0f, 0.0f, float(w), float(h)));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame.get(), name);
}

// Every frame gets the full dt; the time is not divided among them, so step(0.2f, 10) passes two
// seconds.
void LayersTest::step(float dt, int frames) {
    for (int i = 0; i < frames; ++i) {
        engine::Director::getInstance()->mainLoop(dt);
    }
}

// The phase is cast to the event code unchecked, so it has to be the number of an existing code.
// Calls with the same id belong to the same finger.
void LayersTest::touch(int phase, float x, float y, int id) {
    engine::Director::getInstance()->getEventDispatcher().dispatchTouch(
        static_cast<engine::EventTouch::EventCode>(phase), id, engine::Vec2(x, y));
}
