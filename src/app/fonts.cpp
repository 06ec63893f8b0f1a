#include "app/fonts.h"

#include <QStringList>

namespace {

QFont fontOf(const QStringList& families, int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Liberation Sans has the metrics of Arial, the closest outline font to MS Sans Serif; Liberation
// Serif has those of Times New Roman.
const QStringList sansSerif{"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Liberation Sans",
                            "DejaVu Sans"};
const QStringList serif{"Times New Roman", "Liberation Serif", "DejaVu Serif"};

} // namespace

QFont sansSerifFont(bool bold)
{
    return fontOf(sansSerif, 16, bold);
}

QFont dialogFormFont()
{
    return fontOf(sansSerif, 11, false);
}

QFont systemFont()
{
    return fontOf(QStringList{"System"} + sansSerif, 13, false);
}

QFont reportFont()
{
    return fontOf(serif, 16, false);
}

QFont reportPrintFont()
{
    QFont font = reportFont();
    font.setPointSize(12);
    return font;
}
