# Runs the coin sample twice on one new, empty data folder: the first run earns 8 coins and its
# quit sequence saves them, the second loads them and ends at 16.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(expected 8 16)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env HC_CONTENT_DIR=${CONTENT}
                          ${PROGRAM} scenes/samples/CoinRun.json --seconds 4 --prefs ${WORK} --print-prefs --strict
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "scene_runner failed (${status}): ${out}${err}")
  endif()
  if(NOT out MATCHES "\npref PPKey_Currency = ${expected}\n")
    message(FATAL_ERROR "expected the balance ${expected}:\n${out}")
  endif()
  if(NOT out MATCHES "0 errors or exceptions logged")
    message(FATAL_ERROR "problems logged:\n${out}")
  endif()
endforeach()
