#pragma once
// A print job: the page plan of a selection and the drawing of its pages
// with QPainter on any paint device (a printer, the preview, a PDF writer,
// an image). Coordinates are the printout's units of 0.01 inch.

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "print/print_page.h"
#include "print/print_plan.h"

class QPainter;
class QPagedPaintDevice;

namespace dlu {

class CRadioData;

namespace print {

struct Faces;

// The name the print service shows for a job.
QString jobDocumentName();

class PrintJob {
public:
    // `looks` gives each row its window's label and state (the program's
    // windows, views/field_looks.h); the job does not own it.
    PrintJob(const CRadioData& data, const Selection& selection, FieldLooks* looks,
             const QDateTime& when = QDateTime::currentDateTime());

    // A job of one sheet (the test-mode sheet): the page header with the
    // model block, then the sheet's content.
    PrintJob(const CRadioData& data, PageContent sheet, bool landscape,
             const QDateTime& when = QDateTime::currentDateTime());

    const PagePlan& plan() const { return plan_; }
    int pageCount() const { return plan_.total(); }
    const Selection& selection() const { return selection_; }

    // Draws page n (from 1) on the painter's device, whose top left is the
    // top left of the printable area.
    void drawPage(QPainter& painter, int pageNumber) const;
    // Draws every page, one device page each; false when the device could not
    // be painted on (a PDF file that cannot be written).
    bool printAll(QPagedPaintDevice& device) const;

private:
    const CRadioData& data_;
    Selection selection_;
    FieldLooks* looks_ = nullptr;
    PagePlan plan_;
    HeaderTexts header_;
    std::optional<PageContent> sheet_;
    // The fonts and their measures on the device last drawn on.
    mutable std::shared_ptr<Faces> faces_;
    mutable const void* facesDevice_ = nullptr;
};

}  // namespace print
}  // namespace dlu
