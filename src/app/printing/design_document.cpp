#include "app/printing/design_document.h"

#include <algorithm>
#include <functional>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QPdfWriter>

#include "app/fonts.h"
#include "app/schematic_picture.h"
#include "base/platform_error.h"
#include "base/safe_file_writer.h"
#include "base/shortest_number.h"

namespace {

class DesignDocument {
    Q_DECLARE_TR_FUNCTIONS(DesignDocument)
};

// One unit is a pixel of a 96-dpi screen: the charts' and the schematic's point-size fonts then keep the
// size they have in the windows, scaled only with their drawing.
constexpr int resolution = 96;
constexpr double millimetre = resolution / 25.4;
constexpr double footerHeight = 8 * millimetre;
constexpr double gap = 3 * millimetre;  // between the blocks of a section
constexpr double cellPadding = 3;       // left and right of a table's text
constexpr double smallestPointSize = 8; // a long report line is narrowed down to this, then wrapped
// The chart's size in its own units, the pixels its fonts are measured in: a little wider than the
// page, so that its texts come out slightly smaller than in the window.
constexpr QSizeF chartSize{820, 330};

QFont textFont(double pointSize, bool bold = false)
{
    QFont font = sansSerifFont(bold);
    font.setPointSizeF(pointSize);
    return font;
}

// The lines of `text` that fit `width` (the lines after the first `rest` wide), broken at blanks where
// there are any; a word wider than the width is broken where it reaches the edge. Every line but the
// first starts with a word, so each takes at least one character and the loop ends however narrow.
QStringList wrapped(const QString& text, const QFontMetricsF& metrics, double width, double rest = -1)
{
    QStringList lines;
    QString left = text;
    while (metrics.horizontalAdvance(left) > (lines.isEmpty() || rest < 0 ? width : rest)) {
        const double room = lines.isEmpty() || rest < 0 ? width : rest;
        qsizetype fits = 1;
        while (fits < left.size() && metrics.horizontalAdvance(left.left(fits + 1)) <= room)
            ++fits;
        const qsizetype blank = left.lastIndexOf(QLatin1Char(' '), fits);
        const qsizetype cut = blank > 0 ? blank : fits;
        lines << left.left(cut);
        left = left.mid(cut).trimmed();
        if (left.isEmpty())
            return lines;
    }
    lines << left;
    return lines;
}

// The document laid out page by page before anything is drawn, so that every page can say how many
// there are.
class Pages {
public:
    using Draw = std::function<void(QPainter&)>;

    explicit Pages(const QPdfWriter& writer)
        : device_(writer), width_(writer.width()), bottom_(writer.height() - footerHeight)
    {
        pages_.emplace_back();
    }

    double width() const { return width_; }
    double height() const { return bottom_; }
    const QPaintDevice& device() const { return device_; }

