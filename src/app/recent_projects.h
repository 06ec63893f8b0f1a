// The projects opened or saved last, newest first, kept in the user's settings (programSettings()),
// for "Файл" > "Последние проекты".
#pragma once

#include <QString>
#include <QStringList>

inline constexpr int recentProjectsLimit = 8;

QStringList recentProjects();
// The project first; the same file is not listed twice, and the oldest beyond the limit go.
void addRecentProject(const QString& path);
void removeRecentProject(const QString& path);
void clearRecentProjects();
