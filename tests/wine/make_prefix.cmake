# Makes the Wine prefix of the test run (WINEPREFIX in the environment): a first start, and
# the null graphics driver, so that no program looks for a display (without it Wine waits for
# a desktop it cannot create, seconds at a time). Inputs: WINE, WINESERVER.
#
# Wine's server and its helper programs outlive the program that started them and keep its
# standard streams: they get files here (and in run_scenario.cmake), never a pipe that a
# waiting reader would see open until the server ends.
execute_process(COMMAND ${WINE} reg add "HKCU\\Software\\Wine\\Drivers" /v Graphics /d null /f
                INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE ${CMAKE_CURRENT_BINARY_DIR}/wine_prefix.err
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(READ ${CMAKE_CURRENT_BINARY_DIR}/wine_prefix.err errors)
  message(FATAL_ERROR "Wine cannot start in $ENV{WINEPREFIX}:\n${errors}")
endif()
execute_process(COMMAND ${WINESERVER} -w INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
