#pragma once

#include <string>

#include "game/data/ProductRecord.h"

/// A fishing location and its art folder.
class LocationRecord : public ProductRecord {
  public:
    int getId() const override { return idLoc; }

    int idLoc = 0;
    /// The location's art folder (its sheet is IMG_DIR + "/location_list.plist").
    std::string imgDir;
};
