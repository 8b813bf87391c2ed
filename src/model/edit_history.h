#pragma once
// Undo and redo of the image. The image is 8 KB, so every step keeps the
// whole image as it was before the step; the oldest steps go once more than
// kEditHistoryLimit are kept (about 1.6 MB at most). A step is recorded after
// an edit ends, by comparing the image with the state after the last step,
// so an edit that changes nothing leaves no step and an edit of many bytes
// (a paste of rows, a memory map edit) is one step.

#include <cstddef>
#include <deque>
#include <string>

#include "model/radio_data.h"

namespace dlu {

constexpr size_t kEditHistoryLimit = 200;

class EditHistory {
  public:
    // Forgets every step: the image was replaced (New, Open, a read, an import).
    void reset(const CRadioData& data);
    // The image as it stands after an edit: a new step named `name` when it
    // differs from the state after the last step. Any redo is dropped then.
    bool record(const CRadioData& data, const std::string& name);
    // Puts back the image before the last step (after the last undone step);
    // false when there is none. An edit not yet recorded is recorded first
    // under `pendingName`, so it is the one undone.
    bool undo(CRadioData& data, const std::string& pendingName = {});
    bool redo(CRadioData& data);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // The names the Edit menu shows ("Undo <name>"); empty when none.
    std::string undoName() const { return undo_.empty() ? std::string() : undo_.back().name; }
    std::string redoName() const { return redo_.empty() ? std::string() : redo_.back().name; }
    size_t undoCount() const { return undo_.size(); }

  private:
    struct Step {
        Image image;  // the other side of the step
        std::string name;
    };
    static void put(CRadioData& data, const Image& image);

    Image current_{};
    std::deque<Step> undo_;
    std::deque<Step> redo_;
};

}  // namespace dlu
