/*
 * Walks the loaded objects with dl_iterate_phdr, gathering each path that contains the given part.
 */
#include "loaded_libraries.h"

#include <link.h>

#include <QByteArray>

QStringList loadedLibraries(const char* part)
{
    struct Search {
        const char* part;
        QStringList found;
    } search{part, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto& search = *static_cast<Search*>(data);
            if (info->dlpi_name && QByteArray(info->dlpi_name).contains(search.part))
                search.found << QString::fromLocal8Bit(info->dlpi_name);
            // A nonzero value would end the walk at this object.
            return 0;
        },
        &search);
    return search.found;
}
