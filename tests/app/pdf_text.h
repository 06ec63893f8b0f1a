// What pdftotext (Debian's poppler-utils) reads from a PDF file: the text lines of each page, the left
// edge of its leftmost word and the top of its first word, in points from the page's top-left corner.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

struct PdfPage {
    QStringList lines; // blanks simplified, empty lines left out
    double leftmostWordLeft = -1;
    double firstWordTop = -1;
};

struct PdfText {
    QString error; // empty when pdftotext read the file
    std::vector<PdfPage> pages;
};

PdfText readPdf(const QString& file);
