# Without a display the window mode says so and stops, instead of waiting for a press nobody can make.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${EXE} --prefs-dir ${WORK}
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 60)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit code 1, got ${rc}")
endif()
if(NOT err MATCHES "no display")
  message(FATAL_ERROR "the error does not say what is missing: ${err}")
endif()
