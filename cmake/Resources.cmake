# kavrin_embed_resources(target module id file [id file ...])
#
# Win32: an .rc script that puts each bitmap into the module's resource section.
# Elsewhere: a generated source that exports the bytes as the module's `ModuleResources`
# table, the stand-in for that resource section (see platform/panel_api.h).
function(kavrin_embed_resources target module)
  set(pairs ${ARGN})
  if(WIN32)
    set(rc "${CMAKE_CURRENT_BINARY_DIR}/${module}_resources.rc")
    set(text "")
    while(pairs)
      list(POP_FRONT pairs id file)
      string(APPEND text "${id} BITMAP \"${file}\"\n")
    endwhile()
    file(WRITE ${rc} "${text}")
    add_library(${target} OBJECT ${rc})
    return()
  endif()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${module}_resources.cpp")
  set(inputs "")
  set(args "")
  while(pairs)
    list(POP_FRONT pairs id file)
    list(APPEND inputs ${file})
    list(APPEND args ${id} ${file})
  endwhile()
  list(JOIN args "|" joined)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} "-DPAIRS=${joined}" -P ${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake
    DEPENDS ${inputs} ${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake
    COMMENT "Embedding the ${module} bitmaps" VERBATIM)
  add_library(${target} OBJECT ${out})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()
