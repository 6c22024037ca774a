# cmake -D module=FILE.wasm -D header=FILE.h -P page_engine_header.cmake
# The module as base64, the form a page carries it in, cut into literals
# of a few kilobytes that the compiler joins.
execute_process(COMMAND base64 -w 4000 "${module}" OUTPUT_VARIABLE text RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "base64 could not read ${module}")
endif()
string(STRIP "${text}" text)
string(REPLACE "\n" "\"\n    \"" text "${text}")
file(WRITE "${header}.new" "#include <string_view>\n// ${module}, as base64.\nconstexpr std::string_view pageEngine =\n    \"${text}\";\n")
file(RENAME "${header}.new" "${header}")
