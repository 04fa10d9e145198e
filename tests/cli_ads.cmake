# Remote configuration from a file paces the house ads of an autoplay run, and the summary and the
# analytics file report them: a short interval shows interstitials with their "ad_impression" events;
# the timed mode shows one about every TIME_CONFIG_ADS seconds of play and none at the end of the level.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/interval.json "{\"inter_time\": 5}")
file(WRITE ${WORK}/timed.json "{\"IS_SPAM\": true, \"TIME_CONFIG_ADS\": 10}")
foreach(run interval timed)
  execute_process(COMMAND ${EXE} --headless --autoplay --level 2 --remote-config ${WORK}/${run}.json
                          --summary-json ${WORK}/${run}_summary.json --analytics ${WORK}/${run}.jsonl
                          --prefs-dir ${WORK}/prefs_${run} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} failed (${rc}): ${err}")
  endif()
endforeach()

file(READ ${WORK}/interval_summary.json s)
string(JSON shown GET "${s}" ads interstitialShown)
string(JSON banner GET "${s}" ads bannerShown)
if(shown LESS 1 OR NOT banner)
  message(FATAL_ERROR "interval run: ${shown} interstitials, banner ${banner}")
endif()
# The six parameters in their order, "currency" last with "USD" (JSON members read back unordered
# here, so the text itself is matched).
string(REGEX MATCH "\"ad_impression\",[^}]*\"ad_platform\": \"AppLovin\",[^}]*\"ad_source\"[^}]*\"ad_unit_name\"[^}]*\"ad_format\": \"INTER\"[^}]*\"value\"[^}]*\"currency\": \"USD\"" impression "${s}")
if(NOT impression)
  message(FATAL_ERROR "no interstitial ad_impression with its six parameters in order in the summary")
endif()
file(STRINGS ${WORK}/interval.jsonl lines REGEX "\"name\":\"ad_impression\".*\"ad_platform\".*\"ad_source\".*\"ad_unit_name\".*\"value\":\"INTER\".*\"value\".*\"currency\",\"type\":\"string\",\"value\":\"USD\"")
list(LENGTH lines impressions)
if(impressions LESS 1)
  message(FATAL_ERROR "the analytics file holds no interstitial impression")
endif()

# The timed mode: interstitials spread through the race, the last of them before the win.
file(READ ${WORK}/timed_summary.json t)
string(JSON shown GET "${t}" ads interstitialShown)
string(JSON seconds GET "${t}" raceSeconds)
if(shown LESS 2 OR shown GREATER 6)
  message(FATAL_ERROR "timed run: ${shown} interstitials in ${seconds} s")
endif()
string(JSON count LENGTH "${t}" events)
math(EXPR lastIndex "${count} - 1")
string(JSON lastName GET "${t}" events ${lastIndex} name)
if(NOT lastName STREQUAL "win_level_003")
  message(FATAL_ERROR "something came after the win in the timed run: ${lastName}")
endif()
