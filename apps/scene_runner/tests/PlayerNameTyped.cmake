# The player name sample on a new, empty data folder: untouched, its first run writes "Player"; with
# the lower field tapped and "Ada" typed into it, the stored name follows the keystrokes.
file(REMOVE_RECURSE ${WORK})
foreach(run plain typed)
  file(MAKE_DIRECTORY ${WORK}/${run})
  set(input)
  set(expected "Player")
  if(run STREQUAL "typed")
    set(input --tap 540,1440@5 --type Ada@8)
    set(expected "PlayerAda")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env HC_CONTENT_DIR=${CONTENT}
                          ${PROGRAM} scenes/samples/PlayerName.json --frames 20 ${input} --prefs ${WORK}/${run}
                          --print-prefs --strict
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "scene_runner failed (${status}): ${out}${err}")
  endif()
  if(NOT out MATCHES "\npref PlayerName = ${expected}\n")
    message(FATAL_ERROR "expected the name ${expected} (${run}):\n${out}")
  endif()
  if(NOT out MATCHES "0 errors or exceptions logged")
    message(FATAL_ERROR "problems logged:\n${out}")
  endif()
endforeach()