    // A block `height` high at the current position, on a new page when it does not fit on this one
    // (a block taller than a page is still drawn at the top of one). `draw` gets the block's top.
    void add(double height, const std::function<void(QPainter&, double top)>& draw)
    {
        if (y_ + height > bottom_ && y_ > 0)
            newPage();
        const double top = y_;
        pages_.back().push_back([draw, top](QPainter& painter) { draw(painter, top); });
        y_ += height;
    }
    // Room below the last block, or none at the top of a page.
    void space(double height)
    {
        if (y_ > 0)
            y_ = std::min(y_ + height, bottom_);
    }
    bool fits(double height) const { return y_ + height <= bottom_ || y_ == 0; }
    // A new page unless `height` fits below the last block.
    void keepRoom(double height)
    {
        if (!fits(height))
            newPage();
    }
    void newPage()
    {
        pages_.emplace_back();
        y_ = 0;
    }
    const std::vector<std::vector<Draw>>& pages() const { return pages_; }

private:
    const QPaintDevice& device_;
    double width_, bottom_;
    double y_ = 0;
    std::vector<std::vector<Draw>> pages_;
};

void addLine(Pages& pages, const QString& text, const QFont& font, double indent = 0)
{
    const QFontMetricsF metrics(font, &pages.device());
    // A wrapped line's continuation is indented, so that it reads as part of the line above.
    const double continuation = indent + metrics.horizontalAdvance(QStringLiteral("    "));
    const QStringList lines = wrapped(text, metrics, pages.width() - indent, pages.width() - continuation);
    for (qsizetype i = 0; i < lines.size(); ++i)
        pages.add(metrics.lineSpacing(), [line = lines[i], font, x = i == 0 ? indent : continuation,
                                          ascent = metrics.ascent()](QPainter& p, double top) {
            p.setFont(font);
            p.drawText(QPointF(x, top + ascent), line);
        });
}

// A heading: bold, above a thin rule, kept on the page of what follows it.
void addSectionHeading(Pages& pages, const QString& text)
{
    pages.space(2 * gap);
    const QFont font = textFont(12, true);
    const QFontMetricsF metrics(font, &pages.device());
    const double height = metrics.lineSpacing() + gap;
    pages.keepRoom(height + 4 * QFontMetricsF(textFont(9), &pages.device()).lineSpacing());
    const double width = pages.width();
    pages.add(height, [text, font, width, ascent = metrics.ascent(),
                       line = metrics.lineSpacing()](QPainter& p, double top) {
        p.setFont(font);
        p.drawText(QPointF(0, top + ascent), text);
        p.save();
        p.setPen(QPen(Qt::black, 0.75));
        p.drawLine(QPointF(0, top + line + 1), QPointF(width, top + line + 1));
        p.restore();
    });
}

// Caption and value pairs in two columns, the captions' column as wide as the widest caption allows.
void addPairs(Pages& pages, const std::vector<std::pair<QString, QString>>& pairs)
{
    const QFont font = textFont(9);
    const QFont bold = textFont(9, true);
    const QFontMetricsF metrics(font, &pages.device());
    double captions = 0;
    for (const auto& [caption, value] : pairs)
        captions = std::max(captions, metrics.horizontalAdvance(caption + QStringLiteral(":")));
    captions = std::min(captions + 4 * millimetre, pages.width() * 0.7);
    for (const auto& [caption, value] : pairs) {
        const QStringList lines = wrapped(caption + QStringLiteral(":"), metrics, captions - 2 * millimetre);
        const double height = metrics.lineSpacing() * double(lines.size());
        pages.add(height,
                  [=, ascent = metrics.ascent(), spacing = metrics.lineSpacing()](QPainter& p, double top) {
                      p.setFont(font);
                      for (qsizetype i = 0; i < lines.size(); ++i)
                          p.drawText(QPointF(0, top + ascent + spacing * double(i)), lines[i]);
                      p.setFont(bold);
                      p.drawText(QPointF(captions, top + ascent), value);
                  });
    }
}

// The report in its own font, as large as lets its longest line fit the page, never below
// smallestPointSize; a line still too long is wrapped.
void addReport(Pages& pages, const QStringList& lines)
{
    QFont font = reportPrintFont();
    double widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, QFontMetricsF(font, &pages.device()).horizontalAdvance(line));
    if (widest > pages.width())
        font.setPointSizeF(std::max(smallestPointSize, font.pointSizeF() * pages.width() / widest * 0.99));
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty()) {
            pages.space(QFontMetricsF(font, &pages.device()).lineSpacing());
            continue;
        }
        addLine(pages, line, font);
    }
}

void addSchematic(Pages& pages, const MainsSupply& mains, char separator)
{
    const double scale = pages.width() / schematicPictureSize.width();
    pages.add(schematicPictureSize.height() * scale, [=](QPainter& p, double top) {
        p.save();
        p.translate(0, top);
        p.scale(scale, scale);
        paintSchematic(p, mains, separator);
        p.restore();
    });
}

