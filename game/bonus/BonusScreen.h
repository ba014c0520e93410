#pragma once

namespace engine {
class Scene;
}

/// What the timed bonus needs of the fishing scene: the scene its dialogs show in and the scene's bonus
/// state. The scene installs one (DailyBonusManager::setScreen) and keeps it alive while installed.
class BonusScreen {
  public:
    virtual ~BonusScreen() = default;

    /// The scene the bonus and login dialogs show in; null while there is no fishing scene. Borrowed.
    virtual engine::Scene* getScene() = 0;
    /// True while the scene sits in ST_BONUS.
    virtual bool isInBonusState() = 0;
    /// Puts the scene in ST_BONUS (a bonus screen is open).
    virtual void enterBonusState() = 0;
    /// Puts the scene back to ST_START (the bonus screen closed).
    virtual void leaveBonusState() = 0;
};
