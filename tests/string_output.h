#ifndef TESTS_STRING_OUTPUT_H
#define TESTS_STRING_OUTPUT_H

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "layout.h"
#include "output.h"
#include "rendering.h"

using namespace trees;

// Output kept in memory, each flush apart from the others. With `capacity`,
// the output fills up after that many bytes, as a full device does: the
// flush that crosses it keeps what fits and fails with ENOSPC.
class StringOutput : public Output {
public:
    explicit StringOutput(std::size_t capacity = SIZE_MAX) : Output(-1), capacity_(capacity) {}

    const std::string& text() const { return text_; }
    // What each flush delivered, in order.
    const std::vector<std::string>& writes() const { return writes_; }

protected:
    int deliver(iovec* pieces, std::size_t count) override {
        std::string bytes;
        for (std::size_t i = 0; i < count; ++i) {
            bytes.append(static_cast<const char*>(pieces[i].iov_base), pieces[i].iov_len);
        }
        const std::size_t room = capacity_ - text_.size();
        if (bytes.size() > room) {
            bytes.resize(room);
            text_ += bytes;
            writes_.push_back(bytes);
            return ENOSPC;
        }
        text_ += bytes;
        writes_.push_back(std::move(bytes));
        return 0;
    }

private:
    std::size_t capacity_;
    std::string text_;
    std::vector<std::string> writes_;
};

// Output that keeps only a fingerprint of its bytes (64-bit FNV-1a), for
// comparing outputs too large to keep.
class Fingerprint : public Output {
public:
    Fingerprint() : Output(-1) {}

    void add(std::string_view bytes) {
        for (const char c : bytes) {
            value_ = (value_ ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
        }
    }
    std::uint64_t value() const { return value_; }

protected:
    int deliver(iovec* pieces, std::size_t count) override {
        for (std::size_t i = 0; i < count; ++i) {
            add({static_cast<const char*>(pieces[i].iov_base), pieces[i].iov_len});
        }
        return 0;
    }

private:
    std::uint64_t value_ = 0xcbf29ce484222325u;
};

// What `Container` prints, in `layout`, after `values` were inserted in
// order, through an output of type `Out`.
template <typename Container, typename Out>
void printAfter(Out& out, const std::vector<std::int32_t>& values,
                Format layout = Format::sideways) {
    Container container;
    for (const std::int32_t value : values) {
        EXPECT_TRUE(container.insert(value));
    }
    render(out, container.rootNode(), layout);
}

#endif
