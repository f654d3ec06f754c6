# The shop sample on an empty data folder: coins paid, a skin and an upgrade bought with them, and
# experience added, all kept in the folder's preferences after the run.
include(${CMAKE_CURRENT_LIST_DIR}/RunScene.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
hc_run_scene(out scenes/samples/Shop.json --frames 30 --tap 270,1440@5 --tap 810,1440@10
             --tap 270,480@15 --tap 810,480@20 --prefs ${WORK} --print-prefs --strict)
hc_expect_lines("${out}" "the shop" "pref ExperienceLevel_Experience = 30" "pref PPKey_Currency = 50"
                "pref SkinPurchasedIndices = 1" "pref SkinSelectedIndex = 1" "pref Upgrade_Speed = 1"
                "0 errors or exceptions logged")
