# The simulator end to end: a short mixed run (about 30 visits, random adverts) must finish
# every visit with an exact coin ledger; and one game's report for fixed seeds must read the
# same whatever the number of processes, with the numbers its rules make certain. Run with
# cmake -P and -D FEATHER, WORK.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${FEATHER} --simulate 10 --skill 0,0.5,1 --jobs 4 --ads random --report ${WORK}/mixed
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the mixed run failed (${code}):\n${out}\n${err}")
endif()
message(STATUS "${out}")
foreach(jobs 1 3)
  execute_process(COMMAND ${FEATHER} --simulate 3 --mode GREEN_LIGHT_RED_LIGHT --skill 0,1 --ads none --jobs ${jobs}
                          --report ${WORK}/jobs${jobs}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the green light run with ${jobs} jobs failed (${code}):\n${out}\n${err}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/jobs1/report.json ${WORK}/jobs3/report.json
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "the report differs between 1 and 3 processes")
endif()
file(READ ${WORK}/jobs1/report.json report)
# Three visits of six green light games per skill, no adverts: a skilled player wins every
# one for 100 coins each, a clumsy one loses every one for 20.
foreach(check "games;36" "modes;GREEN_LIGHT_RED_LIGHT;bySkill;1;winRate;1.0"
              "modes;GREEN_LIGHT_RED_LIGHT;bySkill;1;coinsPerGame;100.0"
              "modes;GREEN_LIGHT_RED_LIGHT;bySkill;0;winRate;0.0"
              "modes;GREEN_LIGHT_RED_LIGHT;bySkill;0;coinsPerGame;20.0" "ledgerExact;true")
  list(POP_BACK check wanted)
  string(JSON found GET "${report}" ${check})
  if(NOT found STREQUAL wanted AND NOT (found STREQUAL "ON" AND wanted STREQUAL "true"))
    message(FATAL_ERROR "report ${check}: ${wanted} wanted, ${found} found")
  endif()
endforeach()
