#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {
class LabelTTF;
class ScrollView;
class Sprite;
}  // namespace engine

/// The guide's speech in a lesson step: the character picture and a text in a box, optionally over a dark
/// band. The lesson sets the fields, then show() puts them on the tutorial scene; the destructor takes them
/// off again. Positions are world points; W x H is the window size. Main thread only.
class LessonMessageHelper {
  public:
    static constexpr const char* kCharacterName = "LessonMessageHelper_character";
    static constexpr const char* kMessageName = "LessonMessageHelper_message";
    static constexpr const char* kShadowName = "LessonMessageHelper_shadow";
    static constexpr const char* kCharacterPicture = "quest/character.webp";

    LessonMessageHelper();
    ~LessonMessageHelper();
    LessonMessageHelper(const LessonMessageHelper&) = delete;
    LessonMessageHelper& operator=(const LessonMessageHelper&) = delete;

    void setText(const std::string& text) { text_ = text; }
    const std::string& getText() const { return text_; }
    /// The text box's centre and size.
    void setTextPosition(engine::Vec2 centre) { textCentre_ = centre; }
    void setTextSize(engine::Size size) { textSize_ = size; }
    /// A dark band behind the text, and the text at once instead of fading in.
    void setShadow(bool shadow) { shadow_ = shadow; }
    /// Where the character stands (its centre).
    void setCharacterPosition(engine::Vec2 position) { characterPosition_ = position; }
    /// The character's size as a share of the window: its height is heightFactor x H, else its width is
    /// widthFactor x W (the other follows the picture). Unset factors are -1.
    void setCharacterHeightFactor(float factor) { heightFactor_ = factor; }
    void setCharacterWidthFactor(float factor) { widthFactor_ = factor; }
    void setFlipCharacter(bool flip) { flip_ = flip; }
    void setShowCharacter(bool show) { showCharacter_ = show; }

    /// Puts the character, the text and the band on the tutorial scene.
    void show();

    /// What show() made (null before, or when a picture or the font was missing); borrowed.
    engine::Sprite* getCharacter() const { return character_.get(); }
    engine::LabelTTF* getLabel() const { return label_.get(); }
    engine::ScrollView* getMessage() const { return message_.get(); }
    engine::Sprite* getShadow() const { return shadowSprite_.get(); }

  private:
    std::string text_;
    engine::Vec2 textCentre_;
    engine::Size textSize_;
    bool shadow_ = false;
    engine::Vec2 characterPosition_;
    float heightFactor_ = -1.0f;
    float widthFactor_ = -1.0f;
    bool flip_ = false;
    bool showCharacter_ = true;
    engine::RefPtr<engine::Sprite> character_;
    engine::RefPtr<engine::ScrollView> message_;
    engine::RefPtr<engine::LabelTTF> label_;
    engine::RefPtr<engine::Sprite> shadowSprite_;
};
