# Where FlightGear's navigation data (Debian's flightgear-data-base: Navaids/*.dat.gz and
# Airports/apt.dat.gz) are for the real-data tests: the installed data folder, else the copy
# scripts/setup fetches into its cache. FLIGHTGEAR_DATA is "" when neither is there (the tests
# are then skipped, saying so).
include(${CMAKE_CURRENT_LIST_DIR}/DataCache.cmake)
set(FLIGHTGEAR_DATA "")
foreach(candidate /usr/share/games/flightgear ${KAVRIN_CACHE_DIR}/flightgear-data)
  if(EXISTS ${candidate}/Navaids/fix.dat.gz AND EXISTS ${candidate}/Navaids/nav.dat.gz
     AND EXISTS ${candidate}/Navaids/awy.dat.gz AND EXISTS ${candidate}/Airports/apt.dat.gz)
    set(FLIGHTGEAR_DATA ${candidate})
    break()
  endif()
endforeach()
set(FLIGHTGEAR_MISSING_MESSAGE
    "FlightGear's navigation data are not here (scripts/setup test fetches them): the real-data test is skipped")
