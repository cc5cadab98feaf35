# The layer check itself: on a small tree made here, an include up panelsim's layers or zelk's
# and a file their tables do not place must each fail the check with their line. Input: CHECK
# (the check's script), WORK (a directory this test may fill).
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/panelsim/panel.h "#include \"panelsim/track.h\"\n")
file(WRITE ${WORK}/panelsim/track.cpp "#include \"panelsim/track.h\"\n#include \"panelsim/panel.h\"\n")
file(WRITE ${WORK}/panelsim/track.h "\n")
file(WRITE ${WORK}/panelsim/unplaced.cpp "#include \"panelsim/track.h\"\n")
file(WRITE ${WORK}/zelk/database.h "#include \"zelk/geo.h\"\n")
file(WRITE ${WORK}/zelk/geo.h "\n")
file(WRITE ${WORK}/zelk/geo.cpp "#include \"zelk/geo.h\"\n#include \"zelk/database.h\"\n")
file(WRITE ${WORK}/zelk/unplaced.h "\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${WORK} -P ${CHECK} RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE_RECURSE ${WORK})
set(expected
    "panelsim/track.cpp -> panelsim/panel.h: an include in panelsim/ that is not of a lower layer"
    "panelsim/unplaced.cpp: not in the layer table of panelsim/"
    "zelk/geo.cpp -> zelk/database.h: an include in zelk/ that is not of a lower layer"
    "zelk/unplaced.h: not in the layer table of zelk/")
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with an include against the order:\n${output}")
endif()
foreach(line ${expected})
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not say \"${line}\":\n${output}")
  endif()
endforeach()
foreach(downward "panel.h -> panelsim/track.h" "database.h -> zelk/geo.h")
  string(FIND "${output}" "${downward}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the check refused an include down the layers:\n${output}")
  endif()
endforeach()
message(STATUS "the check refuses what goes against the order, and only that")
