# Runs CHECK on ROOT and fails unless its whole standard output equals the file EXPECTED.
execute_process(COMMAND ${CHECK} ${ROOT} OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE result)
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "output differs\n--- expected\n${expected}--- actual\n${actual}--- errors\n${errors}")
endif()
# Violations were found, so the check must fail with 1, never report success or a broken run.
if(NOT result EQUAL 1)
  message(FATAL_ERROR "exit code ${result}, expected 1\n${errors}")
endif()
