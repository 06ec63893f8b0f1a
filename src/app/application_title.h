// The application's title: the main window's caption and the caption of the standard error box.
#pragma once

inline constexpr char applicationTitle[] = "Программа расчета маломощного блока питания.";
