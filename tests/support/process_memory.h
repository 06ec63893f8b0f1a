// The memory of this whole process as the kernel counts it, for the tests and benchmarks of peak
// memory: its resident size now and at its peak, and the peak set back to what is resident.
#pragma once

#include <fstream>
#include <malloc.h>
#include <string>

// VmRSS (resident now) or VmHWM (the peak) of /proc/self/status, in MB; 0 when it is not there.
inline double statusMegabytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::stod(line.substr(key.size() + 1)) / 1024;
    return 0;
}

// Gives the heap's free pages back first, so that the peak from here counts what is used.
inline void resetPeakMemory()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}
