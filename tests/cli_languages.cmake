# The desktop locale picks the first language and a broken language table stops start-up.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(pair "fr_FR.UTF-8=FR" "zh_CN.UTF-8=EN" "ja_JP.UTF-8=JP")
  string(REPLACE "=" ";" parts ${pair})
  list(GET parts 0 locale)
  list(GET parts 1 code)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LC_ALL --unset=LC_MESSAGES LANG=${locale}
                  ${EXE} --headless --seconds 1 --prefs-dir ${WORK}/${code} --dump-ui ${WORK}/${code}.json
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "LANG=${locale}: exit code ${rc}: ${err}")
  endif()
  file(READ ${WORK}/${code}.json ui)
  if(NOT ui MATCHES "\"language\": *\"${code}\"")
    message(FATAL_ERROR "LANG=${locale} should show ${code}: ${ui}")
  endif()
  # The language taken from the system goes to disk with the first write the run makes (here --level).
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LC_ALL --unset=LC_MESSAGES LANG=${locale}
                  ${EXE} --headless --frames 1 --level 2 --prefs-dir ${WORK}/${code}-saved
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 60)
  file(READ ${WORK}/${code}-saved/prefs.json prefs)
  if(NOT rc EQUAL 0 OR NOT prefs MATCHES "\"SETTING_LANG\": *\"${code}\"")
    message(FATAL_ERROR "LANG=${locale} should save ${code} (exit code ${rc}): ${prefs}")
  endif()
endforeach()

file(COPY ${ASSETS}/ DESTINATION ${WORK}/assets)
file(APPEND ${WORK}/assets/i18n/languages.txt "broken;1;2;3;4;5;6;7;8;9;10;11;12\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env SNOWBRIDGE_ASSETS=${WORK}/assets ${EXE} --headless --seconds 1
                --prefs-dir ${WORK}/broken RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "a broken language table should stop start-up with exit code 1, got ${rc}")
endif()
if(NOT err MATCHES "languages.txt:[0-9]+: key \"broken\" has 13 fields")
  message(FATAL_ERROR "the error does not name the file and line: ${err}")
endif()
