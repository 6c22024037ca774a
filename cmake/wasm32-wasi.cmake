# Both programs as WebAssembly modules for WASI, with Debian's own clang and
# sysroot (wasi-libc, libc++-14-dev-wasm32, libc++abi-14-dev-wasm32,
# libclang-rt-14-dev-wasm32, lld-14): nothing is fetched, and any WASI host
# runs them, Node's node:wasi among them.
#   cmake --workflow --preset wasm
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_VERSION 1)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
# What CMake itself knows of no WASI: the platform file beside this one.
list(APPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")

set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# wasm-ld reads only archives with an index that it understands.
set(CMAKE_AR llvm-ar-14 CACHE FILEPATH "The archiver of WebAssembly objects")
set(CMAKE_RANLIB llvm-ranlib-14 CACHE FILEPATH "The indexer of WebAssembly archives")

# The libraries are the sysroot's, never the host's.
set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi /usr/include/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# WebAssembly as clang 14 builds it has no exceptions, and Debian's libc++
# for it is built without them: where the library would throw, it aborts.
# The programs catch none, so either way such a failure ends the run.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")

# Debian's C and C++ libraries for wasm32 carry their debugging sections,
# three quarters of a module's bytes; a module that a page or a host loads
# needs none (the names of its functions, for a trap's trace, stay).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--strip-debug")
