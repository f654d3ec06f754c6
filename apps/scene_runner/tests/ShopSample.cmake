# The shop sample on an empty data folder: coins paid, a skin and an upgrade bought with them, and
# experience added, all kept in the folder's preferences after the run.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env HC_CONTENT_DIR=${CONTENT}
                        ${PROGRAM} scenes/samples/Shop.json --frames 30 --tap 270,1440@5 --tap 810,1440@10
                        --tap 270,480@15 --tap 810,480@20 --prefs ${WORK} --print-prefs --strict
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "scene_runner failed (${status}): ${out}${err}")
endif()
foreach(line "pref ExperienceLevel_Experience = 30" "pref PPKey_Currency = 50" "pref SkinPurchasedIndices = 1"
             "pref SkinSelectedIndex = 1" "pref Upgrade_Speed = 1" "0 errors or exceptions logged")
  string(FIND "${out}${err}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing \"${line}\" in:\n${out}${err}")
  endif()
endforeach()
