/*
 * Calls write until the whole view has gone out, each time starting after the bytes already taken;
 * an empty view returns 0 without a call.
 */
#include "console/write_all.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace trijet {

int writeAll(int fd, std::string_view bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + sent, bytes.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        sent += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace trijet
