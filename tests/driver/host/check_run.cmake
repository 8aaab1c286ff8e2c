# Runs COMMAND (a list) and checks its exit code and that its output holds the text OUTPUT.
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 10)
string(FIND "${out}${err}" "${OUTPUT}" found)
if(NOT code STREQUAL "${EXIT_CODE}" OR found EQUAL -1)
  message(FATAL_ERROR "${COMMAND}: exit code ${code} (expected ${EXIT_CODE}), output:\n${out}${err}")
endif()
