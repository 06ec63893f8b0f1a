/*
 * Sends or writes the rest of the block in a loop until nothing is left or a call fails.
 */
#include "base/whole_write.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

bool writeWhole(int fd, std::string_view bytes, Descriptor kind)
{
    while (!bytes.empty()) {
        const ssize_t n = kind == Descriptor::socket ? ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL)
                                                     : ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, since retrying without progress could loop forever.
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
