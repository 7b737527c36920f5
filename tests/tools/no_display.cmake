# A window program answers without a display, in an empty environment (no DISPLAY, no locale, no
# platform chosen): --help and --version with status 0, a bad argument with status 2, and a real start
# with status 1 and a message that names the missing display, not the toolkit's abort.
# -DPROGRAM=path -DNAME=command -DWHERE=text
function(run_bare)
  execute_process(COMMAND env -i ${PROGRAM} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc "${rc}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run_bare(--help)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^Употреба: ${NAME}")
  message(FATAL_ERROR "${NAME} --help without a display: status ${rc}, output:\n${out}\nerrors:\n${err}")
endif()
run_bare(--version)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^${NAME} \\(Izpit\\) ")
  message(FATAL_ERROR "${NAME} --version without a display: status ${rc}, output:\n${out}\nerrors:\n${err}")
endif()
run_bare(--no-such-option)
if(NOT rc EQUAL 2 OR NOT err MATCHES "^${NAME}: .*${NAME} --help")
  message(FATAL_ERROR "${NAME} --no-such-option without a display: status ${rc} (2 expected), errors:\n${err}")
endif()
run_bare()
if(NOT rc EQUAL 1 OR NOT err STREQUAL "Няма графичен екран (DISPLAY не е зададен): ${WHERE}\n")
  message(FATAL_ERROR "${NAME} without a display: status ${rc} (1 expected), errors:\n${err}")
endif()
