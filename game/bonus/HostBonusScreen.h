#pragma once

#include "game/bonus/BonusScreen.h"

/// The bonus dialogs' view of the fishing scene through the screen host the scene installs (ScreenHost):
/// the dialogs show on its scene, and the bonus screen is its state ST_BONUS. Stateless; one instance
/// serves the run.
class HostBonusScreen : public BonusScreen {
  public:
    /// The one instance; borrowed, lives for the run.
    static HostBonusScreen& get();

    engine::Scene* getScene() override;
    bool isInBonusState() override;
    void enterBonusState() override;
    void leaveBonusState() override;
};
