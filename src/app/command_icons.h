// The small pictures of the commands on the menu items and toolbar buttons: the desktop's icon theme
// where it has one, else the style's standard icons, so that they show on a bare machine too.
#pragma once

#include <QIcon>
#include <QStyle>

enum class CommandIcon { newFile, openFile, saveFile, print, exit, simulate };

QIcon commandIcon(CommandIcon icon, const QStyle& style);
