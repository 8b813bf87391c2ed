#include "forms/plain_window.h"

#include "forms/form_binder.h"

namespace dlu {

namespace {
// Kept beside some windows' tables: the channel grid's tone editor and the
// operator tone list.
constexpr int kWindowOwnEditor = 1199;
}  // namespace

void addControlsOf(PlainWindow& window, const FormBinder& binder) {
    for (const ControlDescriptor& d : binder.descriptors())
        d.kind == kGrid ? (void)window.addGrid(d.control) : (void)window.add(d.control);
    for (const ControlHint& h : binder.rowHints()) window.add(h.dropDown ? h.dropDown : h.control);
    for (int id : {kSharedDropDown, kCellEditor, kWindowOwnEditor}) window.add(id);
    for (const GridDescriptor& g : binder.grids()) window.addGrid(g.control);
}

}  // namespace dlu
