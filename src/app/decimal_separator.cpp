/*
 * Narrows the system's decimal point, a string, to one char.
 */
#include "app/decimal_separator.h"

#include <QLocale>

char userDecimalSeparator()
{
    return QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
}
