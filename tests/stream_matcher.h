#ifndef TESTS_STREAM_MATCHER_H
#define TESTS_STREAM_MATCHER_H

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

// Compares a stream that is too large to keep with one produced line by line.
class StreamMatcher {
public:
    // `next` yields the expected stream a piece at a time, empty at the end.
    explicit StreamMatcher(std::function<std::string()> next) : next_(std::move(next)) {}

    void consume(std::string_view bytes) {
        while (!bytes.empty() && mismatchAt_ == npos) {
            if (offset_ == expected_.size()) {
                expected_ = next_();
                offset_ = 0;
                if (expected_.empty()) {
                    mismatchAt_ = seen_;  // more output than expected
                    return;
                }
            }
            const std::size_t n = std::min(bytes.size(), expected_.size() - offset_);
            if (std::memcmp(bytes.data(), expected_.data() + offset_, n) != 0) {
                const auto wrong =
                    std::mismatch(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n),
                                  expected_.begin() + static_cast<std::ptrdiff_t>(offset_));
                mismatchAt_ = seen_ + static_cast<std::size_t>(wrong.first - bytes.begin());
                return;
            }
            offset_ += n;
            seen_ += n;
            bytes.remove_prefix(n);
        }
    }

    // The offset of the first wrong byte, or npos when all matched so far.
    std::size_t mismatchAt() const { return mismatchAt_; }
    bool complete() { return offset_ == expected_.size() && next_().empty(); }
    std::size_t seen() const { return seen_; }

    static constexpr std::size_t npos = std::string::npos;

private:
    std::function<std::string()> next_;
    std::string expected_;
    std::size_t offset_ = 0;
    std::size_t seen_ = 0;
    std::size_t mismatchAt_ = npos;
};

#endif
