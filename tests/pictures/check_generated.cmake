# Runs the picture generator into an empty folder and compares what it wrote, byte for byte,
# with the pictures committed under the source tree. Fails naming every file that differs,
# is missing, or is committed without being generated.
#   cmake -DPICGEN=<picgen> -DSOURCE=<source tree> -DWORK=<scratch folder> -P check_generated.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PICGEN} ${WORK} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "picgen failed: ${result}")
endif()

set(folders lensdeck/pictures sizeladder/pictures)
set(problems "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE generated RELATIVE ${WORK} ${WORK}/${folder}/*)
  file(GLOB_RECURSE committed RELATIVE ${SOURCE} ${SOURCE}/${folder}/*)
  foreach(name IN LISTS generated)
    if(NOT EXISTS ${SOURCE}/${name})
      string(APPEND problems "  ${name}: generated but not committed\n")
    else()
      execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name} ${SOURCE}/${name}
                      RESULT_VARIABLE differs)
      if(NOT differs EQUAL 0)
        string(APPEND problems "  ${name}: the committed file differs from the generator's\n")
      endif()
    endif()
  endforeach()
  foreach(name IN LISTS committed)
    if(NOT EXISTS ${WORK}/${name})
      string(APPEND problems "  ${name}: committed but not generated\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "The pictures do not match the generator (build the `pictures` target to "
                      "redraw them, then commit):\n${problems}")
endif()
message(STATUS "Every committed picture is what the generator draws.")
