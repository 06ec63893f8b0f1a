// Writing a file so that a failure leaves the old one whole, whatever the name leads to: a symbolic
// link, a device, a FIFO, a file with other hard links, a folder that takes no new files. The report
// file, the sweep's table and the netlist are all written through it.
#pragma once

#include <string>

// Writes `bytes` as they are through a temporary file in the file's folder that replaces the old one
// only when complete, so a failed write leaves the old file whole; a symbolic link is followed and
// stays. A device or a FIFO is written as it is, a FIFO only when it has a reader. A file with other
// hard links, or in a folder that takes no new files, is rewritten in place, which a failure part-way
// leaves cut short. A file size limit or a FIFO whose reader has gone fails the write rather than
// ending the program. PlatformError "Cannot create file PATH" (the absolute name) when it cannot, also
// for a folder.
void writeFileBytes(const std::string& path, const std::string& bytes);

// The absolute, normalised name of `path` as a message names the file: the working folder for "".
std::string absoluteFileName(const std::string& path);
