// dlu310r-cli print: the printout of a data file, as its page plan or as a
// PDF file.

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "cli/cli.h"
#include "model/radio_data.h"
#include "print/print_plan.h"
#include "print/qt/print_job.h"
#include "views/field_looks.h"

namespace dlu::cli {

namespace {

using print::Range;
using print::Section;
using print::Selection;

// Accepts only a text that is wholly one int. Empty text, "12x" (end short of the text) or an
// out-of-range value give nullopt.
std::optional<int> wholeNumber(std::string_view text) {
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

// "A-B" or a single "A"; a start above the end is swapped with a notice.
std::optional<Range> parseRange(const std::string& text, const char* what) {
    // The text splits at its first dash. "5" has none and gives 5-5, "3-7" gives 3-7, and "7-3" is
    // printed as 3-7 with a notice. "-3" and "3-" leave an empty side and fail, so a negative
    // bound cannot be given.
    const size_t dash = text.find('-');
    const std::optional<int> first = wholeNumber(std::string_view(text).substr(0, dash));
    const std::optional<int> last =
        dash == std::string::npos ? first : wholeNumber(std::string_view(text).substr(dash + 1));
    if (!first || !last) return std::nullopt;
    Range r{*first, *last};
    if (r.first > r.last) {
        std::fprintf(stderr, "dlu310r-cli: %s %s: the start is above the end; printing %d-%d\n", what,
                     text.c_str(), r.last, r.first);
        std::swap(r.first, r.last);
    }
    return r;
}

// Lists every section name in section order, joined by ", ", for the error text about an unknown
// section.
std::string sectionNames() {
    std::string names;
    for (int i = 0; i < print::kSectionCount; ++i)
        names += std::string(i ? ", " : "") + std::string(print::sectionName(static_cast<Section>(i)));
    return names;
}

// The selection the options give; an error text when one is wrong.
std::optional<Selection> selectionOf(const ParsedOptions& opts, const CRadioData& data, std::string& error) {
    // The selection starts from every section the variant has, in the chosen orientation.
    // --sections then clears all ticks and ticks only the sections it lists.
    Selection sel = Selection::all(data, opts.has("--landscape"));
    if (std::optional<std::string> list = opts.value("--sections")) {
        sel.ticked = 0;
        size_t at = 0;
        // The loop runs while at <= size, so the name after the last comma is read too. For "a,b":
        // name "a", then at=2; then "b", then at=4, which ends the loop. Empty names from ",," or
        // a trailing comma are skipped, and an empty list ticks nothing.
        while (at <= list->size()) {
            size_t comma = list->find(',', at);
            if (comma == std::string::npos) comma = list->size();
            const std::string name = list->substr(at, comma - at);
            at = comma + 1;
            if (name.empty()) continue;
            const std::optional<Section> s = print::sectionByName(name);
            if (!s) {
                error = "no section '" + name + "'; the sections are " + sectionNames();
                return std::nullopt;
            }
            // A section that this variant cannot print only draws a warning and is left unticked.
            // It is not an error.
            if (!print::sectionAvailable(data, *s))
                std::fprintf(stderr, "dlu310r-cli: this model variant prints no section '%s'\n", name.c_str());
            else
                sel.set(*s);
        }
    }
    // A given zone or system range replaces the one Selection::all chose. A text that does not
    // parse fails the whole selection.
    if (std::optional<std::string> zones = opts.value("--zones")) {
        std::optional<Range> r = parseRange(*zones, "zones");
        if (!r) {
            error = "'" + *zones + "' is no zone range A-B";
            return std::nullopt;
        }
        sel.zones = *r;
    }
    if (std::optional<std::string> systems = opts.value("--systems")) {
        std::optional<Range> r = parseRange(*systems, "systems");
        if (!r) {
            error = "'" + *systems + "' is no system range A-B";
            return std::nullopt;
        }
        sel.systems = *r;
    }
    return sel;
}

// Trailing spaces are cut from the short name. If the name is all spaces, find_last_not_of gives
// npos, npos+1 wraps to 0, and the name becomes empty.
void printPlan(const CRadioData& data, const Selection& sel) {
    const print::PagePlan plan = print::planPages(data, sel);
    std::string model = data.modelShortName();
    model.erase(model.find_last_not_of(' ') + 1);
    std::printf("%s, %s: %d page%s\n", model.c_str(), sel.landscape ? "landscape" : "portrait",
                plan.total(), plan.total() == 1 ? "" : "s");
    // A plan with no pages still shows one line for the header page.
    if (plan.pages.empty()) std::printf("page   1  header only\n");
    // Pages are numbered from 1 here. The record and part details are added only for channel,
    // 5-tone system and alert pages.
    for (size_t n = 0; n < plan.pages.size(); ++n) {
        const print::PlannedPage& p = plan.pages[n];
        const std::string_view name = print::sectionName(print::sectionOfCode(p.code));
        std::printf("page %3zu  %-16.*s code %2d  page %d", n + 1, static_cast<int>(name.size()), name.data(),
                    p.code, p.index);
        if (p.code == print::kCodeChannels) std::printf("  zone %d part %d", p.record, p.part);
        if (p.code == print::kCodeFiveToneSystem) std::printf("  system %d part %d", p.record, p.part);
        if (p.code == print::kCodeAlert) std::printf("  pattern %d", p.record);
        std::printf("\n");
    }
}

// The pages on Letter paper; the page's top left margin is the origin of
// the printout's units.
bool writePdf(const CRadioData& data, const Selection& sel, const std::string& path) {
    // Fonts need a GUI application; with no display, the offscreen platform.
    // Qt's own warnings (a missing runtime folder, a painter that could not
    // start) are not the user's business: the failure is told below.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // A QGuiApplication is made only when no application exists. app is then destroyed when the
    // function returns. argc and argv are static because the application keeps using them for its
    // whole life.
    std::unique_ptr<QGuiApplication> app;
    if (!QCoreApplication::instance()) {
        // The offscreen platform is set only when QT_QPA_PLATFORM is unset, so a platform the user
        // chose is kept.
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "dlu310r-cli";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    CWindowLooks looks;
    const print::PrintJob job(data, sel, &looks);
    QPdfWriter pdf(QString::fromStdString(path));
    pdf.setTitle(print::jobDocumentName());
    pdf.setCreator(QStringLiteral("DLU-310R"));
    // Letter paper with a quarter-inch margin on every side, in portrait or landscape as the
    // selection says.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter),
                                  sel.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                  QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    // Qt's own messages were silenced above, so this line is the only report of a failed write.
    if (!job.printAll(pdf)) {
        std::fprintf(stderr, "dlu310r-cli: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s: %d page%s\n", path.c_str(), job.pageCount(), job.pageCount() == 1 ? "" : "s");
    return true;
}

// --plan and --pdf may be given together: the plan is printed first, then the PDF is written. A
// wrong selection option is reported as a usage error, but only after the data file has opened.
int runPrint(const ParsedOptions& opts) {
    if (opts.positional.size() != 1) return usageError("print needs one data file", "print");
    const std::optional<std::string> pdf = opts.value("--pdf");
    if (!opts.has("--plan") && !pdf) return usageError("print needs --plan or --pdf OUT.pdf", "print");
    CRadioData data;
    if (!openDataFile(data, opts.positional[0], opts.value("--password-file"))) return kExitFailed;
    std::string error;
    const std::optional<Selection> sel = selectionOf(opts, data, error);
    if (!sel) return usageError(error, "print");
    if (opts.has("--plan")) printPlan(data, *sel);
    if (pdf && !writePdf(data, *sel, *pdf)) return kExitFailed;
    return kExitOk;
}

}  // namespace

void addPrintCommand(CLI::App& cli) {
    addCommand(cli, {"print",
                     "print [--password-file FILE] FILE.dat (--plan | --pdf OUT.pdf) [--sections LIST] "
                     "[--zones A-B] [--systems A-B] [--landscape]",
                     "the printout as its page plan or a PDF file (every section the variant has unless "
                     "--sections names them)",
                     {.withValue = {"--password-file", "--sections", "--zones", "--systems", "--pdf"},
                      .flags = {"--plan", "--landscape"},
                      .maxPositional = 1},
                     runPrint});
}

}  // namespace dlu::cli
