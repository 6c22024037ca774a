# Builds `program`, one of the two, from main.cpp in the folder that calls
# this and from its library `operations` (which holds its option table, the
# Program named `table` in the header `header`), with the engine that its
# pages carry and its bash completion, written from that table when the
# program is built; a cross build has no program here that can run to
# write it.
function(trees_program program operations header table)
  add_executable(${program} main.cpp)
  target_link_libraries(${program} PRIVATE trees_program ${operations} trees_warnings)
  trees_page_engine(${program})
  target_include_directories(${program} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}")
  install(TARGETS ${program} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  if(CMAKE_CROSSCOMPILING)
    return()
  endif()
  add_executable(${program}_completion "${PROJECT_SOURCE_DIR}/tree/app/write_completion.cpp")
  target_compile_definitions(${program}_completion PRIVATE
    "TREES_PROGRAM_HEADER=\"${header}\"" "TREES_PROGRAM=${table}")
  target_link_libraries(${program}_completion PRIVATE ${operations} trees_warnings)
  set(script "${PROJECT_BINARY_DIR}/completions/${program}")
  add_custom_command(OUTPUT "${script}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/completions"
    COMMAND ${program}_completion > "${script}"
    DEPENDS ${program}_completion VERBATIM)
  add_custom_target(${program}_completion_script ALL DEPENDS "${script}")
endfunction()
