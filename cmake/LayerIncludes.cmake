# Which folders of src/ each folder may include from. The layers run one way,
# app -> screens -> game -> engine -> platform, and inside the engine its subsystems run one
# way too: gui above particles above render above input above audio; text and audio stand
# side by side on core. A folder always includes itself.
set(PLOTSTEAD_LAYER_INCLUDES
  "app:screens,game,engine/*,platform"
  "screens:game,engine/*,platform"
  "game:engine/*,platform"
  "engine/gui:engine/*,platform"
  "engine/particles:engine/render,engine/input,engine/text,engine/audio,engine/core,platform"
  "engine/render:engine/input,engine/text,engine/audio,engine/core,platform"
  "engine/input:engine/audio,engine/core,platform"
  "engine/audio:engine/core,platform"
  "engine/text:engine/core,platform"
  "engine/core:platform"
  "platform:")

# The folder an include such as "engine/render/EngineRenderer.h" names: the top folder, or
# for the engine its subsystem.
function(plotstead_include_folder path out)
  if(path MATCHES "^engine/([a-z]+)/")
    set(${out} "engine/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^([a-z]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Stops the configure step when a file includes from a folder above its own.
function(plotstead_check_layer_includes src_dir)
  set(errors "")
  foreach(rule ${PLOTSTEAD_LAYER_INCLUDES})
    string(REPLACE ":" ";" parts "${rule}")
    list(GET parts 0 folder)
    set(allowed "")
    list(LENGTH parts count)
    if(count GREATER 1)
      list(GET parts 1 allowed)
      string(REPLACE "," ";" allowed "${allowed}")
    endif()
    list(APPEND allowed "${folder}")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${src_dir}/${folder}/*.h" "${src_dir}/${folder}/*.cpp")
    foreach(file ${files})
      file(STRINGS "${file}" lines REGEX "^#include \"[a-z]+/")
      foreach(line ${lines})
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
        plotstead_include_folder("${included}" target)
        if(target STREQUAL "" OR target STREQUAL folder)
          continue()
        endif()
        set(ok FALSE)
        foreach(a ${allowed})
          if(a STREQUAL target OR (a STREQUAL "engine/*" AND target MATCHES "^engine/"))
            set(ok TRUE)
          endif()
        endforeach()
        if(NOT ok)
          file(RELATIVE_PATH shown "${src_dir}" "${file}")
          string(REPLACE ";" ", " shown_allowed "${allowed}")
          string(APPEND errors "\n  ${shown} includes \"${included}\" (${folder} may include: ${shown_allowed})")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(errors)
    message(FATAL_ERROR "A folder includes one above it:${errors}")
  endif()
endfunction()
