# One Debian package with both programs, their manual pages and the
# documentation Debian asks for:
#   cmake --workflow --preset release && cpack --config build/release/CPackConfig.cmake
find_program(GZIP gzip REQUIRED)

# Whoever builds the package for a lab maintains it there, and problems go
# to them: DEBFULLNAME and DEBEMAIL name them, as for Debian's own tools, or
# TREES_MAINTAINER whole. Without them the field names the role alone, at an
# address under .invalid, the domain kept for addresses that reach no one.
if(NOT TREES_MAINTAINER)
  if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
    set(TREES_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  else()
    message(STATUS "Packaging: set DEBFULLNAME and DEBEMAIL, or TREES_MAINTAINER, to name the package's maintainer")
    set(TREES_MAINTAINER "Lab administrator <trees-admin@lab.invalid>")
  endif()
endif()
set(TREES_MAINTAINER "${TREES_MAINTAINER}" CACHE STRING "The package's maintainer, as Name <address>")

# Manual pages and the changelog go in compressed as Debian policy asks:
# gzip -9n, so that the package is the same from build to build.
set(TREES_COMPRESSED "")
function(trees_compress source name)
  set(output "${PROJECT_BINARY_DIR}/packaging/${name}.gz")
  add_custom_command(OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/packaging"
    COMMAND "${GZIP}" -9n -c "${source}" > "${output}"
    DEPENDS "${source}" VERBATIM)
  set(TREES_COMPRESSED ${TREES_COMPRESSED} "${output}" PARENT_SCOPE)
endfunction()

trees_compress("${PROJECT_BINARY_DIR}/heap/heaptree.1" heaptree.1)
trees_compress("${PROJECT_BINARY_DIR}/bst/searchtree.1" searchtree.1)
configure_file(packaging/changelog.in "${PROJECT_BINARY_DIR}/packaging/changelog" @ONLY)
trees_compress("${PROJECT_BINARY_DIR}/packaging/changelog" changelog)
add_custom_target(compressed_docs ALL DEPENDS ${TREES_COMPRESSED})

install(FILES "${PROJECT_BINARY_DIR}/packaging/heaptree.1.gz"
              "${PROJECT_BINARY_DIR}/packaging/searchtree.1.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${PROJECT_BINARY_DIR}/packaging/changelog.gz" packaging/copyright
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# Bash completion, one script under each program's name, where
# bash-completion looks for it: the folder that its pkg-config file names,
# relative to its prefix, or the usual one when it is not installed here.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_get_variable(TREES_BASH_COMPLETIONS bash-completion completionsdir)
  pkg_get_variable(TREES_BASH_COMPLETION_PREFIX bash-completion prefix)
endif()
if(TREES_BASH_COMPLETIONS AND TREES_BASH_COMPLETION_PREFIX)
  file(RELATIVE_PATH TREES_BASH_COMPLETIONS "${TREES_BASH_COMPLETION_PREFIX}"
    "${TREES_BASH_COMPLETIONS}")
else()
  set(TREES_BASH_COMPLETIONS "${CMAKE_INSTALL_DATADIR}/bash-completion/completions")
endif()
foreach(program heaptree searchtree)
  install(FILES "${PROJECT_BINARY_DIR}/completions/${program}"
          DESTINATION "${TREES_BASH_COMPLETIONS}")
endforeach()

# Installed programs are stripped as dh_strip strips them, of the compiler's
# .comment and .note sections too.
find_program(STRIP_PROGRAM NAMES strip)
if(STRIP_PROGRAM AND CMAKE_BUILD_TYPE STREQUAL "Release")
  install(CODE "
    foreach(program heaptree searchtree)
      execute_process(COMMAND \"${STRIP_PROGRAM}\" --strip-unneeded
        --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trees)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "show how a min-heap and a binary search tree take shape")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TREES_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What loads the completion that the package installs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion")
set(CPACK_PACKAGE_DESCRIPTION
  "Two small console programs for learning how binary trees grow.
heaptree inserts whole numbers one by one into a min binary heap held as
a linked complete binary tree; searchtree inserts them into an unbalanced
binary search tree. Both print the finished tree sideways, or top-down as
textbooks draw it, and can show every insertion step by step: where the
value went in, and each swap or comparison on its way.")
include(CPack)
