# Runs skimflare-inspect with ARGS in WORKDIR and fails unless its standard output equals the
# file EXPECTED and its exit code equals EXIT.
execute_process(
  COMMAND ${TOOL} ${ARGS}
  WORKING_DIRECTORY ${WORKDIR}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE code)
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "output differs from ${EXPECTED}\n--- got ---\n${output}--- expected ---\n${expected}--- stderr ---\n${errors}")
endif()
if(NOT code STREQUAL EXIT)
  message(FATAL_ERROR "exit code ${code}, expected ${EXIT}\n${errors}")
endif()
message(STATUS "output and exit code ${code} as expected")
