// The windows' language: Russian, the texts as the source holds them, or English from the
// translation built into the program (translations/psu-designer_en.ts). The choice is kept in the
// user's settings and applies at once: every open window retranslates on QEvent::LanguageChange.
#pragma once

#include <QCoreApplication>
#include <QSettings>

#include "report/language.h"

enum class Language { russian, english };

// The user's settings of the program (~/.config/psu-designer/psu-designer.ini on Linux).
QSettings programSettings();

// The language kept in the settings; Russian when none or an unknown one is kept.
Language savedLanguage();
void saveLanguage(Language language);

// Replaces the translators of the previous language with those of this one: for Russian Qt's own
// qtbase_ru and no translation of our texts, for English ours and none of Qt's. Qt then sends
// QEvent::LanguageChange to every window. False when a translation is missing.
bool applyLanguage(Language language);
Language appliedLanguage();

// What the Qt host tells the calculation: the language its report lines and messages should take.
// Called by applyLanguage; the next calculation and the simulation window's tables read it.
void setCalculationLanguage(Language language);
Language calculationLanguage();
// The calculation's name of a language.
ReportLanguage reportLanguageOf(Language language);

// The saved language, applied: at start-up, before the first window is made.
void applySavedLanguage();
