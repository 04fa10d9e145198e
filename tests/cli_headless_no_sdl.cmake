# A headless run never opens a window or a speaker, draws nothing and writes no picture, so it must not load
# SDL or the graphics libraries, nor the many libraries behind them.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files ${EXE} --headless --frames 1 --prefs-dir ${WORK}
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the headless run failed (${rc}): ${err}")
endif()
# The loader's report must be there at all, or the check below would pass for nothing.
if(NOT err MATCHES "file=libc\\.so")
  message(FATAL_ERROR "no loader report on stderr: ${err}")
endif()
foreach(lib libSDL2 libepoxy libfreetype libfontconfig libpng)
  if(err MATCHES "${lib}")
    string(REGEX MATCH "[^\n]*${lib}[^\n]*" line "${err}")
    message(FATAL_ERROR "a headless run loaded ${lib}: ${line}")
  endif()
endforeach()
