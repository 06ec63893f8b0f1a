#include "app/analysis_windows.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

#include "base/platform_error.h"

// Defined only where the analysis windows are linked in; the program has none and loads the module.
extern "C" const AnalysisWindows* PSU_ANALYSIS_WINDOWS_SYMBOL() __attribute__((weak));

namespace {

#define PSU_STRINGIFY_(name) #name
#define PSU_STRINGIFY(name) PSU_STRINGIFY_(name)

const AnalysisWindows* loadedModule()
{
    const QString folder = QCoreApplication::applicationDirPath();
    QString path = folder + QLatin1Char('/') + QString::fromLatin1(analysisModuleName);
    if (!QFileInfo::exists(path))
        path = QFileInfo(folder + QLatin1Char('/') + QString::fromLatin1(installedAnalysisModuleFolder) +
                         QLatin1Char('/') + QString::fromLatin1(analysisModuleName))
                   .absoluteFilePath();
    // Every symbol bound now, so that a module that does not fit the program fails here and not in
    // the middle of a window. Never unloaded: its windows' code lives as long as the program.
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        throw PlatformError(std::string("Cannot load ") + dlerror());
    using Table = const AnalysisWindows* (*)();
    const auto table = reinterpret_cast<Table>(dlsym(module, PSU_STRINGIFY(PSU_ANALYSIS_WINDOWS_SYMBOL)));
    if (!table)
        throw PlatformError(std::string("Cannot load ") + dlerror());
    return table();
}

} // namespace

const AnalysisWindows& analysisWindows()
{
    static const AnalysisWindows* const windows =
        PSU_ANALYSIS_WINDOWS_SYMBOL ? PSU_ANALYSIS_WINDOWS_SYMBOL() : loadedModule();
    return *windows;
}
