// Prints the whole demonstration codeplug (every section, 40 pages) to a
// PDF file the way the File menu's Print does it: a high-resolution
// QPrinter writing PDF, the windows' looks read for the image. The
// command-line tool's QPdfWriter runs beside it for comparison.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <cstdlib>
#include <string>

#include "app/demo_image.h"
#include "i18n/text_table.h"
#include "model/radio_data.h"
#include "print/print_plan.h"
#include "print/qt/print_job.h"
#include "views/field_looks.h"
#include "test_paths.h"

namespace {

using namespace dlu;

const CRadioData& demo() {
    static const CRadioData data = [] {
        CRadioData d;
        std::string error;
        if (!buildDemoImage(d, error)) std::abort();
        return d;
    }();
    return data;
}

QString outPath() {
    return QDir::temp().filePath(QStringLiteral("dlu310r-bench-print.pdf"));
}

void BM_PrintDemoLikeTheFileMenu(benchmark::State& state) {
    const print::Selection sel = print::Selection::all(demo());
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(outPath());
        printer.setDocName(print::jobDocumentName());
        CWindowLooks looks;
        if (!print::PrintJob(demo(), sel, &looks).printAll(printer)) state.SkipWithError("cannot print");
    }
}
BENCHMARK(BM_PrintDemoLikeTheFileMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PrintDemoLikeTheCommandLine(benchmark::State& state) {
    const print::Selection sel = print::Selection::all(demo());
    for (auto _ : state) {
        QPdfWriter pdf(outPath());
        CWindowLooks looks;
        if (!print::PrintJob(demo(), sel, &looks).printAll(pdf)) state.SkipWithError("cannot print");
    }
}
BENCHMARK(BM_PrintDemoLikeTheCommandLine)->Unit(benchmark::kMillisecond)->Iterations(5);

// The windows' looks alone: every window started once for the image.
void BM_WindowLooksOfTheDemo(benchmark::State& state) {
    const print::Selection sel = print::Selection::all(demo());
    const print::PagePlan plan = print::planPages(demo(), sel);
    for (auto _ : state) {
        CWindowLooks looks;
        for (int n = 1; n <= plan.total(); ++n) benchmark::DoNotOptimize(print::pageContent(demo(), plan, n, &looks));
    }
}
BENCHMARK(BM_WindowLooksOfTheDemo)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    CTextTable texts;
    texts.setProgramDirectory(dlu::test::binDir());
    texts.switchLanguage("English");
    texts.installAsProgramTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QFile::remove(outPath());
    return 0;
}
