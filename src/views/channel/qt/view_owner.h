#pragma once
// Deletes a channel window's binder once the form window has let go of it:
// children of the window go last, after the form window's own destructor
// detached the binder.

#include <QObject>

namespace dlu {

template <class View>
class ViewOwner : public QObject {
  public:
    ViewOwner(View* view, QObject* parent) : QObject(parent), view_(view) {}
    ~ViewOwner() override { delete view_; }

  private:
    View* view_;
};

}  // namespace dlu
