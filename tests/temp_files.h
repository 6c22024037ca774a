#ifndef TESTS_TEMP_FILES_H
#define TESTS_TEMP_FILES_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

// Files that a test makes, in the test run's temporary folder, and that go
// with the object that made them, whatever the test did meanwhile.

// An empty file of its own, for a child's output to go to.
class TempFile {
public:
    TempFile() {
        std::string pattern = ::testing::TempDir() + "trees-XXXXXX";
        const int fd = ::mkstemp(pattern.data());
        if (fd >= 0) {
            ::close(fd);
            path_ = pattern;
        }
    }
    ~TempFile() {
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile(TempFile&&) = delete;
    TempFile& operator=(TempFile&&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Empty when the file could not be made.
    const std::string& path() const { return path_; }
    std::string text() const {
        std::ifstream file(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

private:
    std::string path_;
};

// A folder of its own for a test's files, taken away after it with all it
// holds.
class Folder {
public:
    Folder() {
        std::string pattern = ::testing::TempDir() + "files-XXXXXX";
        path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : "";
    }
    ~Folder() {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    Folder(Folder&&) = delete;
    Folder& operator=(Folder&&) = delete;

    // A file of `text` named `name` here, and its path.
    std::string file(const std::string& name, const std::string& text) const {
        std::string at = path_ + "/" + name;
        std::ofstream(at, std::ios::binary) << text;
        return at;
    }
    // Empty when the folder could not be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

#endif
