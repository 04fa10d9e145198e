# --dump-ui on the command line: the home screen at 4 s, in the desktop's language; offline the bar held
# at 89 percent with the no-network panel at 5 s.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/ui_dump_nodes.cmake)

# Runs with the desktop language `lang` (LANG alone, as a fresh desktop session sets it).
function(run_dump name lang)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LC_ALL --unset=LC_MESSAGES LANG=${lang}
                          ${EXE} --headless --prefs-dir ${WORK}/prefs_${name} --dump-ui ${WORK}/${name}.json ${ARGN}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: exit ${rc}: ${err}")
  endif()
  file(READ ${WORK}/${name}.json json)
  set(dump "${json}" PARENT_SCOPE)
endfunction()

run_dump(home en_GB.UTF-8 --seconds 4)
find_node("${dump}" "Canvas/PanelHome/BtnStart" start)
if(start STREQUAL "")
  message(FATAL_ERROR "no start button in the dump")
endif()
string(JSON active GET "${start}" active)
string(JSON interactable GET "${start}" interactable)
if(NOT active OR NOT interactable)
  message(FATAL_ERROR "at 4 s the start button should show and take presses: ${start}")
endif()
string(JSON time GET "${dump}" time)
if(NOT time EQUAL 4)
  message(FATAL_ERROR "the dump was taken at ${time} s")
endif()

run_dump(offline C --offline --seconds 5)
find_node("${dump}" "LoadingCanvas/PanelLoading/BarFill" bar)
string(JSON fill GET "${bar}" fill)
if(NOT fill EQUAL 0.89)
  message(FATAL_ERROR "offline the bar should hold at 0.89, not ${fill}")
endif()
find_node("${dump}" "NetworkCanvas/PanelNetwork" panel)
string(JSON shown GET "${panel}" active)
if(NOT shown)
  message(FATAL_ERROR "offline the no-network panel should show")
endif()

# A French desktop: the home screen in French, and the choice saved.
run_dump(french fr_FR.UTF-8 --seconds 4)
string(JSON language GET "${dump}" language)
find_node("${dump}" "Canvas/PanelHome/BtnStart/Text" label)
string(JSON word GET "${label}" text)
if(NOT language STREQUAL "FR" OR NOT word STREQUAL "Jouer")
  message(FATAL_ERROR "a French desktop should start in French, not ${language} with '${word}'")
endif()
file(READ ${WORK}/prefs_french/prefs.json prefs)
string(JSON saved GET "${prefs}" strings SETTING_LANG)
if(NOT saved STREQUAL "FR")
  message(FATAL_ERROR "SETTING_LANG should be FR, not '${saved}'")
endif()

# Simplified Chinese as the desktop reports it maps to the default language.
run_dump(chinese zh_CN.UTF-8 --seconds 4)
string(JSON language GET "${dump}" language)
if(NOT language STREQUAL "EN")
  message(FATAL_ERROR "zh_CN should start in English, not ${language}")
endif()
