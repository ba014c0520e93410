/*
 * Owns the single FontManager in a function-local slot, so destroying it and asking again gives a
 * new object with the default font.
 */
#include "game/shell/FontManager.h"

#include <memory>

namespace {

std::unique_ptr<FontManager>& instanceSlot() {
    static std::unique_ptr<FontManager> instance;
    return instance;
}

}  // namespace

FontManager& FontManager::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new FontManager());
    }
    return *slot;
}

void FontManager::destroyInstance() {
    instanceSlot().reset();
}
