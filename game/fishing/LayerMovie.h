#pragma once

#include <array>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"

/// Kinds of hint overlay.
enum eMovie {
    /// Shown while aiming: "flick the phone to cast" (tapping it casts too).
    MOVIE_CAST = 0,
    /// Shown at the bite: "jerk the phone to strike" (tapping it strikes too).
    MOVIE_ON_HOOK = 1,
};

/// A tappable hint overlay (a small looping cinema) at (0.5 W, 0.7 H): a button picture with three frames
/// playing over it at four frames per second. Tapping it sets the touched flag, which the scene polls
/// while aiming and at the bite; the scene removes the layer when the player acts.
class LayerMovie : public engine::Layer {
  public:
    /// Tag of the menu holding the button.
    static constexpr int kMenuTag = 123;
    /// Seconds each movie frame is shown.
    static constexpr float kFrameTime = 0.25f;
    /// Number of movie frames over the button.
    static constexpr int kFrameCount = 3;

    /// The overlay of `kind` (an eMovie: 0 cast, 1 on hook). Null for any other kind.
    static engine::RefPtr<LayerMovie> create(int kind);

    /// True once the button was tapped (until resetTouched).
    bool isTouched() const { return touched_; }
    void resetTouched() { touched_ = false; }
    /// The button callbacks of the two kinds; both set the touched flag.
    void onAccelerometerCast(engine::Ref* sender);
    void onAccelerometerOnHook(engine::Ref* sender);

    /// Plays the movie frames.
    void update(float dt) override;

    /// The kind shown.
    int getKind() const { return kind_; }
    /// The movie frame shown (0..2).
    int getFrameIndex() const { return frameIndex_; }
    /// Movie frame i (0..2); borrowed.
    engine::Sprite* getMovieFrame(int i) const;
    /// The button picture; borrowed.
    engine::Sprite* getButton() const { return button_.get(); }

  protected:
    LayerMovie() = default;
    friend struct engine::Creator;
    bool init(int kind);
    using engine::Layer::init;

  private:
    bool initCinema(const char* prefix, void (LayerMovie::*callback)(engine::Ref*));
    bool initCinemaCast();
    bool initCinemaOnHook();

    int kind_ = 0;
    engine::RefPtr<engine::Sprite> button_;
    std::array<engine::RefPtr<engine::Sprite>, kFrameCount> movieFrames_;
    int frameIndex_ = 0;
    float frameTimer_ = 0.0f;
    bool touched_ = false;
};
