# Plays the training battle of every seed from FIRST to LAST with the player
# on either seat, records each and plays each recording back as its keeper
# and as the player of either seat: every replay ends at its battle's time
# with its field trace. Battles lost, won by a camp and won at the time-out
# are all among the seeds of the left-hand seat, where a single battle seats
# its player.

# Runs krov with the arguments; sets `end` to the run's end time and trace
# line and `result` to its result's words.
function(run_krov what)
  execute_process(COMMAND "${KROV}" ${ARGN} --data "${DATA}" --user-data "${WORK}/user" --log-level error
                  OUTPUT_VARIABLE output RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${what}: krov exited with ${code}:\n${output}")
  endif()
  if(NOT output MATCHES "\ntrace [0-9a-f]+ over [0-9]+ steps")
    message(FATAL_ERROR "${what}: no trace:\n${output}")
  endif()
  set(trace "${CMAKE_MATCH_0}")
  if(NOT output MATCHES "\nresult ([^\n]*) at ([0-9.]+)s,")
    message(FATAL_ERROR "${what}: no result:\n${output}")
  endif()
  set(end "${CMAKE_MATCH_2}s${trace}" PARENT_SCOPE)
  set(result "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

set(outcomes "")
foreach(seed RANGE ${FIRST} ${LAST})
  foreach(player_seat left right)
    set(file "${WORK}/seed-${seed}-${player_seat}.dat")
    run_krov("the battle of seed ${seed} from the ${player_seat}" --battle training --seed ${seed}
             --seat ${player_seat} --record "${file}")
    set(battle_end "${end}")
    if(player_seat STREQUAL "left")
      list(APPEND outcomes "${result}")
    endif()
    foreach(seat keeper left right)
      set(watcher "")
      if(NOT seat STREQUAL "keeper")
        set(watcher --seat ${seat})
      endif()
      run_krov("the replay of seed ${seed} from the ${player_seat} as the ${seat}" --replay "${file}" ${watcher})
      if(NOT end STREQUAL battle_end)
        message(FATAL_ERROR "seed ${seed}: the battle from the ${player_seat} ended at ${battle_end}, "
                            "its replay as the ${seat} at ${end}")
      endif()
    endforeach()
  endforeach()
endforeach()
foreach(outcome "player (CastleWin)" "player (Win)" "opponent (Lose)")
  list(FIND outcomes "${outcome}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "no battle of seeds ${FIRST} to ${LAST} ended ${outcome}: ${outcomes}")
  endif()
endforeach()
