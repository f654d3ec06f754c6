# An unknown game: exit status 2, and the usage naming the games on stderr.
execute_process(COMMAND ${CMAKE_COMMAND} -E env HC_CONTENT_DIR=${CONTENT} ${PROGRAM} --game nosuchgame --prefs ${WORK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT err MATCHES "no game named 'nosuchgame'" OR NOT err MATCHES "games: painting, evolution")
  message(FATAL_ERROR "status ${status}\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "stdout is for results only, got: ${out}")
endif()
