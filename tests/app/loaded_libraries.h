// The shared libraries mapped into the test's process: what start-up loaded and what it left for later.
#pragma once

#include <QStringList>

// The files of the libraries mapped into the process whose names hold `part`.
QStringList loadedLibraries(const char* part);
