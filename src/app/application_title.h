// The application's title: the main window's caption and the caption of the standard error box.
#pragma once

#include <QtGlobal>

// Translated in the main window's context (TSDIAppForm).
inline constexpr char applicationTitle[] =
    QT_TRANSLATE_NOOP("TSDIAppForm", "Программа расчета маломощного блока питания.");
