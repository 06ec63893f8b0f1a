/*
 * Converts report text between the area's text blocks, a list of lines and UTF-8 strings.
 */
#include "app/report_area.h"

#include <QTextBlock>

QStringList reportAreaLines(const QPlainTextEdit& area)
{
    // Block by block: toPlainText() would turn a no-break space into a plain one.
    const QTextDocument& text = *area.document();
    // An empty document still has one block, which would otherwise come out as one empty line.
    if (text.isEmpty())
        return {};
    QStringList lines;
    for (QTextBlock line = text.begin(); line.isValid(); line = line.next())
        lines << line.text();
    return lines;
}

// No lines and a single empty line both leave the area empty, and both read back as no lines.
void setReportAreaLines(QPlainTextEdit& area, const QStringList& lines)
{
    area.setPlainText(lines.join(QLatin1Char('\n')));
}

std::vector<std::string> toUtf8(const QStringList& lines)
{
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        result.push_back(line.toStdString());
    return result;
}

QStringList fromUtf8(const std::vector<std::string>& lines)
{
    QStringList result;
    result.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        result.push_back(QString::fromStdString(line));
    return result;
}
