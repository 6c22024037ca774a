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

#endif
