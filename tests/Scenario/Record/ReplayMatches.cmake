# Records a run of random input and replays the recording: the final dump, the analytics
# lines and the attribution lines must be the same. Run with cmake -P and -D FEATHER,
# SCRIPT, SEED, WORK and AD_SETTINGS (a folder copied into both data folders).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(AD_SETTINGS)
  file(COPY ${AD_SETTINGS}/ DESTINATION ${WORK}/played)
  file(COPY ${AD_SETTINGS}/ DESTINATION ${WORK}/replayed)
endif()
file(READ ${SCRIPT} input)
string(REPLACE "DUMP_FILE" "${WORK}/played.json" input "${input}")
file(WRITE ${WORK}/input.txt "${input}")
execute_process(
  COMMAND ${FEATHER} --headless --quiet --seed ${SEED} --data-dir ${WORK}/played --script ${WORK}/input.txt
          --record ${WORK}/recording.txt
  RESULT_VARIABLE code ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the played run failed (${code}):\n${errors}")
endif()
# The recording ends with the run's quit; the replay dumps just before it.
file(READ ${WORK}/recording.txt recording)
string(REGEX REPLACE "quit\n$" "dump ${WORK}/replayed.json\nquit\n" recording "${recording}")
file(WRITE ${WORK}/replay.txt "${recording}")
execute_process(
  COMMAND ${FEATHER} --headless --quiet --seed ${SEED} --data-dir ${WORK}/replayed --script ${WORK}/replay.txt
  RESULT_VARIABLE code ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the replay failed (${code}):\n${errors}")
endif()
foreach(pair "played.json;replayed.json" "played/analytics.jsonl;replayed/analytics.jsonl"
             "played/attribution.jsonl;replayed/attribution.jsonl")
  list(GET pair 0 a)
  list(GET pair 1 b)
  if(NOT EXISTS ${WORK}/${a})
    message(FATAL_ERROR "${a} was not written")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${a} ${WORK}/${b} RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "the replay differs from the played run: ${a} and ${b}")
  endif()
endforeach()
file(STRINGS ${WORK}/recording.txt lines)
list(LENGTH lines count)
message(STATUS "replayed ${count} recorded lines exactly")
