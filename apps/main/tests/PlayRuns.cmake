# Plays three levels twice on fresh data folders: both print three won levels and the same lines.
foreach(run a b)
  file(REMOVE_RECURSE ${WORK}/${run})
  file(MAKE_DIRECTORY ${WORK}/${run})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env HC_CONTENT_DIR=${CONTENT}
                          ${PROGRAM} --headless --levels 3 --seed 1 --prefs ${WORK}/${run}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out_${run} ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${status}\n${out_${run}}\n${err}")
  endif()
endforeach()
if(NOT out_a MATCHES "played 3 levels: 3 won, 0 lost\n$")
  message(FATAL_ERROR "expected three won levels, got:\n${out_a}")
endif()
if(NOT out_a STREQUAL out_b)
  message(FATAL_ERROR "two runs differ:\n${out_a}\n---\n${out_b}")
endif()
