/*
 * Keeps the one language state of the process and swaps Qt's translators to match it.
 * applyLanguage removes the old translators, records the language for windows and calculation,
 * then loads the new one. The saved choice lives apart in the settings: saveLanguage does not
 * apply it, and applyLanguage does not save it.
 */
#include "app/language.h"

#include <QLibraryInfo>
#include <QTranslator>

#include "app/desktop_integration.h"

namespace {

constexpr char languageKey[] = "language";

// After applyLanguage at most one of the two translators is set: qt for Russian, ours for English.
// calculation is kept apart from language because setCalculationLanguage can change it alone.
struct Translators {
    QTranslator* qt = nullptr;
    QTranslator* ours = nullptr;
    Language language = Language::russian;
    Language calculation = Language::russian;
};

Translators& installed()
{
    static Translators translators;
    return translators;
}

// Takes the pointer by reference to null it, so a second call does nothing and no deleted
// translator stays in the shared state.
void removeTranslator(QTranslator*& translator)
{
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
}

// Returns a translator only when it was both loaded and installed; otherwise it is deleted, so
// null is the one sign of failure.
QTranslator* loadedTranslator(const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(name, folder) && QCoreApplication::installTranslator(translator))
        return translator;
    delete translator;
    return nullptr;
}

} // namespace

QSettings programSettings()
{
    const QString name = QString::fromLatin1(desktopEntryName);
    // QSettings cannot be copied. It can be returned here because it is built directly in the
    // caller's place; a named local would not compile.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, name, name);
}

Language savedLanguage()
{
    // Only the exact text "en" gives English; a missing key reads as an empty text and gives
    // Russian.
    return programSettings().value(QString::fromLatin1(languageKey)).toString() == QStringLiteral("en")
               ? Language::english
               : Language::russian;
}

void saveLanguage(Language language)
{
    programSettings().setValue(QString::fromLatin1(languageKey),
                               language == Language::english ? QStringLiteral("en") : QStringLiteral("ru"));
}

bool applyLanguage(Language language)
{
    Translators& translators = installed();
    removeTranslator(translators.qt);
    removeTranslator(translators.ours);
    // Recorded before anything is loaded, so appliedLanguage() tells the language asked for even
    // when this function returns false.
    translators.language = language;
    setCalculationLanguage(language);
    if (language == Language::russian) {
        translators.qt =
            loadedTranslator(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        // No translator at all still sends the windows their LanguageChange.
        if (!translators.qt)
            QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::LanguageChange));
        return translators.qt != nullptr;
    }
    // The install tree's copy first, so that a packager's newer translation wins; else the built-in one.
    for (const QString& folder :
         {QCoreApplication::applicationDirPath() + QStringLiteral("/../share/psu-designer/translations"),
          QStringLiteral(":/translations")})
        if ((translators.ours = loadedTranslator(QStringLiteral("psu-designer_en"), folder)))
            break;
    // Null when neither folder had the file; the windows then show the source's Russian texts.
    return translators.ours != nullptr;
}

Language appliedLanguage()
{
    return installed().language;
}

void setCalculationLanguage(Language language)
{
    installed().calculation = language;
}

Language calculationLanguage()
{
    return installed().calculation;
}

ReportLanguage reportLanguageOf(Language language)
{
    return language == Language::english ? ReportLanguage::en : ReportLanguage::ru;
}

void applySavedLanguage()
{
    // The result is not used, so a missing translation does not stop the start.
    applyLanguage(savedLanguage());
}
