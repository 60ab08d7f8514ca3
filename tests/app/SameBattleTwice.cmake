# Plays the same training battle twice and requires the same lines.
foreach(run first second)
  execute_process(COMMAND "${KROV}" --battle training --seed 5 --data "${DATA}" --user-data "${USER_DATA}"
                  OUTPUT_VARIABLE ${run} RESULT_VARIABLE code ERROR_QUIET)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "krov --battle training exited with ${code}")
  endif()
endforeach()
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the same seed played different battles:\n${first}\n---\n${second}")
endif()
if(NOT first MATCHES "summon .*\nresult ")
  message(FATAL_ERROR "no summons and result:\n${first}")
endif()
