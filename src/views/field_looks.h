#pragma once
// The printout's fields as the windows show them. Each window is started on
// a plain window for the image being printed, as the help's field tables
// start it: a field prints with the label its window gives it (its grid
// heading with the row's number or name for a grid cell), under the tab it
// stands on, and "------" where the window's own state rules grey it or
// hide it. Nothing of the image is changed: the windows run on a copy.

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "print/print_content.h"

namespace dlu {

struct FormDefinition;

class CWindowLooks : public print::FieldLooks {
  public:
    CWindowLooks();
    ~CWindowLooks() override;

    // One image per instance: the windows are read once for it.
    print::FieldLook look(const CRadioData& data, int item, int index, const print::WindowRecord& record) override;

  private:
    struct Window {
        std::map<std::pair<int, int>, print::FieldLook> fields;  // (item, index); index -1: any
        std::map<int, int> gridRows;  // a grid item's rows, for an index that counts records
        // The label of the box that chooses the record the window shows,
        // where the printout does not page by record itself.
        std::string recordTitle;
    };
    const Window& window(const CRadioData& data, const FormDefinition& form, const print::WindowRecord& record);

    std::map<int, const FormDefinition*> formOfItem_;
    bool indexed_ = false;
    std::map<std::tuple<const FormDefinition*, int, int, int>, Window> windows_;
};

}  // namespace dlu
