# Writes OUT: a C++ source defining the bytes of the file IN as `const char NAME[]` (with a
# NUL after them) and its length as `const size_t NAME_SIZE_VAR`.
file(READ ${IN} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUT} "// Generated from ${IN}; do not edit.\n#include <stddef.h>\n\n"
  "extern const char ${NAME}[];\nextern const size_t ${SIZE_NAME};\n"
  "const char ${NAME}[] = {${bytes}0};\nconst size_t ${SIZE_NAME} = sizeof ${NAME} - 1;\n")
