#pragma once
// The plain form window under the tests' names, and a main frame that
// records what the windows asked of it.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "forms/plain_window.h"
#include "forms/window_host.h"

namespace dlu::test {

using FakeGrid = PlainGrid;
using FakeControl = PlainControl;
using FakeWindow = PlainWindow;

// The main frame as a window sees it: what the window asked of it.
class FakeHost : public WindowHost {
  public:
    std::vector<ImageChange> changes;
    std::function<void(const ImageChange&)> onChange;
    std::vector<int> opened, commands, helpShown;
    std::map<int, FormBinder*> forms;

    FormBinder* findForm(int command) override {
        auto it = forms.find(command);
        return it == forms.end() ? nullptr : it->second;
    }
    void openWindow(int command) override { opened.push_back(command); }
    void runCommand(int command) override { commands.push_back(command); }
    void showHelp(int context) override { helpShown.push_back(context); }
    void imageChanged(const ImageChange& change, const FormBinder*) override {
        changes.push_back(change);
        if (onChange) onChange(change);
    }
};

}  // namespace dlu::test
