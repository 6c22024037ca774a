#ifndef TREE_SANITIZER_H
#define TREE_SANITIZER_H

// TREE_ADDRESS_SANITIZER is defined when AddressSanitizer is on: g++ says so
// with __SANITIZE_ADDRESS__, clang++ through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define TREE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TREE_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(TREE_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
// Memory that no one may touch, and open again: what a pool hands out and
// takes back, so that AddressSanitizer still sees a use after a release.
#define TREE_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define TREE_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define TREE_POISON(address, size) ((void)(address), (void)(size))
#define TREE_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

#endif
