/*
 * Runs the external pdftotext twice over the same file and merges both outputs by page number. The
 * first run gives the pages and their text lines, the second the word boxes. A run that fails sets
 * the error and ends the reading there, so pages already read can come back together with an
 * error.
 */
#include "pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// pdftotext's output for `arguments` (the file and "-" for stdout last), or an error text.
QString runPdftotext(const QStringList& arguments, QString& error)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty()) {
        error = QStringLiteral("pdftotext is not installed (Debian package poppler-utils)");
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    // A program that does not start or runs longer than 30 seconds makes waitForFinished return
    // false, so these cases end in the error too.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        error = QStringLiteral("pdftotext failed: ") + QString::fromUtf8(process.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

PdfText readPdf(const QString& file)
{
    PdfText result;
    const QString text =
        runPdftotext({QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, "-"},
                     result.error);
    if (!result.error.isEmpty())
        return result;
    // Every page ends with a form feed.
    QStringList pages = text.split(QLatin1Char('\f'));
    // Two pages "a\fb\f" split into "a", "b" and "", and the last piece is no page.
    pages.removeLast();
    for (const QString& page : pages) {
        PdfPage parsed;
        for (const QString& line : page.split(QLatin1Char('\n')))
            if (!line.simplified().isEmpty())
                parsed.lines << line.simplified();
        result.pages.push_back(parsed);
    }

    const QString boxes = runPdftotext({QStringLiteral("-bbox"), file, "-"}, result.error);
    if (!result.error.isEmpty())
        return result;
    const QRegularExpression word(QStringLiteral(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)")re"));
    const QStringList pageBoxes = boxes.split(QStringLiteral("<page "));
    // Piece 0 is what stands before the first page tag, so page i has its boxes in piece i + 1.
    for (std::size_t i = 0; i < result.pages.size() && qsizetype(i + 1) < pageBoxes.size(); ++i) {
        PdfPage& page = result.pages[i];
        for (const QRegularExpressionMatch& match : word.globalMatch(pageBoxes[qsizetype(i + 1)])) {
            const double left = match.captured(1).toDouble();
            // A negative value means that no word has been seen yet, and a page without words
            // keeps -1.
            if (page.firstWordTop < 0)
                page.firstWordTop = match.captured(2).toDouble();
            if (page.leftmostWordLeft < 0 || left < page.leftmostWordLeft)
                page.leftmostWordLeft = left;
        }
    }
    return result;
}
