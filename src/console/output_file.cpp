/*
 * Creates the folders above an output path and opens the path itself, trying first without
 * blocking so that a readerless FIFO can be announced before the wait.
 */
#include "console/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace trijet {

int makeParents(const std::string& path) {
    // Starting at 1 skips a leading '/': "/a/b/c" makes "/a", then "/a/b".
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    return 0;
}

int openForWriting(const std::string& path, int flags, const WaitingForReader& waiting) {
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | flags, 0666);
    if (fd < 0) {
        // ENXIO is also a socket's, or a device's that is not there: only a FIFO waits.
        const int error = errno;
        struct stat st {};
        if (error != ENXIO || ::stat(path.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) {
            errno = error;
            return -1;
        }
        if (waiting) waiting(path);
        // A signal handler can interrupt this blocking open, which is then retried.
        do {
            fd = ::open(path.c_str(), O_WRONLY | flags, 0666);
        } while (fd < 0 && errno == EINTR);
        return fd;
    }
    // O_NONBLOCK served only the open; left set, writes to a full FIFO would fail with EAGAIN.
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        // Saved because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace trijet
