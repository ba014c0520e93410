/*
 * Builds an empty row cell through the shared createWithInit helper.
 */
#include "engine/ui/TableViewCell.h"

namespace engine {

RefPtr<TableViewCell> TableViewCell::create() {
    return createWithInit<TableViewCell>();
}

}  // namespace engine
