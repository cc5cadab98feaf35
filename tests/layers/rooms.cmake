# How the layer check (check_layers.cmake) and the include graph (include_graph.cmake) both read
# a source file: the room it belongs to and the repository files it includes.

# The room of a path inside folder/: without the folder, the extension and a _posix or _win32
# ending. A room is a source file with its header, and a header's _posix and _win32 sources
# ("sim_files" is sim_files.h, sim_files_posix.cpp and sim_files_win32.cpp; "host/panel_host" is
# in the folder host/).
function(room_of folder path out)
  string(REGEX REPLACE "^${folder}/" "" room "${path}")
  string(REGEX REPLACE "\\.(h|cpp)$" "" room "${room}")
  string(REGEX REPLACE "_(posix|win32)$" "" room "${room}")
  set(${out} ${room} PARENT_SCOPE)
endfunction()

# The paths a file (relative to source) names in its #include "..." lines, in their order.
function(quoted_includes source file out)
  file(STRINGS ${source}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(targets "")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" target "${line}")
    list(APPEND targets ${target})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()
