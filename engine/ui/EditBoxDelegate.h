#pragma once

#include <string>

namespace engine {

class EditBox;

/// Told about typing in an EditBox; main thread.
class EditBoxDelegate {
  public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* box) {}
    /// The text changed (typed, deleted or set); `text` is the real text, not the masked one.
    virtual void editBoxTextChanged(EditBox* box, const std::string& text) {}
    virtual void editBoxEditingDidEnd(EditBox* box) {}
    /// Enter was pressed (editing ends right after).
    virtual void editBoxReturn(EditBox* box) = 0;
};

}  // namespace engine
