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
#
# A stand-in may have an order of its own (ordered_stand_ins below, with its table FOLDER_layers):
# its layers from the top, each the rooms on it (a room: see rooms.cmake). A file there includes
# only its own header and the rooms of lower layers, so no include runs back up and none closes a
# cycle; a file the table does not name is an error too, so each new file is given its place.
cmake_minimum_required(VERSION 3.25)
get_filename_component(SOURCE "${SOURCE}" ABSOLUTE)  # a relative one from where it is run
include(${CMAKE_CURRENT_LIST_DIR}/rooms.cmake)

set(interface_headers shell/navdata.h shell/navlib.h shell/keypad_layout.h platform/panel_api.h
    platform/sim_ids.h platform/host_timer.h)

# The stand-ins with an order inside: each has its table below, its layers from the top.
set(ordered_stand_ins panelsim zelk)

# panelsim/, from the top: docs/architecture.md, "panelsim: the panel system stand-in".
set(panelsim_layers
  "main"
  "realtime script"
  "terminal web_server"
  "web_view web_keys"
  "picture screen_text keyboard track_file"
  "panel track_picture"
  "track"
  "flown_aircraft nav_library event_names"
  "aircraft flightgear_link event_log messages nav_fields web_http"
  "host/panel_host sim_files realtime_clock regular_file web_access cp1252 message_loop quiet_thread canvas"
  "host/module_files")

# zelk/, from the top: docs/architecture.md, "zelk: the navigation library stand-in".
set(zelk_layers
  "module routes host unit texts guidance_update guidance_leg guidance_alerts guidance_vertical
   guidance_heading guidance_hold guidance_wind"
  "route_import"
  "route_build"
  "procedure_insert search"
  "lists route_list"
  "route_string route_fms route_pln_ini route_pln_xml route_export database_variation"
  "database plan"
  "database_apt database_xplane database_xplane_airways"
  "database_csv database_xplane_folder"
  "database_tables"
  "database_index airway_index variation xplane_rows xplane_cifp xplane_airways"
  "database_records csv xplane_dat"
  "text route_name zelk_host"
  "geo arena"
  "zelk guidance route_draft route_files database_file xplane_layout ident_hash")

# The layer of each room of the ordered stand-ins: inner_<folder>/<room>, 1 the top.
foreach(folder ${ordered_stand_ins})
  set(index 0)
  foreach(layer IN LISTS ${folder}_layers)
    math(EXPR index "${index} + 1")
    separate_arguments(layerRooms UNIX_COMMAND "${layer}")
    foreach(room ${layerRooms})
      set(inner_${folder}/${room} ${index})
    endforeach()
  endforeach()
endforeach()

# The ordered stand-in of a path ("" for none), its room and the room's layer there (0 when the
# table does not name it).
function(inner_layer_of path folderOut roomOut layerOut)
  set(${folderOut} "" PARENT_SCOPE)
  foreach(folder ${ordered_stand_ins})
    if(path MATCHES "^${folder}/")
      room_of(${folder} ${path} room)
      set(layer 0)
      if(DEFINED inner_${folder}/${room})
        set(layer ${inner_${folder}/${room}})
      endif()
      set(${folderOut} ${folder} PARENT_SCOPE)
      set(${roomOut} ${room} PARENT_SCOPE)
      set(${layerOut} ${layer} PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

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
  inner_layer_of(${file} fromFolder fromRoom fromInner)
  if(fromFolder AND fromInner EQUAL 0)
    string(APPEND wrong "  ${file}: not in the layer table of ${fromFolder}/ (${fromFolder}_layers)\n")
  endif()
  quoted_includes(${SOURCE} ${file} targets)
  foreach(target ${targets})
    math(EXPR checked "${checked} + 1")
    layer_of(${target} to)
    if(to EQUAL -1)
      continue()  # generated or outside the checked tree
    endif()
    set(reason "")
    inner_layer_of(${target} toFolder toRoom toInner)
    if(fromFolder AND toFolder STREQUAL fromFolder)
      if(fromInner GREATER 0 AND toInner GREATER 0 AND NOT toRoom STREQUAL fromRoom AND
         NOT toInner GREATER fromInner)
        set(reason "an include in ${fromFolder}/ that is not of a lower layer (${fromFolder}_layers)")
      endif()
    elseif(from EQUAL 0)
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
