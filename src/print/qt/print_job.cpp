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

namespace {

constexpr double kFontUnits = 15;     // ordinary text, 0.15 inch high
constexpr double kTitleUnits = 25;    // the page title
constexpr double kLineGap = 6;        // between a line and the next
constexpr double kCaptionPoints = 14;
constexpr double kSmallestScale = 0.55;  // a crowded page's text shrinks no further

QString shown(const std::string& codePageText) {
    return QString::fromStdString(decodeCodePage(codePageText));
}

// An item no window labels (a grid column) prints its tool name as words:
// "encode-frame-3" as "Encode frame 3".
QString readableName(const char* name) {
    QString s = QString::fromLatin1(name).replace(QLatin1Char('-'), QLatin1Char(' '));
    if (!s.isEmpty()) s[0] = s[0].toUpper();
    return s;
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

// The pen of one page: the current line y, the device's pixels per unit,
// and a scale that shrinks the text of a page that would overflow. A dry
// pen only measures.
class Pen {
public:
    Pen(QPainter& p, const PageArea& area, double scale, bool dry)
        : p_(p), area_(area), scale_(scale), dry_(dry) {
        const double dpi = p.device() ? p.device()->logicalDpiY() : 100;
        unit_ = dpi / 100.0;
        label_ = sizedFont(sansFont(), kFontUnits);
        value_ = sizedFont(monoFont(), kFontUnits);
        title_ = sizedFont(sansFont(), kTitleUnits);
        title_.setItalic(true);
        caption_ = sansFont();
        caption_.setPointSizeF(kCaptionPoints * scale_);
        caption_.setBold(true);
        y_ = area.top;
    }

    const QFont& label() const { return label_; }
    const QFont& value() const { return value_; }
    const QFont& title() const { return title_; }
    const QFont& caption() const { return caption_; }
    double y() const { return y_; }
    int left() const { return area_.left; }
    int right() const { return area_.right; }

    // A text at x (units from the page's left edge) on the current line,
    // cut to `width` units when given.
    void text(double x, const QString& s, const QFont& font, double width = 0) {
        if (dry_ || s.isEmpty()) return;
        p_.setFont(font);
        QString t = s;
        if (width > 0) t = QFontMetricsF(font, p_.device()).elidedText(s, Qt::ElideRight, width * unit_);
        p_.drawText(QPointF(x * unit_, y_ * unit_ + QFontMetricsF(font, p_.device()).ascent()), t);
    }
    void centred(const QString& s, const QFont& font) {
        if (dry_) return;
        p_.setFont(font);
        const QRectF r(area_.left * unit_, y_ * unit_, (area_.right - area_.left) * unit_, heightOf(font) * unit_);
        p_.drawText(r, Qt::AlignHCenter | Qt::AlignTop, s);
    }
    void advance(const QFont& font) { y_ += heightOf(font) + kLineGap * scale_; }
    void down(double units) { y_ += units * scale_; }
    // A hairline from x0 to x1 (negative: the margins).
    void rule(double x0 = -1, double x1 = -1) {
        y_ += 2;
        if (!dry_) {
            p_.setPen(QPen(Qt::black, 0));
            p_.drawLine(QPointF((x0 < 0 ? area_.left : x0) * unit_, y_ * unit_),
                        QPointF((x1 < 0 ? area_.right : x1) * unit_, y_ * unit_));
        }
        y_ += 2;
    }

private:
    QFont sizedFont(QFont f, double units) const {
        f.setPixelSize(std::max(1, static_cast<int>(units * scale_ * unit_ + 0.5)));
        return f;
    }
    double heightOf(const QFont& f) const { return QFontMetricsF(f, p_.device()).height() / unit_; }

    QPainter& p_;
    PageArea area_;
    double scale_;
    bool dry_;
    double unit_ = 1;
    double y_ = 0;
    QFont label_, value_, title_, caption_;
};

void drawHeader(Pen& pen, const HeaderTexts& h, const Selection& sel, int pageNumber) {
    pen.text(pen.left(), shown(h.when + "   " + h.pageLabel + ":" + std::to_string(pageNumber)), pen.label());
    pen.advance(pen.label());
    pen.centred(shown(h.title), pen.title());
    pen.down(30);
    pen.rule();
    auto block = [&](const std::string& label, const std::vector<std::string>& lines, const QFont& font) {
        pen.text(pen.left() + 80, shown(label), pen.label(), 300);
        if (lines.empty()) pen.advance(pen.label());
        for (const std::string& line : lines) {
            pen.text(pen.left() + 390, shown(line), font);
            pen.advance(font);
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

void drawContent(Pen& pen, const PageContent& c, LabelSource labels) {
    QString caption = shown(tx(c.caption));
    if (!c.recordName.empty()) caption += QLatin1Char(' ') + shown(c.recordName);
    pen.text(pen.left() + 30, caption, pen.caption());
    pen.advance(pen.caption());
    for (const SectionRow& row : c.rows) {
        if (row.item || row.label) {
            QString label;
            if (row.label) {
                label = shown(tx(row.label));
            } else {
                const uint32_t id = labels ? labels(row.item->code) : 0;
                label = id ? shown(tx(id)) : readableName(row.item->name);
                // A page of one record names it in its caption; elsewhere a
                // repeated item says which entry it is.
                if (c.recordName.empty() && isRepeated(*row.item) && row.item->window != ItemWindow::Channels)
                    label += QStringLiteral(" %1").arg(row.index + 1);
            }
            pen.text(pen.left() + c.labelX, label, pen.label(), c.valueX - c.labelX - 10);
            pen.text(pen.left() + c.valueX, shown(row.applicable ? row.value : kNotApplicableText), pen.value(),
                     pen.right() - pen.left() - c.valueX);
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

PrintJob::PrintJob(const CRadioData& data, const Selection& selection, LabelSource labels, const QDateTime& when)
    : data_(data), selection_(selection), labels_(labels), plan_(planPages(data, selection)) {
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
        sheet_ ? (pageNumber == 1 ? *sheet_ : PageContent{}) : pageContent(data_, plan_, pageNumber);
    // A page whose rows would run past the bottom prints its text smaller.
    double scale = 1.0;
    for (;;) {
        Pen measure(painter, area, scale, true);
        drawHeader(measure, header_, selection_, pageNumber);
        if (content.drawn) drawContent(measure, content, labels_);
        if (measure.y() <= area.bottom || scale <= kSmallestScale) break;
        scale = std::max(kSmallestScale, scale * 0.95);
    }
    painter.save();
    painter.setPen(Qt::black);
    Pen pen(painter, area, scale, false);
    drawHeader(pen, header_, selection_, pageNumber);
    if (content.drawn) drawContent(pen, content, labels_);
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
