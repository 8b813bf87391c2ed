#pragma once
// What one printed page holds: the header texts every page repeats and the
// rows or table of the section the page belongs to. Geometry is in the
// printout's units of 0.01 inch from the top left of the page's content area.

#include <cstdint>
#include <string>
#include <vector>

#include "print/print_content.h"
#include "print/print_plan.h"

namespace dlu {

class CRadioData;

namespace print {

// The content area of a page, in 0.01 inch.
struct PageArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
PageArea pageArea(bool landscape);

// The caption a section prints under (the caption of its editing window,
// and of its box in the Printout List).
uint32_t sectionCaption(const CRadioData& data, Section s);

// The header of every page of a job; texts in the image's code page.
struct HeaderTexts {
    std::string when;  // the job's date and time
    std::string pageLabel;
    std::string title;
    std::string modelLabel;
    std::string modelLine;
    std::string frequencyLabel;
    std::vector<std::string> frequencyLines;
    std::string messageLabel;
    std::vector<std::string> messageLines;
    std::string passwordMessageLabel;
    std::vector<std::string> passwordMessageLines;
};
HeaderTexts headerTexts(const CRadioData& data, std::string when);

// A table under a section's rows: columns at fixed x (from the left of the
// content area), one heading per column, one line of cells per record.
struct PrintTable {
    uint32_t caption = 0;  // a line above the heading; 0: none
    std::vector<int> columnX;
    std::vector<uint32_t> headings;  // 0: an empty heading
    std::vector<std::vector<std::string>> lines;
    int lead = 10;   // the heading's rule starts this far left of the first column
    int tail = 120;  // and runs this far right of the last one
};

// One page's content: the caption with the record's name, the rows with
// their value column, and a table.
struct PageContent {
    bool drawn = false;  // false: a page number outside the plan
    uint32_t caption = 0;
    std::string recordName;
    int labelX = 50;
    int valueX = 400;
    std::vector<SectionRow> rows;  // a row without an item is a blank line
    PrintTable table;
};
// With the windows' looks the rows carry their windows' labels and states.
PageContent pageContent(const CRadioData& data, const PagePlan& plan, int pageNumber,
                        FieldLooks* looks = nullptr);

}  // namespace print
}  // namespace dlu
