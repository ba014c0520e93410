#pragma once

#include "game/tutorial/LessonBase.h"

/// The second lesson: the main screen's menus and indicators (left menu, level panel, bottom menu).
class LessonControlElementsShort : public LessonBase {
  public:
    void start() override;
};
