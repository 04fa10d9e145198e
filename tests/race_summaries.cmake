# The race summaries of one level, seeds 1 to 10, match the kept ones byte for byte: a change that is not
# meant to change play proves it here. scripts/update-summaries.sh rewrites them when a change is meant to.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failed)
foreach(seed RANGE 1 10)
  set(out ${WORK}/${LEVEL}-${seed}.json)
  execute_process(COMMAND ${EXE} --headless --autoplay --level ${LEVEL} --seed ${seed}
                          --prefs-dir ${WORK}/prefs-${seed} --summary-json ${out}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "level ${LEVEL} seed ${seed} failed (${rc}): ${err}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${out} ${GOLDEN}/${LEVEL}-${seed}.json
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND failed ${seed})
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "level ${LEVEL}: the summaries of seeds ${failed} differ from ${GOLDEN} "
    "(compare with: diff ${GOLDEN}/${LEVEL}-<seed>.json ${WORK}/${LEVEL}-<seed>.json)")
endif()
