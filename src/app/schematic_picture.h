// The circuit diagram of the power supply, black lines on white: mains plug XP1, transformer T1,
// bridge rectifier VD1-VD4, smoothing capacitor C1 and output socket XS1, with the current marks
// I1, I2, Io and the voltage arrows U1, U2, Uo of the report's quantities.
#pragma once

#include <QImage>
#include <QPainter>

#include "calc/mains.h"

inline constexpr QSize schematicPictureSize{657, 252};

// A 24-bit image of exactly two colours: drawn without antialiasing, text included. The mains is
// written beside U1 when it is not the method's 220 V at 50 Hz, whose picture has only the name.
QImage drawSchematic(const MainsSupply& mains = {}, char decimalSeparator = ',');

// The same drawing on any painter, in the picture's coordinates from (0, 0) to schematicPictureSize:
// lines and text stay vectors and text on a PDF page.
void paintSchematic(QPainter& painter, const MainsSupply& mains, char decimalSeparator);
