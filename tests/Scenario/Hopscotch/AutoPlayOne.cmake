# One autoplayed glass bridge: runs the game headless at SEED and SKILL and keeps what it
# printed in OUT, for AutoPlayRates.cmake to count.
file(REMOVE_RECURSE ${DATA})
get_filename_component(outDir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${outDir})
execute_process(
  COMMAND ${FEATHER} --headless --seed ${SEED} --autoplay ${SKILL} --data-dir ${DATA} --script ${SCRIPT}
  OUTPUT_FILE ${OUT}
  ERROR_FILE ${OUT}.log
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "seed ${SEED} at skill ${SKILL} ended with ${rc}; see ${OUT}.log")
endif()
