#pragma once
// Opening a file to write to, which may be a FIFO: a FIFO that no program reads yet holds the
// open until one does, and the pilot is told so rather than left before a silent terminal.
#include <functional>
#include <string>

namespace trijet {

// Told, before the wait, that `path` is a FIFO with no reader.
using WaitingForReader = std::function<void(const std::string& path)>;

// Opens `path` for writing with `flags` added (never O_TRUNC: nothing is emptied here). A FIFO
// with no reader is found without blocking; then `waiting` is told and the open waits for a
// reader. Writes to the descriptor block, as a plain open's do. Returns it, or -1 with errno.
int openForWriting(const std::string& path, int flags, const WaitingForReader& waiting);

// Makes every folder on the way to `path` (up to its last '/'; 0700, those there already left as
// they are). Returns 0, or the errno of the first that could not be made.
int makeParents(const std::string& path);

}  // namespace trijet
