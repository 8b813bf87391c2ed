#include "print/qt/print_job.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "model/code_page.h"
#include "model/items.h"
#include "model/text_source.h"

namespace dlu::print {

// A font with its measures, taken once for a device.
struct Face {
    QFont font;
    double ascent = 0;  // device pixels
    double height = 0;  // units
};

// The fonts of a job on one device: the same size on every page.
struct Faces {
    Face label, value, title, caption;
    double unit = 1;  // device pixels per unit
};

namespace {

constexpr double kFontUnits = 15;     // ordinary text, 0.15 inch high
constexpr double kTitleUnits = 25;    // the page title
constexpr double kLineGap = 6;        // between a line and the next
constexpr double kLeastLineGap = 1;   // on a page too full for its lines
constexpr double kCaptionPoints = 14;
constexpr int kSubRowIndent = 20;     // a row that belongs to the row above: label at 70
constexpr int kTwoColumnWidth = 900;  // a landscape page's rows may run on in a second column

QString shown(const std::string& codePageText) {
    return QString::fromStdString(decodeCodePage(codePageText));
}

// Arial and Courier New, or what the system has in their place.
QFont sansFont() {
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    return f;
}
QFont monoFont() {
    QFont f;
    f.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                   QStringLiteral("DejaVu Sans Mono")});
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

Faces facesFor(QPaintDevice* device) {
    Faces f;
    f.unit = (device ? device->logicalDpiY() : 100) / 100.0;
    // A height in units is the font's cell height, as the printer's fonts
    // are asked for: a line of 15-unit text and its gap take 21 units in any
    // family the system puts in place of Arial and Courier New.
    auto make = [&](QFont font, double units, double points) {
        Face face;
        if (points > 0) {
            font.setPointSizeF(points);
        } else {
            const double cell = units * f.unit;
            font.setPixelSize(std::max(1, static_cast<int>(cell + 0.5)));
            const double natural = QFontMetricsF(font, device).height();
            if (natural > 0) font.setPixelSize(std::max(1, static_cast<int>(cell * cell / natural + 0.5)));
        }
        // No ligatures: "Off" stays three letters a reader of the PDF can find.
        font.setStyleStrategy(QFont::PreferNoShaping);
        face.font = font;
        const QFontMetricsF m(font, device);
        face.ascent = m.ascent();
        face.height = m.height() / f.unit;
        return face;
    };
    f.label = make(sansFont(), kFontUnits, 0);
    f.value = make(monoFont(), kFontUnits, 0);
    QFont title = sansFont();
    title.setItalic(true);
    f.title = make(title, kTitleUnits, 0);
    QFont caption = sansFont();
    caption.setBold(true);
    f.caption = make(caption, 0, kCaptionPoints);
    return f;
}

// The pen of one page: the current line y in units from the page's top.
class Pen {
public:
    Pen(QPainter& p, const PageArea& area, const Faces& faces) : p_(p), area_(area), faces_(faces) {
        y_ = area.top;
    }

    const Face& label() const { return faces_.label; }
    const Face& value() const { return faces_.value; }
    const Face& title() const { return faces_.title; }
    const Face& caption() const { return faces_.caption; }
    double y() const { return y_; }
    int left() const { return area_.left; }
    int right() const { return area_.right; }
    int bottom() const { return area_.bottom; }
    void setY(double y) { y_ = y; }

