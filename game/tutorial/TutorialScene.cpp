/*
 * Prefers the current host's screen scene and falls back to the director's running scene when host
 * or scene is missing.
 */
#include "game/tutorial/TutorialScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/ui/ScreenHost.h"

engine::Scene* getTutorialScene() {
    if (ScreenHost* host = ScreenHost::current()) {
        if (engine::Scene* scene = host->getScreenScene()) {
            return scene;
        }
    }
    return engine::Director::getInstance()->getRunningScene();
}
