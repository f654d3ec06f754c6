# Helpers of the scene runner's script tests (run with cmake -P, PROGRAM and CONTENT set).

# hc_run_scene(OUT arg...): runs the scene runner on the content folder with the arguments; fails the
# test when it exits with an error, else sets OUT to its standard output and error.
function(hc_run_scene out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env HC_CONTENT_DIR=${CONTENT} ${PROGRAM} ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "scene_runner ${ARGN} failed (${status}): ${stdout}${stderr}")
  endif()
  set(${out} "${stdout}${stderr}" PARENT_SCOPE)
endfunction()

# hc_expect_lines(TEXT WHAT line...): fails the test unless TEXT holds every line.
function(hc_expect_lines text what)
  foreach(line ${ARGN})
    string(FIND "${text}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${what}: missing \"${line}\" in:\n${text}")
    endif()
  endforeach()
endfunction()
