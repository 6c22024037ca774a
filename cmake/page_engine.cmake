# The engine that a page of --html carries: the program itself, built as
# WebAssembly for WASI with Debian's clang++-14 and sysroot, so that the
# page computes and draws its steps with the very code that the terminal
# runs. Without the wasm32 packages the option is off and the programs
# write the page that draws every step in advance.
# The engine itself, built for WASI, carries none.
if(WASI)
  set(TREES_PAGE_ENGINE OFF)
else()
find_program(TREES_WASM_CXX clang++-14)
find_program(TREES_WASM_LD wasm-ld-14)
if(TREES_WASM_CXX AND TREES_WASM_LD AND EXISTS /usr/lib/wasm32-wasi/libc++.a
   AND EXISTS /usr/lib/wasm32-wasi/libc++abi.a)
  set(found ON)
else()
  set(found OFF)
endif()
option(TREES_PAGE_ENGINE "Carry the WebAssembly engine in the pages of --html" ${found})
endif()

# Writes page_engine.h for `program`, defining `pageEngine` as the base64
# of its module, or as empty without the engine.
function(trees_page_engine program)
  set(header "${CMAKE_CURRENT_BINARY_DIR}/page_engine.h")
  if(NOT TREES_PAGE_ENGINE)
    file(CONFIGURE OUTPUT "${header}" CONTENT
      "#include <string_view>\nconstexpr std::string_view pageEngine;\n")
    return()
  endif()
  set(module "${PROJECT_BINARY_DIR}/wasm/bin/${program}.wasm")
  add_custom_command(OUTPUT "${header}"
    COMMAND "${CMAKE_COMMAND}" -D "module=${module}" -D "header=${header}"
            -P "${PROJECT_SOURCE_DIR}/cmake/page_engine_header.cmake"
    DEPENDS "${module}" "${PROJECT_SOURCE_DIR}/cmake/page_engine_header.cmake" trees_wasm
    VERBATIM)
  add_custom_target(${program}_page_engine DEPENDS "${header}")
  add_dependencies(${program} ${program}_page_engine)
endfunction()

if(TREES_PAGE_ENGINE)
  include(ExternalProject)
  ExternalProject_Add(trees_wasm
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${PROJECT_BINARY_DIR}/wasm"
    CMAKE_ARGS -G Ninja
               "-DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/wasm32-wasi.cmake"
               -DCMAKE_BUILD_TYPE=Release -DTREES_BUILD_TESTS=OFF
               -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
    BUILD_COMMAND "${CMAKE_COMMAND}" --build . --target heaptree searchtree
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS "${PROJECT_BINARY_DIR}/wasm/bin/heaptree.wasm"
                     "${PROJECT_BINARY_DIR}/wasm/bin/searchtree.wasm")
endif()
