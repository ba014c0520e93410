#pragma once

/// Registers with the menus (ScreenOpeners) how the fishing scene opens the screens of the subsystems
/// above the menus: records, collections and the daily bonus, and the bonus icon's check. The scene calls
/// it when it is built and removeSceneScreens when it goes.
void installSceneScreens();
/// Forgets what installSceneScreens registered.
void removeSceneScreens();
