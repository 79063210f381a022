#pragma once
// Writing to a file descriptor, whole: the terminal, the recording and the flight log all need a
// short write finished and an interrupted one resumed.
#include <string_view>

namespace trijet {

// Writes every byte of `bytes` to `fd`. Returns 0, or the errno of the write that failed (EIO
// when a write took nothing).
int writeAll(int fd, std::string_view bytes);

}  // namespace trijet
