# Writes the bytes of a file as a C++ array, so that data files (the window
# icon's PNGs) build into the program without a generated source in the tree.
#   cmake -DINPUT=file -DOUTPUT=out.cpp -DNAME=kSymbol -P cmake/embed.cmake
# gives `extern const unsigned char kSymbol[]` and `extern const size_t
# kSymbolSize` (the byte count).
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR bytes "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " body "${body}")
get_filename_component(source "${INPUT}" NAME)
file(WRITE "${OUTPUT}"
  "// Generated from ${source} by cmake/embed.cmake at build time.\n"
  "#include <cstddef>\n"
  "extern const unsigned char ${NAME}[] = {\n    ${body}\n};\n"
  "extern const size_t ${NAME}Size = ${bytes};\n")
