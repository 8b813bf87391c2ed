#include "model/edit_history.h"

namespace dlu {

void EditHistory::reset(const CRadioData& data) {
    undo_.clear();
    redo_.clear();
    current_ = data.image();
}

bool EditHistory::record(const CRadioData& data, const std::string& name) {
    if (data.image() == current_) return false;
    undo_.push_back({current_, name});
    if (undo_.size() > kEditHistoryLimit) undo_.pop_front();
    redo_.clear();
    current_ = data.image();
    return true;
}

void EditHistory::put(CRadioData& data, const Image& image) {
    // The identity may be part of the step (a signaling option), so the
    // model state is derived again.
    data.loadImage(image);
}

bool EditHistory::undo(CRadioData& data, const std::string& pendingName) {
    record(data, pendingName);
    if (undo_.empty()) return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back({current_, step.name});
    put(data, step.image);
    current_ = step.image;
    return true;
}

bool EditHistory::redo(CRadioData& data) {
    // An edit made since the undo starts a new branch: nothing to redo.
    if (data.image() != current_) return false;
    if (redo_.empty()) return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back({current_, step.name});
    put(data, step.image);
    current_ = step.image;
    return true;
}

}  // namespace dlu
