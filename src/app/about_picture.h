// The About window's picture: a plug-in mains adapter in a socket strip and, below it, a digital
// multimeter whose display reads 5.27.
#pragma once

#include <QImage>

inline constexpr QSize aboutPictureSize{227, 302};

QImage drawAboutPicture();
