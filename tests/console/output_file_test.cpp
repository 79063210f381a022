#include "console/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

namespace trijet {
namespace {

using test_support::TempFolder;

// A FIFO with no reader: told first, then the open waits for the reader that the telling lets in.
TEST(OpenForWriting, AFifoWithNoReaderIsToldThenWaitsForOne) {
    TempFolder folder;
    const std::string fifo = folder.path + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> told;
    std::string read;
    std::thread reader;
    const int fd = openForWriting(fifo, O_CLOEXEC, [&](const std::string& path) {
        told.push_back(path);
        reader = std::thread([&] { read = TempFolder::text(fifo); });
    });
    ASSERT_GE(fd, 0) << std::strerror(errno);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    ASSERT_EQ(::write(fd, "x\n", 2), 2);
    ::close(fd);
    reader.join();
    EXPECT_EQ(told, std::vector<std::string>{fifo});
    EXPECT_EQ(read, "x\n");
}

// Nothing waits, so nothing is told: a FIFO whose reader is there, a file (left as it was), and a
// socket, which no open reaches.
TEST(OpenForWriting, WhatNeedsNoWaitIsNotTold) {
    TempFolder folder;
    int told = 0;
    const WaitingForReader tell = [&told](const std::string&) { ++told; };

    const std::string fifo = folder.path + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    int fd = openForWriting(fifo, 0, tell);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    ::close(fd);
    ::close(reader);

    const std::string file = folder.path + "/file";
    std::ofstream(file) << "earlier\n";
    fd = openForWriting(file, O_CREAT, tell);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(TempFolder::text(file), "earlier\n");

    const std::string socketPath = folder.path + "/socket";
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(openForWriting(socketPath, 0, tell), -1);
    EXPECT_EQ(errno, ENXIO);
    ::close(listening);

    EXPECT_EQ(told, 0);
}

}  // namespace
}  // namespace trijet
