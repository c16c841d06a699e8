/*
 * Creates a folder for each object and removes it on destruction; the process id, counter and
 * random number keep names from clashing.
 */
#include "Support/TempDir.h"

#include <atomic>
#include <random>
#include <system_error>
#include <unistd.h>

namespace testsupport {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device device;
    _path = std::filesystem::temp_directory_path() /
            ("feather-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
             std::to_string(device() % 100000));
    std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace testsupport
