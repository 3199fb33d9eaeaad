# SPDX-License-Identifier: MIT
# Programs that the tests (or a person) start by path, in a build whose programs the build
# machine runs only through an emulator (a cross build: the toolchain file sets
# CMAKE_CROSSCOMPILING_EMULATOR, and CMake itself puts it in front of the tests and of the tools
# the build runs).
#
#   zenovar_launcher(<target> <path> <variable>)
#
# In such a build, writes at <path> a small shell script that starts <target> under the emulator
# with every argument passed through; the standard streams, the environment and the exit status
# are the program's own, and the program sees the script's path as its argv[0]. <variable> is set
# to <path>. In a native build nothing is written and <variable> is the program itself.

function(zenovar_launcher target path variable)
  if(NOT (CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR))
    set(${variable} "$<TARGET_FILE:${target}>" PARENT_SCOPE)
    return()
  endif()
  set(command "")
  foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
    string(REPLACE "'" "'\\''" word "${word}")
    string(APPEND command "'${word}' ")
  endforeach()
  list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 emulator)
  get_filename_component(emulator "${emulator}" NAME)
  if(emulator MATCHES "^qemu-")
    # qemu-user's own option for the program's argv[0].
    string(APPEND command "-0 \"$0\" ")
  endif()
  file(GENERATE OUTPUT "${path}"
       CONTENT "#!/bin/sh\n# Starts ${target} for ${CMAKE_SYSTEM_PROCESSOR} under an emulator.\nexec ${command}'$<TARGET_FILE:${target}>' \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                        WORLD_EXECUTE)
  set(${variable} "${path}" PARENT_SCOPE)
endfunction()
