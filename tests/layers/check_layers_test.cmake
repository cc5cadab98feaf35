# The layer check itself: on a small tree made here, an include up panelsim's layers and a file
# its table does not place must each fail the check with their line. Input: CHECK (the
# check's script), WORK (a directory this test may fill).
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/panelsim/panel.h "#include \"panelsim/track.h\"\n")
file(WRITE ${WORK}/panelsim/track.cpp "#include \"panelsim/track.h\"\n#include \"panelsim/panel.h\"\n")
file(WRITE ${WORK}/panelsim/track.h "\n")
file(WRITE ${WORK}/panelsim/unplaced.cpp "#include \"panelsim/track.h\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${WORK} -P ${CHECK} RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE_RECURSE ${WORK})
set(expected
    "panelsim/track.cpp -> panelsim/panel.h: an include in panelsim/ that is not of a lower layer"
    "panelsim/unplaced.cpp: not in the layer table of panelsim/")
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with an include against the order:\n${output}")
endif()
foreach(line ${expected})
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not say \"${line}\":\n${output}")
  endif()
endforeach()
string(FIND "${output}" "panel.h -> panelsim/track.h" downward)
if(NOT downward EQUAL -1)
  message(FATAL_ERROR "the check refused an include down the layers:\n${output}")
endif()
message(STATUS "the check refuses what goes against the order, and only that")
