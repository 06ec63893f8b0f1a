// What a Linux desktop expects of the program beyond its windows: the name under which it finds the
// program's desktop entry and matches the windows to it, the program's icon, and Qt's own dialogs
// (file, print) speaking the windows' language.
#pragma once

#include <QApplication>
#include <QIcon>

// The desktop entry's name without ".desktop": also the application name, which is the windows'
// class on X11, and their app id on Wayland.
inline constexpr char desktopEntryName[] = "psu-designer";

// The program's icon, at every size the build rendered it.
QIcon programIcon();

// Installs Qt's own Russian texts (qtbase_ru from Qt's translations folder) into the application;
// false when the machine has none, and Qt's dialogs stay in English.
bool installQtRussianTexts(QCoreApplication& application);

// The name, the desktop entry, the icon and the saved language (language.h), before the first window
// is made.
void setUpDesktopApplication(QApplication& application);