// The chart laid out afresh at chartSize, half as high as wide whatever the window gave it, then drawn
// across the page and given back its own geometry. A chart without a scene gets one for the while.
void addChart(Pages& pages, QChart* chart)
{
    const double height = pages.width() * chartSize.height() / chartSize.width();
    const QPointer<QChart> guarded = chart;
    pages.add(height, [guarded, width = pages.width(), height](QPainter& p, double top) {
        if (!guarded)
            return;
        QChart* drawn = guarded.data();
        std::optional<QGraphicsScene> own;
        if (!drawn->scene()) {
            own.emplace();
            own->addItem(drawn);
        }
        const QRectF kept = drawn->geometry();
        auto layOutAt = [drawn](const QRectF& geometry) {
            drawn->setGeometry(geometry);
            if (drawn->layout())
                drawn->layout()->activate();
        };
        layOutAt(QRectF(kept.topLeft(), chartSize));
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        drawn->scene()->render(&p, QRectF(0, top, width, height), drawn->sceneBoundingRect());
        p.restore();
        if (own)
            own->removeItem(drawn);
        else
            layOutAt(kept);
    });
}

// A table in a frame: the header in bold, each cell's text wrapped within its column. The columns are
// as wide as their texts, the first one given the room the others leave; the header is repeated on a
// page where the table goes on.
void addTable(Pages& pages, const DocumentTable& table)
{
    addLine(pages, table.title, textFont(10, true));
    if (table.rows.empty()) {
        addLine(pages, table.note, textFont(9));
        return;
    }
    const QFont font = textFont(8.5);
    const QFont bold = textFont(8.5, true);
    const QFontMetricsF metrics(font, &pages.device()), boldMetrics(bold, &pages.device());
    const qsizetype columns = table.header.size();
    std::vector<double> widths(std::size_t(columns), 0);
    for (qsizetype c = 0; c < columns; ++c) {
        double& w = widths[std::size_t(c)];
        w = boldMetrics.horizontalAdvance(table.header[c]);
        for (const QStringList& row : table.rows)
            w = std::max(w, metrics.horizontalAdvance(row.value(c)));
        w += 2 * cellPadding + 1;
    }
    double others = 0;
    for (std::size_t c = 1; c < widths.size(); ++c)
        others += widths[c];
    if (others > pages.width() * 0.6) { // the values share what the first column leaves
        for (std::size_t c = 1; c < widths.size(); ++c)
            widths[c] *= pages.width() * 0.6 / others;
        others = pages.width() * 0.6;
    }
    widths[0] = pages.width() - others;

    std::function<void(const QStringList&, bool)> addRow = [&](const QStringList& cells, bool header) {
        const QFont& f = header ? bold : font;
        const QFontMetricsF& m = header ? boldMetrics : metrics;
        std::vector<QStringList> lines;
        qsizetype tallest = 1;
        for (qsizetype c = 0; c < columns; ++c) {
            lines.push_back(wrapped(cells.value(c), m, widths[std::size_t(c)] - 2 * cellPadding));
            tallest = std::max(tallest, lines.back().size());
        }
        const double height = m.lineSpacing() * double(tallest) + 4;
        if (!header && !pages.fits(height)) {
            pages.newPage();
            addRow(table.header, true);
        }
        pages.add(height, [=, ascent = m.ascent(), spacing = m.lineSpacing(),
                           width = pages.width()](QPainter& p, double top) {
            p.save();
            if (header)
                p.fillRect(QRectF(0, top, width, height), QColor(230, 230, 230));
            p.setPen(QPen(Qt::gray, 0.5));
            double x = 0;
            for (qsizetype c = 0; c < columns; ++c) {
                p.drawRect(QRectF(x, top, widths[std::size_t(c)], height));
                x += widths[std::size_t(c)];
            }
            p.setPen(Qt::black);
            p.setFont(f);
            x = 0;
            for (qsizetype c = 0; c < columns; ++c) {
                const QStringList& cell = lines[std::size_t(c)];
                for (qsizetype i = 0; i < cell.size(); ++i)
                    p.drawText(QPointF(x + cellPadding, top + 2 + ascent + spacing * double(i)), cell[i]);
                x += widths[std::size_t(c)];
            }
            p.restore();
        });
    };
    // The header stays with the first row.
    pages.keepRoom(2 * (boldMetrics.lineSpacing() + 4));
    addRow(table.header, true);
    for (const QStringList& row : table.rows)
        addRow(row, false);
}

