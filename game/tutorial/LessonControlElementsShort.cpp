/*
 * Walks the player through the main screen in four highlights, each with its own speech and
 * computed when its step is built. start() builds only the step that step_ names; the base class
 * raises step_ and calls it again once that step is done. Step 4 has no case, so it reaches the
 * default branch and ends the lesson.
 */
#include "game/tutorial/LessonControlElementsShort.h"

#include "engine/scene/Director.h"
#include "game/tutorial/CoordinateCollector.h"
#include "game/tutorial/EventAreaTouch.h"

namespace {

using engine::Size;
using engine::Vec2;

}  // namespace

void LessonControlElementsShort::start() {
    CoordinateCollector* coords = CoordinateCollector::getInstance();
    const Size win = engine::Director::getInstance()->getWinSize();
    switch (step_) {
        case 0:
            focus("main", "records");
            showArea(noHole(EventAreaTouch::kStencilCircle));
            speak(speech(125, -1, Vec2(0.6f, 0.4f), Size(0.6f, 0.5f), Vec2(0.2f, 0.5f)));
            break;
        case 1: {
            // One hole over the left menu's column, from the info button down to the quest button.
            const CoordinateCollector::Entry info = coords->getEntry("LayerLeftMenu::info");
            const CoordinateCollector::Entry quest = coords->getEntry("LayerLeftMenu::quest");
            AreaLook look = noHole(EventAreaTouch::kStencilRoundedH);
            look.centre = Vec2((info.position.x + quest.position.x) / 2.0f,
                               (info.position.y + quest.position.y) / 2.0f);
            look.size = Size(quest.size.width * 1.1f,
                             (quest.size.height + quest.position.y - info.position.y) * 1.1f);
            showArea(look);
            speak(speech(126, -1, Vec2(0.5f, 0.7f), Size(0.6f, 0.5f), Vec2(0.5f, 0.4f), true));
            break;
        }
        case 2: {
            const float levelHeight = coords->getSize("LayerIndicators::level").height;
            AreaLook look = noHole(EventAreaTouch::kStencilRounded);
            // The hole overshoots the window, so its top and side edges stay out of view. With a
            // window 1000 high and a level panel 100 high, the centre lies at y 901 and the height
            // is 220, covering 791 to 1011; the width passes each side by a quarter of the window.
            look.centre = Vec2(0.5f * win.width, win.height - 0.45f * 2.2f * levelHeight);
            look.size = Size(1.5f * win.width, 2.2f * levelHeight);
            showArea(look);
            speak(speech(127, -1, Vec2(0.35f, 0.4f), Size(0.6f, 0.5f), Vec2(0.8f, 0.4f), true));
            break;
        }
        case 3: {
            AreaLook look = holeOf("LayerBotMenu::bg", 1.1f, 1.1f, EventAreaTouch::kStencilRounded, true);
            // The buttons stand on the menu's height, which keeps them clear of the highlighted
            // bar.
            look.buttonsBaseHeight = coords->getSize("LayerBotMenu::bg").height;
            showArea(look);
            speak(speech(128, -1, Vec2(0.35f, 0.4f), Size(0.6f, 0.5f), Vec2(0.8f, 0.5f), true));
            break;
        }
        default:
            step_ = 5;
            complete();
            break;
    }
}
