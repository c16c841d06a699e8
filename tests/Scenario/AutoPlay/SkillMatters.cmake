# Plays one mini-game with the autoplayer at two skills over seeds 1..SEEDS and checks that
# skill decides the outcome: at HIGH_SKILL it wins at least HIGH_MIN games, at LOW_SKILL at
# most LOW_MAX. Run with cmake -P and -D FEATHER, MODE, SEEDS, HIGH_SKILL, LOW_SKILL,
# HIGH_MIN, LOW_MAX, WORK, and AD_SETTINGS (a folder copied into each data folder).
file(MAKE_DIRECTORY ${WORK})
set(script ${WORK}/play-${MODE}.txt)
# Home first, as a player would reach a game; the result is read back with expect, whose
# failure (exit code 3) marks a game that was not won.
file(WRITE ${script}
  "waituntil /results/scene HOME 30\n"
  "ad close\n"
  "play ${MODE}\n"
  "waituntil /game/mode ${MODE} 10\n"
  "waituntil /game/over true 300\n"
  "expect /game/result win\n"
  "quit\n")
foreach(skill IN ITEMS ${HIGH_SKILL} ${LOW_SKILL})
  set(wins 0)
  foreach(seed RANGE 1 ${SEEDS})
    set(data ${WORK}/data-${skill}-${seed})
    file(REMOVE_RECURSE ${data})
    if(AD_SETTINGS)
      file(COPY ${AD_SETTINGS}/ DESTINATION ${data})
    endif()
    execute_process(
      COMMAND ${FEATHER} --headless --quiet --seed ${seed} --autoplay ${skill} --data-dir ${data} --script ${script}
      RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE errors)
    if(code EQUAL 0)
      math(EXPR wins "${wins} + 1")
    elseif(NOT code EQUAL 3)
      message(FATAL_ERROR "${MODE} seed ${seed} at skill ${skill}: feather exited with ${code}\n${errors}")
    elseif(errors MATCHES "waituntil")
      message(FATAL_ERROR "${MODE} seed ${seed} at skill ${skill}: the game never ended\n${errors}")
    endif()
  endforeach()
  message(STATUS "${MODE}: skill ${skill} won ${wins} of ${SEEDS}")
  set(wins_${skill} ${wins})
endforeach()
if(wins_${HIGH_SKILL} LESS HIGH_MIN)
  message(FATAL_ERROR "${MODE}: skill ${HIGH_SKILL} won only ${wins_${HIGH_SKILL}} of ${SEEDS} (at least ${HIGH_MIN} wanted)")
endif()
if(wins_${LOW_SKILL} GREATER LOW_MAX)
  message(FATAL_ERROR "${MODE}: skill ${LOW_SKILL} won ${wins_${LOW_SKILL}} of ${SEEDS} (at most ${LOW_MAX} wanted)")
endif()
