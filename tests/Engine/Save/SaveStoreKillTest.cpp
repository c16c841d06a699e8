/*
 * Proves that a save reported as done outlives the sudden death of the process. A forked child
 * writes entries and sends each index down a pipe after the store has accepted it, while the
 * parent kills it after a set number of acknowledgements. The rounds share one file, so later
 * children open what a killed writer left. At the end the parent reopens the file and checks every
 * acknowledged entry.
 */
#include "Engine/Core/Log.h"
#include "Engine/Save/SaveStore.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using engine::SaveStore;

// The round is part of the key, so one round's writes can't hide a loss from another.
std::string Key(int round, int32_t i) { return "round_" + std::to_string(round) + "_" + std::to_string(i); }

// The child writes values until it is killed, acknowledging each committed write with its
// index on the pipe; it never exits by itself.
[[noreturn]] void WriteUntilKilled(const std::string& path, int round, int ackFd) {
    if (!SaveStore::Open(path)) _exit(2);
    const std::string filler(1024, 'f');
    for (int32_t i = 0;; ++i) {
        const bool ok = (i % 3 == 0) ? SaveStore::SetRecord(Key(round, i), {{"i", i}, {"fill", filler}})
                                     : SaveStore::SetInt(Key(round, i), i * 7);
        if (!ok) _exit(3);
        if (write(ackFd, &i, sizeof(i)) != static_cast<ssize_t>(sizeof(i))) _exit(4);
    }
}

// Collects four bytes even if read returns fewer at a time. End of pipe and errors both give
// false.
bool ReadAck(int fd, int32_t& value) {
    size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&value);
    while (got < sizeof(value)) {
        const ssize_t n = read(fd, bytes + got, sizeof(value) - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

TEST(SaveStoreKill, EveryAcknowledgedWriteSurvivesSigkillOfTheWriter) {
    testsupport::TempDir dir;
    const std::string path = (dir / "save.db").string();
    // The parent holds no file connection across fork; the child opens its own.
    SaveStore::OpenInMemory();

    const int killAfter[] = {1, 40, 250};
    std::vector<int32_t> acknowledged(std::size(killAfter), -1);
    for (size_t round = 0; round < std::size(killAfter); ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(path, static_cast<int>(round), fds[1]);
        }
        // Without this the parent would itself keep the pipe open for writing, and the draining
        // loop below would wait for ever.
        close(fds[1]);
        int32_t value = -1;
        for (int n = 0; n < killAfter[round]; ++n) {
            ASSERT_TRUE(ReadAck(fds[0], value)) << "the writer stopped early";
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer must die by the signal, not on its own";
        // Acknowledgements already in the pipe count too.
        while (ReadAck(fds[0], value)) {
        }
        close(fds[0]);
        // The last index read, as a read that meets the end of the pipe leaves value alone. A
        // write cut off before its acknowledgement is not checked.
        acknowledged[round] = value;
    }

    ASSERT_TRUE(SaveStore::Open(path));
    for (size_t round = 0; round < std::size(killAfter); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Indexes start at 0, so 40 acknowledgements mean at least index 39.
        ASSERT_GE(acknowledged[round], killAfter[round] - 1);
        for (int32_t i = 0; i <= acknowledged[round]; ++i) {
            const std::string key = Key(static_cast<int>(round), i);
            if (i % 3 == 0) {
                auto record = SaveStore::GetRecord(key);
                ASSERT_TRUE(record.has_value()) << key;
                EXPECT_EQ((*record)["i"], i);
            } else {
                ASSERT_EQ(SaveStore::GetInt(key, -1), i * 7) << key;
            }
        }
    }
    SaveStore::OpenInMemory();
}

}  // namespace
