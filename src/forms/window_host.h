#pragma once
// What an editing window reaches outside itself, as one small interface: the
// main frame implements it. Windows never name the frame's class, its methods
// by string or its properties.

#include <string>

namespace dlu {

class FormBinder;

// An image change another window should know of. `item` and `index` say what
// changed where they are known (kNoItem: anything); `from` is the command of
// the window that changed it, 0 for the frame itself.
struct ImageChange {
    enum Reason { Edited, Replaced, WrittenToRadio };
    int item = -255;  // kNoItem
    int index = -1;
    int from = 0;
    Reason reason = Edited;
};

class WindowHost {
  public:
    virtual ~WindowHost() = default;
    // The binder of the open window of that command, nullptr when none is open.
    virtual FormBinder* findForm(int command) = 0;
    // Activates the window of that command, opening it first when needed.
    virtual void openWindow(int command) = 0;
    virtual void runCommand(int command) = 0;
    virtual void showHelp(int context) = 0;
    // Tells every open window but `from` that the image changed.
    virtual void imageChanged(const ImageChange& change, const FormBinder* from) = 0;
    // An edit in `form` has ended (its item, or kNoItem for rows).
    virtual void editCommitted(const FormBinder& /*form*/, int /*item*/) {}
    // A line for the status bar: what a typed value became, how a key works
    // here. It asks for nothing and goes by itself.
    virtual void statusNote(const std::string& /*text*/) {}
};

}  // namespace dlu
