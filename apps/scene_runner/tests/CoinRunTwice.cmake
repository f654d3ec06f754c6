# Runs the coin sample twice on one new, empty data folder: the first run earns 8 coins and its
# quit sequence saves them, the second loads them and ends at 16.
include(${CMAKE_CURRENT_LIST_DIR}/RunScene.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(expected 8 16)
  hc_run_scene(out scenes/samples/CoinRun.json --seconds 4 --prefs ${WORK} --print-prefs --strict)
  hc_expect_lines("${out}" "the balance ${expected}" "\npref PPKey_Currency = ${expected}\n"
                  "0 errors or exceptions logged")
endforeach()
