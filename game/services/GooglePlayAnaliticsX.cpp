/*
 * Forwards an event to the host, moving the screen from first argument to fourth.
 */
#include "game/services/GooglePlayAnaliticsX.h"

#include "host/Host.h"

void GooglePlayAnaliticsX::report(const std::string& screen, const std::string& category,
                                  const std::string& action, const std::string& label, int value) {
    host::getHost().reportAnalitics(category, action, label, screen, value);
}
