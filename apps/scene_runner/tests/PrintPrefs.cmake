# A data folder whose prefs.json holds keys out of order and of every type: the runner loads it
# and prints one line per key, sorted by key, after the run.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/prefs.json [=[
{"version": 1, "values": {
  "b": {"t": "string", "v": "two words"},
  "B": {"t": "int", "v": -3},
  "a": {"t": "float", "v": "0.5"}
}}
]=])
execute_process(COMMAND ${CMAKE_COMMAND} -E env HC_CONTENT_DIR=${CONTENT}
                        ${PROGRAM} scenes/samples/FloatingTexts.json --frames 1 --prefs ${WORK} --print-prefs --strict
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "scene_runner failed (${status}): ${out}${err}")
endif()
if(NOT out MATCHES "\npref B = -3\npref a = 0.5\npref b = two words\nscene_runner: ran 1 frames")
  message(FATAL_ERROR "keys not listed in order:\n${out}")
endif()
# Without the option nothing is listed.
execute_process(COMMAND ${CMAKE_COMMAND} -E env HC_CONTENT_DIR=${CONTENT}
                        ${PROGRAM} scenes/samples/FloatingTexts.json --frames 1 --prefs ${WORK}
                OUTPUT_VARIABLE out)
if(out MATCHES "pref ")
  message(FATAL_ERROR "listed without --print-prefs:\n${out}")
endif()
