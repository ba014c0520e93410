#pragma once

namespace engine {

class ScrollView;

/// Told about a scroll view's movement; main thread, during touch handling or the view's update.
class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    /// The content offset changed.
    virtual void scrollViewDidScroll(ScrollView* view) {}
    /// The zoom changed (scroll views here do not zoom; kept for delegates that implement it).
    virtual void scrollViewDidZoom(ScrollView* view) {}
};

}  // namespace engine
