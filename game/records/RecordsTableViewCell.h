#pragma once

#include <string>

#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/TableViewCell.h"
#include "game/data/BestFishRecord.h"

/// What one row of the records shows: the species and its best catch (idFish 0: never caught).
struct RecordsCellData {
    int idFish = 0;
    std::string fishName;
    std::string fishImgFile;
    std::string locIcon;
    /// The best catch: grams and centimetres.
    int weightCatched = 0;
    int lengthCatched = 0;
    /// The species' ranges.
    int sizeMax = 0;
    int weightMax = 0;
    int sizeMin = 0;
    int weightMin = 0;

    /// The row of `record` (idFish from the catch log's entry: 0 when the species was never caught).
    static RecordsCellData fromRecord(const BestFishRecord& record);
};

/// One row of the records: the blue frame, the species' name, its picture, the water's icon and, for a
/// caught species, how close the catch came to the species' maximum (per cent and up to three lit stars)
/// with its weight and length. A species never caught shows a dark silhouette and an empty water icon.
class RecordsTableViewCell : public engine::TableViewCell {
  public:
    /// Language strings.
    static constexpr int kTextWeight = 30;
    static constexpr int kTextLength = 31;
    static constexpr int kTextKilograms = 32;
    static constexpr int kTextGrams = 33;
    static constexpr int kTextMetres = 34;
    static constexpr int kTextCentimetres = 35;

    /// A row of `size` for `data`; null (logged) when a frame picture or a label is missing.
    static engine::RefPtr<RecordsTableViewCell> create(const RecordsCellData& data, engine::Size size);

    /// `value` right-aligned in `width` digits, filled with "0" (toStringWidth(5, 3) is "005").
    static std::string toStringWidth(int value, int width);
    /// "\n", text 30, " ", the weight, "\n", text 31, " ", the length: up to 1000 g in grams ("950" text 33),
    /// above in kilograms ("1.050" text 32); up to 100 cm in centimetres, above in metres ("1.05" text 34).
    static std::string makeFishInfo(int grams, int centimetres);
    /// Where the catch lies in the species' weight range: (weight - minimum) / (maximum - minimum); 0 for
    /// an empty range.
    static float weightShare(const RecordsCellData& data);
    /// Lit stars for a share: 3 above 0.75, 2 above 0.5, 1 above 0.25, else 0.
    static int starsFor(float share);
    /// The per-cent text: 100 x the share clamped to 0..1, truncated, and "%".
    static std::string percentText(float share);

    const RecordsCellData& getData() const { return data_; }
    /// Parts; borrowed, null when the row has none (a species never caught has no texts or stars).
    engine::Sprite* getFishPicture() const { return fish_.get(); }
    engine::Sprite* getLocationIcon() const { return location_.get(); }
    engine::LabelTTF* getNameLabel() const { return name_.get(); }
    engine::LabelTTF* getPercentLabel() const { return percent_.get(); }
    engine::LabelTTF* getInfoLabel() const { return info_.get(); }
    /// Lit stars shown.
    int getLitStars() const { return litStars_; }

  protected:
    RecordsTableViewCell() = default;
    friend struct engine::Creator;
    bool init(const RecordsCellData& data, engine::Size size);

  private:
    RecordsCellData data_;
    engine::RefPtr<engine::Sprite> fish_;
    engine::RefPtr<engine::Sprite> location_;
    engine::RefPtr<engine::LabelTTF> name_;
    engine::RefPtr<engine::LabelTTF> percent_;
    engine::RefPtr<engine::LabelTTF> info_;
    int litStars_ = 0;
};

/// The blue frame of a records or collections row ("blue_top.png", "blue_mid.png", "blue_bot.png") on
/// `cell` of `size`; returns the frame scale (row width / top piece width) and the scaled top and bottom
/// heights, or false (logged) when a piece is missing.
struct RowFrame {
    float scale = 1.0f;
    float topHeight = 0.0f;
    float bottomHeight = 0.0f;
};
bool buildRowFrame(engine::Node& cell, engine::Size size, RowFrame& frame);
