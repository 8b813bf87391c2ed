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

// A plain window that records what the binder asked of it: messages, help,
// menus (answered with `menuAnswer`), the clipboard, keys, close and caption.
class FakeWindow : public PlainWindow {
  public:
    std::vector<Message> messages;
    std::vector<int> helpShown;
    std::string clipboard;
    int menuAnswer = 0;
    PopupMenu lastMenu;
    bool menuShown = false;
    std::vector<int> sentKeys;
    int closeRequests = 0;
    std::string caption;

    void requestClose() override { ++closeRequests; }
    void setCaption(const std::string& t) override { caption = t; }
    void sendKey(int id, int control, int character) override {
        sentKeys.push_back(character);
        PlainWindow::sendKey(id, control, character);
    }
    void showMessage(const Message& m) override { messages.push_back(m); }
    void showHelp(int context) override { helpShown.push_back(context); }
    int showPopupMenu(const PopupMenu& menu, int, int) override {
        lastMenu = menu;
        menuShown = true;
        return menuAnswer;
    }
    void setClipboardText(const std::string& t) override { clipboard = t; }
    std::string clipboardText() const override { return clipboard; }
};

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
