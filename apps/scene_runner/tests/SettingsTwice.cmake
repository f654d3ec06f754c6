# The settings sample on a new, empty data folder: the language button and the sound toggle are
# tapped, the choices are saved, and the next launch comes up in the chosen language.
include(${CMAKE_CURRENT_LIST_DIR}/RunScene.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
hc_run_scene(out scenes/samples/Settings.json --frames 20 --tap 270,480@5 --tap 810,480@10 --prefs ${WORK}
             --print-prefs)
hc_expect_lines("${out}" "the first launch" "SaveLoadManager - no value for key \"language\""
                "pref PPKey_IsUnmuted = 0" "pref language = fr")
hc_run_scene(out scenes/samples/Settings.json --frames 20 --prefs ${WORK} --strict)
hc_expect_lines("${out}" "the relaunch" "Localization: Loaded language id \"fr\"" "0 errors or exceptions logged")
