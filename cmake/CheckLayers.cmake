# The layering test: every project include in engine/, game/ and app/ points at a folder of
# the file's own target or of a target it builds on, and the engine never includes game/ or
# app/. The table of targets, their folders and their links is the one the build uses
# (written by lh_write_layers); the build refuses such includes too, and this names them all
# at once, headers that no source includes as well.
#   cmake -DLAYERS=<build>/layers.cmake -DSOURCE_DIR=<repository> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
include(${LAYERS})

# Every target's own targets and those below them.
foreach(t ${LH_TARGETS})
  set(below ${LH_DEPS_${t}})
  set(todo ${below})
  while(todo)
    list(POP_FRONT todo d)
    foreach(dd ${LH_DEPS_${d}})
      if(NOT dd IN_LIST below)
        list(APPEND below ${dd})
        list(APPEND todo ${dd})
      endif()
    endforeach()
  endwhile()
  set(BELOW_${t} ${below})
endforeach()

# The target owning a path: the one with the longest folder that holds it.
function(owner_of path out)
  set(best "")
  set(best_length 0)
  foreach(t ${LH_TARGETS})
    foreach(f ${LH_FOLDERS_${t}})
      string(LENGTH "${f}" n)
      string(FIND "${path}" "${f}/" at)
      if(at EQUAL 0 AND n GREATER best_length)
        set(best ${t})
        set(best_length ${n})
      endif()
    endforeach()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(faults)
set(checked 0)
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/engine/*.h ${SOURCE_DIR}/engine/*.cpp
  ${SOURCE_DIR}/game/*.h ${SOURCE_DIR}/game/*.cpp
  ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp)
foreach(file ${files})
  owner_of(${file} own)
  if(NOT own)
    list(APPEND faults "${file}: its folder belongs to no library")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(engine|game|app)/")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
    math(EXPR checked "${checked} + 1")
    if(file MATCHES "^engine/" AND included MATCHES "^(game|app)/")
      list(APPEND faults "${file} includes ${included}: the engine knows nothing of game/ or app/")
      continue()
    endif()
    owner_of(${included} theirs)
    if(NOT theirs)
      list(APPEND faults "${file} includes ${included}, whose folder belongs to no library")
    elseif(NOT theirs STREQUAL own AND NOT theirs IN_LIST BELOW_${own})
      list(APPEND faults "${file} (${own}) includes ${included} (${theirs}), which ${own} does not build on")
    endif()
  endforeach()
endforeach()

list(LENGTH files nfiles)
if(faults)
  list(LENGTH faults n)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${n} include(s) against the layers:\n  ${text}")
endif()
message(STATUS "layers hold: ${nfiles} files, ${checked} project includes, every one downwards")
