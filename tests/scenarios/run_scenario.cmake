# Runs one scenario script twice and compares each standard output with the expected file.
# Inputs: PANELSIM, SCRIPT, EXPECTED, DB, WORK (a directory for what the script writes), and
# EMULATOR (optional: the program that runs PANELSIM, Wine for the Win32 build). A first line
# "# options: ..." of the script adds panelsim options; in it %WORK% stands for WORK,
# @SCENARIOS@ for the scenarios' folder (fixtures beside the scripts) and %FLIGHTGEAR% for
# FLIGHTGEAR (optional: FlightGear's data folder, cmake/FlightGearData.cmake). The files of a folder
# NAME.routes beside the script are copied into WORK/ROUTES before each run (route files for
# --routes %WORK%/ROUTES).
get_filename_component(script_dir ${SCRIPT} DIRECTORY)
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
set(options "")
if(first MATCHES "^# options: (.*)$")
  string(REPLACE "%WORK%" "${WORK}" line "${CMAKE_MATCH_1}")
  string(REPLACE "@SCENARIOS@" "${script_dir}" line "${line}")
  string(REPLACE "%FLIGHTGEAR%" "${FLIGHTGEAR}" line "${line}")
  separate_arguments(options UNIX_COMMAND "${line}")
endif()
get_filename_component(script_name ${SCRIPT} NAME_WE)
set(routes ${script_dir}/${script_name}.routes)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${EXPECTED} expected)
foreach(run 1 2)
  if(IS_DIRECTORY ${routes})
    file(REMOVE_RECURSE ${WORK}/ROUTES)
    file(COPY ${routes}/ DESTINATION ${WORK}/ROUTES)
  endif()
  # Files, not pipes: a program an emulator starts beside panelsim may keep its streams open.
  execute_process(COMMAND ${EMULATOR} ${PANELSIM} --script ${SCRIPT} --db ${DB} ${options}
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status INPUT_FILE /dev/null
    OUTPUT_FILE ${WORK}/run${run}.out ERROR_FILE ${WORK}/run${run}.err)
  file(READ ${WORK}/run${run}.out output)
  file(READ ${WORK}/run${run}.err errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run}: panelsim exited with ${status}\n${errors}")
  endif()
  if(NOT output STREQUAL expected)
    file(WRITE ${WORK}/actual.out "${output}")
    execute_process(COMMAND diff -u ${EXPECTED} ${WORK}/actual.out OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "run ${run}: the output differs from ${EXPECTED}\n${difference}${errors}")
  endif()
endforeach()
