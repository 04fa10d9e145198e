# The developer tools on the command line: without --dev no developer control shows on the home screen,
# with --dev the level strip and the test panel's button do; a scripted reset from the settings panel
# leaves the saved level and the gold at 0.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/ui_dump_nodes.cmake)

function(run_dump name)
  execute_process(COMMAND ${EXE} --headless --prefs-dir ${WORK}/prefs_${name} --dump-ui ${WORK}/${name}.json ${ARGN}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: exit ${rc}: ${err}")
  endif()
  file(READ ${WORK}/${name}.json json)
  set(dump "${json}" PARENT_SCOPE)
endfunction()

set(controls PreLv NextLv ResetLv BtnCheat)

run_dump(player --seconds 4)
string(JSON count LENGTH "${dump}" nodes)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON p GET "${dump}" nodes ${i} path)
  if(p MATCHES "^Canvas/PanelHome/DevStrip")
    string(JSON active GET "${dump}" nodes ${i} active)
    if(active)
      message(FATAL_ERROR "without --dev the developer control ${p} shows")
    endif()
  endif()
endforeach()

run_dump(developer --dev --seconds 4)
foreach(c ${controls})
  find_node("${dump}" "Canvas/PanelHome/DevStrip/${c}" node)
  string(JSON active GET "${node}" active)
  string(JSON interactable GET "${node}" interactable)
  if(NOT active OR NOT interactable)
    message(FATAL_ERROR "with --dev ${c} should show and take presses: ${node}")
  endif()
endforeach()

# Level 5 with gold and a second skin, then settings, reset, confirm.
file(MAKE_DIRECTORY ${WORK}/prefs_reset)
file(WRITE ${WORK}/prefs_reset/prefs.json [=[
{"version": 1, "ints": {"FirstLoading": 1, "Level": 4}, "floats": {},
 "strings": {"PlayerData": "{\"coinCollected\":7300,\"skinUsed\":2,\"skinCollected\":[0,2]}", "SETTING_LANG": "EN"}}
]=])
file(WRITE ${WORK}/reset.txt "at 3s tap BtnSetting\nat 3.5s tap BtnReset\nat 4s tap BtnConfirm\n")
run_dump(reset --script ${WORK}/reset.txt --seconds 5.5)
find_node("${dump}" "Canvas/PanelHome/Gold/TxtGold" gold)
string(JSON text GET "${gold}" text)
if(NOT text STREQUAL "0")
  message(FATAL_ERROR "after the reset the home screen shows ${text} gold")
endif()
file(READ ${WORK}/prefs_reset/prefs.json prefs)
string(JSON level GET "${prefs}" ints Level)
string(JSON record GET "${prefs}" strings PlayerData)
if(NOT level EQUAL 0 OR NOT record MATCHES "\"coinCollected\":0")
  message(FATAL_ERROR "after the reset: Level ${level}, record ${record}")
endif()
