# pugixml for the Win32 build: Debian has no MinGW build of it, so scripts/setup fetches its
# Debian source (apt-get source pugixml) into its cache and it is built here with the MinGW
# toolchain as a static library. Defines the target pugixml::pugixml when the source is
# there; PUGIXML_SOURCE_DIR names it ("" when it is not).
include(${CMAKE_CURRENT_LIST_DIR}/DataCache.cmake)
set(PUGIXML_SOURCE_DIR "" CACHE PATH "pugixml's source for the Win32 build (scripts/setup fetches it)")
if(NOT PUGIXML_SOURCE_DIR)
  file(GLOB _pugixml_sources LIST_DIRECTORIES true ${KAVRIN_CACHE_DIR}/pugixml/pugixml-*)
  foreach(dir ${_pugixml_sources})
    if(EXISTS ${dir}/CMakeLists.txt AND EXISTS ${dir}/src/pugixml.cpp)
      set(PUGIXML_SOURCE_DIR ${dir} CACHE PATH "pugixml's source for the Win32 build" FORCE)
    endif()
  endforeach()
endif()
if(PUGIXML_SOURCE_DIR AND NOT TARGET pugixml::pugixml)
  # Its own source, without its own build system's install rules or tests: one static library.
  add_library(pugixml_mingw STATIC ${PUGIXML_SOURCE_DIR}/src/pugixml.cpp)
  target_include_directories(pugixml_mingw SYSTEM PUBLIC ${PUGIXML_SOURCE_DIR}/src)
  add_library(pugixml::pugixml ALIAS pugixml_mingw)
endif()
