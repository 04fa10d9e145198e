# An unknown option must fail with exit code 2 and name the option.
execute_process(COMMAND ${EXE} --no-such-option RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "expected exit code 2, got ${rc}")
endif()
if(NOT err MATCHES "--no-such-option")
  message(FATAL_ERROR "error message does not name the option: ${err}")
endif()
