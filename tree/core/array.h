#ifndef TREE_ARRAY_H
#define TREE_ARRAY_H

#include <cstddef>
#include <cstdlib>

namespace trees {

// An array of `count` zeroed values from calloc, which never throws (`new`
// of an array may throw inside, and then terminate when even the
// exception's memory is gone): null when it cannot be had. For values that
// zeroed bytes make and that need no destructor.
template <typename T>
class Array {
public:
    Array() = default;
    explicit Array(std::size_t count)
        // NOLINTNEXTLINE(bugprone-sizeof-expression): an array of pointers
        : data_(count == 0 ? nullptr : static_cast<T*>(std::calloc(count, sizeof(T)))) {}
    ~Array() { std::free(data_); }
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;
    Array(Array&&) = delete;
    Array& operator=(Array&&) = delete;

    T& operator[](std::size_t at) { return data_[at]; }
    const T& operator[](std::size_t at) const { return data_[at]; }
    T* get() { return data_; }
    explicit operator bool() const { return data_ != nullptr; }

    // Gives the memory back before the array's end, when what it held is
    // done with and the next thing needs the room.
    void release() {
        std::free(data_);
        data_ = nullptr;
    }
    // Takes `count` zeroed values in place of what it held; false, holding
    // nothing, when they cannot be had.
    bool reset(std::size_t count) {
        release();
        // NOLINTNEXTLINE(bugprone-sizeof-expression): an array of pointers
        data_ = count == 0 ? nullptr : static_cast<T*>(std::calloc(count, sizeof(T)));
        return data_ != nullptr;
    }
    // Grows to `count` values, those held kept and the new ones not
    // zeroed; false, holding what it held, when they cannot be had.
    bool grow(std::size_t count) {
        // NOLINTNEXTLINE(bugprone-sizeof-expression): an array of pointers
        void* const grown = std::realloc(data_, count * sizeof(T));
        if (grown == nullptr) {
            return false;
        }
        data_ = static_cast<T*>(grown);
        return true;
    }

private:
    T* data_ = nullptr;
};

}  // namespace trees

#endif
