# The leak suppressions every program of a sanitized build carries (sanitizer/
# LeakSuppressions.cpp): the build's programs, tools and test programs alike.
#   vx_link_leak_suppressions() — call once every target is known.

add_library(vx_leak_suppressions OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizer/LeakSuppressions.cpp)

# The executables made in dir and the folders below it.
function(vx_executables_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  set(found "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${target})
    endif()
  endforeach()
  foreach(child IN LISTS children)
    vx_executables_below(${child} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(vx_link_leak_suppressions)
  vx_executables_below(${CMAKE_SOURCE_DIR} programs)
  foreach(program IN LISTS programs)
    target_link_libraries(${program} PRIVATE vx_leak_suppressions)
  endforeach()
endfunction()
