#include "platform/headless/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>
#include <streambuf>

#include "console/text_limits.h"

namespace trijet {
namespace {

ScriptFileError readFailure(const std::string& name, const std::string& why) {
    std::string what = "cannot read script ";
    what.append(name).append(": ").append(why);
    return {what};
}

// A read-only stream buffer over a file descriptor that throws on a read error instead of
// taking it for the end of the script.
class DescriptorBuffer : public std::streambuf {
public:
    DescriptorBuffer(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        for (;;) {
            ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
            // A signal may interrupt the read before any byte arrives; that is neither an error
            // nor the end, so the read is repeated.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw readFailure(name_, std::strerror(errno));
            if (n == 0) return traits_type::eof();
            setg(buffer_, buffer_, buffer_ + n);
            return traits_type::to_int_type(*gptr());
        }
    }

private:
    int fd_;
    std::string name_;
    char buffer_[64 * 1024];
};

class Descriptor {
public:
    // Pass owned as false for a borrowed descriptor such as standard input, which then stays open.
    explicit Descriptor(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~Descriptor() {
        if (owned_ && fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
    bool owned_;
};

ScriptRead readLink(const std::string& link, const ScriptLimits& limits) {
    try {
        LinkRecording recording(link);
        return ScriptRead{Script::read(recording.text(), limits), recording.start()};
    } catch (const LinkError& e) {
        std::string what = "cannot read link '";
        what.append(visibleText(link)).append("': ").append(e.what);
        throw ScriptFileError{what};
    }
}

}  // namespace

ScriptRead readScriptFile(const std::string& path, const ScriptLimits& limits) {
    // A file of that name wins over a link: it is what the pilot has at hand, and a link can
    // always be given in another of its forms (whole, or its fragment with or without '#').
    struct stat named {};
    if (looksLikeLink(path) && ::stat(path.c_str(), &named) != 0) return readLink(path, limits);

    const bool standardInput = path == "-";
    std::string name = "'";
    name.append(visibleName(path)).append("'");
    auto failure = [&](const std::string& why) { return readFailure(name, why); };

    Descriptor file(standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC), !standardInput);
    struct stat status {};
    if (file.fd() < 0 || ::fstat(file.fd(), &status) != 0) {
        throw failure(standardInput && errno == EBADF ? "standard input is closed" : std::strerror(errno));
    }
    if (S_ISDIR(status.st_mode)) throw failure(std::strerror(EISDIR));
    const bool stream = S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode) || S_ISSOCK(status.st_mode);
    if (!S_ISREG(status.st_mode) && !stream) throw failure("not a regular file or a stream");

    DescriptorBuffer buffer(file.fd(), name);
    std::istream in(&buffer);
    return ScriptRead{Script::read(in, limits), {}};
}

}  // namespace trijet