    // A text at x (units from the page's left edge) on the current line,
    // cut to `width` units when given.
    void text(double x, const QString& s, const Face& face, double width = 0) {
        if (s.isEmpty()) return;
        p_.setFont(face.font);
        QString t = s;
        if (width > 0) t = p_.fontMetrics().elidedText(s, Qt::ElideRight, static_cast<int>(width * faces_.unit));
        p_.drawText(QPointF(x * faces_.unit, y_ * faces_.unit + face.ascent), t);
    }
    void centred(const QString& s, const Face& face) {
        p_.setFont(face.font);
        const QRectF r(area_.left * faces_.unit, y_ * faces_.unit, (area_.right - area_.left) * faces_.unit,
                       face.height * faces_.unit);
        p_.drawText(r, Qt::AlignHCenter | Qt::AlignTop, s);
    }
    void advance(const Face& face) { y_ += face.height + gap_; }
    double gap() const { return gap_; }
    void setGap(double gap) { gap_ = gap; }
    void down(double units) { y_ += units; }
    // A hairline from x0 to x1 (negative: the margins).
    void rule(double x0 = -1, double x1 = -1) {
        y_ += 2;
        p_.setPen(QPen(Qt::black, 0));
        p_.drawLine(QPointF((x0 < 0 ? area_.left : x0) * faces_.unit, y_ * faces_.unit),
                    QPointF((x1 < 0 ? area_.right : x1) * faces_.unit, y_ * faces_.unit));
        y_ += 2;
    }

private:
    QPainter& p_;
    PageArea area_;
    const Faces& faces_;
    double y_ = 0;
    double gap_ = kLineGap;
};

void drawHeader(Pen& pen, const HeaderTexts& h, const Selection& sel, int pageNumber) {
    pen.text(pen.left(), shown(h.when + "   " + h.pageLabel + ":" + std::to_string(pageNumber)), pen.label());
    pen.advance(pen.label());
    pen.centred(shown(h.title), pen.title());
    pen.down(30);
    pen.rule();
    auto block = [&](const std::string& label, const std::vector<std::string>& lines, const Face& face) {
        pen.text(pen.left() + 80, shown(label), pen.label(), 300);
        if (lines.empty()) pen.advance(pen.label());
        for (const std::string& line : lines) {
            pen.text(pen.left() + 390, shown(line), face);
            pen.advance(face);
        }
    };
    if (sel.has(Section::Model)) {
        block(h.modelLabel, {h.modelLine}, pen.label());
        block(h.frequencyLabel, h.frequencyLines, pen.label());
    }
    if (sel.has(Section::Message)) block(h.messageLabel, h.messageLines, pen.value());
    if (sel.has(Section::MessagePassword)) block(h.passwordMessageLabel, h.passwordMessageLines, pen.value());
    pen.rule();
}

void drawContent(Pen& pen, const PageContent& c) {
    QString caption = shown(tx(c.caption));
    if (!c.recordName.empty()) caption += QLatin1Char(' ') + shown(c.recordName);
    pen.text(pen.left() + 30, caption, pen.caption());
    pen.advance(pen.caption());
    // Rows that would run past the bottom of a wide page go on in a second
    // column beside the first; the text keeps its size.
    const double rowsTop = pen.y();
    const int width = pen.right() - pen.left();
    const bool twoColumns = width >= kTwoColumnWidth;
    // A narrow page too full for its lines sets them closer; the text keeps its size.
    if (!twoColumns) {
        size_t lines = c.rows.size();
        for (const SectionRow& row : c.rows) lines += row.headings.size();
        if (!c.table.columnX.empty()) lines += c.table.lines.size() + 2;
        const double room = pen.bottom() - rowsTop;
        if (lines > 0 && static_cast<double>(lines) * (pen.label().height + kLineGap) > room)
            pen.setGap(std::max(kLeastLineGap, room / static_cast<double>(lines) - pen.label().height));
    }
    const double line = pen.label().height + pen.gap();
    int column = 0;  // x of the current column from the left margin
    for (const SectionRow& row : c.rows) {
        const double needed = line * static_cast<double>(1 + row.headings.size());
        if (twoColumns && column == 0 && pen.y() + needed > pen.bottom() && pen.y() > rowsTop) {
            column = width / 2;
            pen.setY(rowsTop);
        }
        const int right = column == 0 && twoColumns ? width / 2 : width;
        // The tab or block a row opens: its caption on a line of its own.
        for (const std::string& heading : row.headings) {
            pen.text(pen.left() + column + c.labelX, shown(heading), pen.label());
            pen.advance(pen.label());
        }
        if (row.item || row.label) {
            const QString label = shown(row.labelText.empty() && row.label ? tx(row.label) : row.labelText);
            const int labelX = c.labelX + (row.sub ? kSubRowIndent : 0);
            const int valueX = row.valueX ? row.valueX : c.valueX;
            pen.text(pen.left() + column + labelX, label, pen.label(), valueX - labelX - 10);
            pen.text(pen.left() + column + valueX, shown(row.applicable ? row.value : kNotApplicableText),
                     pen.value(), std::max(0, right - column - valueX));
        }
        pen.advance(pen.label());
    }
    const PrintTable& t = c.table;
    if (t.columnX.empty()) return;
    if (t.caption) {
        pen.text(pen.left() + c.labelX, shown(tx(t.caption)), pen.label());
        pen.advance(pen.label());
    }
    for (size_t k = 0; k < t.columnX.size() && k < t.headings.size(); ++k)
        if (t.headings[k]) pen.text(pen.left() + t.columnX[k], shown(tx(t.headings[k])), pen.label());
    pen.advance(pen.label());
    pen.rule(pen.left() + t.columnX.front() - t.lead, pen.left() + t.columnX.back() + t.tail);
    for (const std::vector<std::string>& line : t.lines) {
        for (size_t k = 0; k < t.columnX.size() && k < line.size(); ++k)
            pen.text(pen.left() + t.columnX[k], shown(line[k]), k == 0 ? pen.label() : pen.value());
        pen.advance(pen.label());
    }
}

// A one-page sheet prints under the header with the model block.
Selection sheetSelection(bool landscape) {
    Selection s;
    s.set(Section::Model);
    s.landscape = landscape;
    return s;
}

}  // namespace

QString jobDocumentName() {
    return QStringLiteral("VCX DLU-310R");
}

PrintJob::PrintJob(const CRadioData& data, const Selection& selection, FieldLooks* looks, const QDateTime& when)
    : data_(data), selection_(selection), looks_(looks), plan_(planPages(data, selection)) {
    const QLocale locale;
    const QString stamp =
        locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') + locale.toString(when.time(), QLocale::ShortFormat);
    header_ = headerTexts(data, stamp.toStdString());
}

PrintJob::PrintJob(const CRadioData& data, PageContent sheet, bool landscape, const QDateTime& when)
    : PrintJob(data, sheetSelection(landscape), nullptr, when) {
    sheet_ = std::move(sheet);
}

void PrintJob::drawPage(QPainter& painter, int pageNumber) const {
    const PageArea area = pageArea(selection_.landscape);
    const PageContent content =
        sheet_ ? (pageNumber == 1 ? *sheet_ : PageContent{}) : pageContent(data_, plan_, pageNumber, looks_);
    if (!faces_ || facesDevice_ != painter.device()) {
        faces_ = std::make_shared<Faces>(facesFor(painter.device()));
        facesDevice_ = painter.device();
    }
    painter.save();
    painter.setPen(Qt::black);
    Pen pen(painter, area, *faces_);
    drawHeader(pen, header_, selection_, pageNumber);
    if (content.drawn) drawContent(pen, content);
    painter.restore();
}

bool PrintJob::printAll(QPagedPaintDevice& device) const {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (int n = 1; n <= pageCount(); ++n) {
        if (n > 1 && !device.newPage()) return false;
        drawPage(painter, n);
    }
    return painter.end();
}

}  // namespace dlu::print
