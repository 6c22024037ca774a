# cmake -D module=FILE.wasm -D header=FILE.h -P page_engine_header.cmake
# The module as base64, the form a page carries it in, written as the bytes
# of an array: a string literal this long is more than compilers must take.
execute_process(COMMAND base64 -w 0 "${module}" OUTPUT_FILE "${header}.base64"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "base64 could not read ${module}")
endif()
file(READ "${header}.base64" text HEX)
file(REMOVE "${header}.base64")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," text "${text}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)"
       "\\1\n" text "${text}")
file(WRITE "${header}.new" "#include <string_view>\n// ${module}, as base64.\n"
     "constexpr char pageEngineText[] = {\n${text}};\n"
     "constexpr std::string_view pageEngine(pageEngineText, sizeof pageEngineText);\n")
file(RENAME "${header}.new" "${header}")
