// The report area's text as lines, the way the report commands take and give it: an empty area has no
// lines; otherwise every line break of the text ends a line (the wrapping for display does not).
#pragma once

#include <string>
#include <vector>

#include <QPlainTextEdit>
#include <QStringList>

QStringList reportAreaLines(const QPlainTextEdit& area);

// Replaces the whole text of the area.
void setReportAreaLines(QPlainTextEdit& area, const QStringList& lines);

std::vector<std::string> toUtf8(const QStringList& lines);
QStringList fromUtf8(const std::vector<std::string>& lines);
