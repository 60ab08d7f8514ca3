cmake_minimum_required(VERSION 3.20)

# Training battles with the sample decks in which a unit kind with its own
# rules is played: the same battle on data whose row of that kind loses what
# starts its rules (its special's tuning values, so that the special never
# starts, or for a kind without any its creation type, so that it plays as a
# plain unit) ends with another field trace. The trace takes in every
# object's state, place and hit points of every step, so rules that had never
# played would leave it as it was.
#
#   cmake -DKROV=krov -DDATA=data -DDECKS=tests/peers/battle/decks -DWORK=dir -P KindSpecialsPlay.cmake

# unit row, card, deck, seed, then the row's cells FIRST to LAST (counted from
# 0; 24 is the creation type, 25 to 33 the tuning values) and what they become
set(cases
  "19,203,units-1,1,25,33,-1"   # swaps places
  "27,211,units-1,2,25,33,-1"   # counted splash blow
  "31,215,units-2,1,25,33,-1"   # dash after walking
  "34,218,units-2,1,25,33,-1"   # timed grab
  "35,219,units-2,1,25,33,-1"   # wind-up, dash and strike
  "38,222,units-2,4,25,33,-1"   # counted blow on at most three
  "43,227,units-2,1,25,33,-1"   # counted sweep
  "52,236,units-3,8,25,32,-1"   # wind-up, dash and slam; its goblins' delay kept, so they still come
  "60,244,units-3,1,25,33,-1"   # counted blow on all around
  "24,208,units-1,1,24,24,1")   # one hit, then gone: it reads no tuning values, so a plain unit (creation type 1) stands in

file(REMOVE_RECURSE "${WORK}")
file(READ "${DATA}/tabledata/110_Unit.txt" units)
string(REPLACE "\n" ";" unit_rows "${units}")

function(play data deck seed out)
  execute_process(COMMAND "${KROV}" --battle training --seed ${seed} --deck "${DECKS}/${deck}.txt" --data "${data}"
                          --user-data "${WORK}/user-data"
                  OUTPUT_VARIABLE lines RESULT_VARIABLE code ERROR_QUIET)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "krov --battle training --seed ${seed} --deck ${deck} --data ${data} exited with ${code}")
  endif()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

foreach(case IN LISTS cases)
  string(REPLACE "," ";" case "${case}")
  list(GET case 0 row)
  list(GET case 1 card)
  list(GET case 2 deck)
  list(GET case 3 seed)
  list(GET case 4 first)
  list(GET case 5 last)
  list(GET case 6 value)
  # The data as shipped but for the one row's cells first to last.
  set(blank "${WORK}/row${row}")
  file(MAKE_DIRECTORY "${blank}/tabledata")
  file(GLOB entries RELATIVE "${DATA}" "${DATA}/*" "${DATA}/tabledata/*")
  foreach(entry IN LISTS entries)
    if(NOT entry STREQUAL "tabledata" AND NOT entry STREQUAL "tabledata/110_Unit.txt")
      file(CREATE_LINK "${DATA}/${entry}" "${blank}/${entry}" SYMBOLIC)
    endif()
  endforeach()
  set(text "")
  foreach(line IN LISTS unit_rows)
    if(line MATCHES "^${row}\t")
      string(REPLACE "\t" ";" cells "${line}")
      foreach(index RANGE ${first} ${last})
        list(REMOVE_AT cells ${index})
        list(INSERT cells ${index} "${value}")
      endforeach()
      string(REPLACE ";" "\t" line "${cells}")
    endif()
    string(APPEND text "${line}\n")
  endforeach()
  string(REGEX REPLACE "\n$" "" text "${text}")
  file(WRITE "${blank}/tabledata/110_Unit.txt" "${text}")

  play("${DATA}" ${deck} ${seed} shipped)
  play("${blank}" ${deck} ${seed} without)
  if(NOT shipped MATCHES "\nsummon [0-9.]+s player card ${card} ")
    message(FATAL_ERROR "${deck} seed ${seed} never played card ${card}:\n${shipped}")
  endif()
  string(REGEX MATCH "trace [0-9a-f]+ over [0-9]+ steps" shipped_trace "${shipped}")
  string(REGEX MATCH "trace [0-9a-f]+ over [0-9]+ steps" without_trace "${without}")
  if(NOT shipped_trace OR shipped_trace STREQUAL without_trace)
    message(FATAL_ERROR "card ${card} (unit row ${row}) played in ${deck} seed ${seed} as if it had no rules "
                        "of its own: ${shipped_trace}")
  endif()
  message(STATUS "card ${card} of unit row ${row}, ${deck} seed ${seed}: ${shipped_trace}, "
                 "without cells ${first}-${last} ${without_trace}")
endforeach()
