# Checks that every include of the gauges and the stand-ins follows the layer order of
# docs/architecture.md. Input: SOURCE (the repository). Fails with every include that goes
# against it, one line each.
#
# The kavrin gauge, from the top: the module entry (module/), the page table
# (pages/page_table.cpp), the pages (pages/<group>/), the CDU core (cdu/), the gauge's services
# (shell/), the platform (platform/). A file includes only files of its own layer or below;
# a page includes no other page (pages meet through page ids); the page table is the one file
# that includes them all. The switch gauge (coordswitch/) includes only the platform. The
# stand-ins (zelk/, panelsim/, detmath/, resources/) include of the gauges only their interface
# headers, and the gauges include nothing of the stand-ins.
cmake_minimum_required(VERSION 3.25)

set(interface_headers shell/navdata.h shell/navlib.h shell/keypad_layout.h platform/panel_api.h
    platform/sim_ids.h platform/host_timer.h)

# The layer of a repository path: 1 is the top; 0 = a stand-in; -1 = not checked.
function(layer_of path out)
  if(path MATCHES "^module/")
    set(${out} 1 PARENT_SCOPE)
  elseif(path STREQUAL "pages/page_table.cpp")
    set(${out} 2 PARENT_SCOPE)
  elseif(path MATCHES "^pages/")
    set(${out} 3 PARENT_SCOPE)
  elseif(path MATCHES "^cdu/")
    set(${out} 4 PARENT_SCOPE)
  elseif(path MATCHES "^shell/")
    set(${out} 5 PARENT_SCOPE)
  elseif(path MATCHES "^platform/")
    set(${out} 6 PARENT_SCOPE)
  elseif(path MATCHES "^coordswitch/")
    set(${out} 5 PARENT_SCOPE)  # beside the gauge's services: the platform only below it
  elseif(path MATCHES "^(zelk|panelsim|detmath|resources)/")
    set(${out} 0 PARENT_SCOPE)
  else()
    set(${out} -1 PARENT_SCOPE)
  endif()
endfunction()

# The page group of a path under pages/ ("flightplan"), or "".
function(group_of path out)
  if(path MATCHES "^pages/([^/]+)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE}
     ${SOURCE}/module/* ${SOURCE}/pages/* ${SOURCE}/cdu/* ${SOURCE}/shell/* ${SOURCE}/platform/*
     ${SOURCE}/coordswitch/* ${SOURCE}/zelk/* ${SOURCE}/panelsim/* ${SOURCE}/detmath/* ${SOURCE}/resources/*)
list(FILTER sources INCLUDE REGEX "\\.(h|cpp)$")

set(wrong "")
set(checked 0)
foreach(file ${sources})
  layer_of(${file} from)
  if(from EQUAL -1)
    continue()
  endif()
  group_of(${file} fromGroup)
  file(STRINGS ${SOURCE}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" target "${line}")
    math(EXPR checked "${checked} + 1")
    layer_of(${target} to)
    if(to EQUAL -1)
      continue()  # generated or outside the checked tree
    endif()
    set(reason "")
    if(from EQUAL 0)
      # A stand-in: its own files, another stand-in's, or the gauges' interface headers.
      if(to GREATER 0 AND NOT target IN_LIST interface_headers)
        set(reason "a stand-in includes a gauge's inside (only its interface headers)")
      endif()
    elseif(to EQUAL 0)
      set(reason "a gauge includes a stand-in")
    elseif(to LESS from)
      set(reason "an include up the layers")
    elseif(from EQUAL 3 AND to EQUAL 3)
      group_of(${target} toGroup)
      get_filename_component(fromStem ${file} NAME_WE)
      get_filename_component(toStem ${target} NAME_WE)
      if(NOT (fromGroup STREQUAL toGroup AND fromStem STREQUAL toStem))
        set(reason "a page includes another page (pages meet through page ids)")
      endif()
    elseif(file MATCHES "^coordswitch/" AND NOT target MATCHES "^platform/")
      set(reason "the switch gauge includes the CDU's code")
    endif()
    if(reason)
      string(APPEND wrong "  ${file} -> ${target}: ${reason}\n")
    endif()
  endforeach()
endforeach()

if(wrong)
  message(FATAL_ERROR "includes against the layer order (docs/architecture.md):\n${wrong}")
endif()
message(STATUS "${checked} includes follow the layer order")