void layOut(Pages& pages, const DesignDocumentContent& content)
{
    addLine(pages, content.title, textFont(14, true));
    pages.space(gap);

    addSectionHeading(pages, DesignDocument::tr("Исходные данные"));
    addPairs(pages, content.inputs);
    addSectionHeading(pages, DesignDocument::tr("Параметры расчета"));
    std::vector<std::pair<QString, QString>> options = content.options;
    options.emplace_back(DesignDocument::tr("Сеть питания"), content.mainsText);
    addPairs(pages, options);

    addSectionHeading(pages, content.reportHeading);
    addReport(pages, content.reportLines);

    addSectionHeading(pages, DesignDocument::tr("Схема электрическая принципиальная"));
    addSchematic(pages, content.mains, content.decimalSeparator);

    if (const auto& s = content.simulation) {
        addSectionHeading(pages, DesignDocument::tr("Моделирование"));
        addLine(pages, s->design, textFont(9, true));
        addLine(pages, s->status, textFont(9));
        for (const QString& warning : s->warnings.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            addLine(pages, warning, textFont(9));
        if (s->chart) {
            pages.space(gap);
            addChart(pages, s->chart);
        }
        pages.space(2 * gap);
        addTable(pages, s->figures);
        pages.space(2 * gap);
        addTable(pages, s->parts);
    }
}

QByteArray pdfBytes(const DesignDocumentContent& content)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&bytes);
        writer.setResolution(resolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(20, 15, 15, 12), QPageLayout::Millimeter);
        writer.setTitle(content.title);
        writer.setCreator(content.title);

        Pages pages(writer);
        layOut(pages, content);

        QPainter painter;
        if (!painter.begin(&writer))
            throw PlatformError("Cannot create a PDF document");
        const QFont footer = textFont(8);
        const QFontMetricsF footerMetrics(footer, &writer);
        const auto count = pages.pages().size();
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0)
                writer.newPage();
            for (const Pages::Draw& draw : pages.pages()[i])
                draw(painter);
            painter.setFont(footer);
            const QString number = DesignDocument::tr("Страница %1 из %2").arg(i + 1).arg(count);
            painter.drawText(QPointF((writer.width() - footerMetrics.horizontalAdvance(number)) / 2,
                                     writer.height() - footerMetrics.descent()),
                             number);
        }
        painter.end();
    }
    return bytes.data();
}

} // namespace

QString mainsText(const MainsSupply& mains, char decimalSeparator)
{
    QString voltage = QString::fromStdString(shortestNumber(mains.voltage));
    voltage.replace(QLatin1Char('.'), QLatin1Char(decimalSeparator));
    return DesignDocument::tr("%1 В, %2 Гц").arg(voltage).arg(mains.frequency);
}

void writeDesignPdf(const QString& path, const DesignDocumentContent& content)
{
    writeFileBytes(QFile::encodeName(path).toStdString(), pdfBytes(content).toStdString());
}

bool exportDesignPdf(const QString& path, const DesignDocumentContent& content, QString* error)
{
    try {
        writeDesignPdf(path, content);
        return true;
    } catch (const PlatformError& e) {
        if (error)
            *error = QString::fromStdString(platformErrorText(e));
        return false;
    }
}
