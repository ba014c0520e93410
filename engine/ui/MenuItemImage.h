#pragma once

#include <string>

#include "engine/ui/MenuItemSprite.h"

namespace engine {

/// A MenuItemSprite whose pictures are named: each name is a sheet frame if the frame cache has it, else a
/// picture file. Empty names mean no picture for that state.
class MenuItemImage : public MenuItemSprite {
  public:
    /// Null when the normal picture cannot be made.
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, Callback callback);
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                        Callback callback) {
        return create(normal, selected, std::string(), std::move(callback));
    }

  protected:
    MenuItemImage() = default;
    friend struct Creator;
};

}  // namespace engine
