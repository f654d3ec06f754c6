# Without a display the program says so in one line on stderr and plays headless: the level lines and
# the summary on stdout.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                        HC_CONTENT_DIR=${CONTENT} ${PROGRAM} --levels 1 --prefs ${WORK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exited with ${status}\n${out}\n${err}")
endif()
if(NOT err MATCHES "(^|\n)no display \\([^)\n]+\\): playing headless with the autopilot\n")
  message(FATAL_ERROR "no no-display line on stderr:\n${err}")
endif()
if(NOT out MATCHES "^level 1 (won|lost)\nplayed 1 levels: [01] won, [01] lost\n$")
  message(FATAL_ERROR "stdout holds more or less than the level lines and the summary:\n${out}")
endif()
