# Runs a battle of SEED with every copy check on, to its end or to 6,000 frames, and reads the summary that the program
# prints last. PLAYERS is random or bots (on the test arena), or shipped: the shipped bots on the shipped data of
# CONTENT, which must end the battle with a winner.
set(players --test-arena --random)
if(PLAYERS STREQUAL bots)
    set(players --test-arena)
elseif(PLAYERS STREQUAL shipped)
    set(players --content ${CONTENT})
endif()
execute_process(
    COMMAND ${SIM} --players 12 --team-size 3 --seed ${SEED} --frames 6000 --sync-test 8 ${players}
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "zq-sim failed with ${result}:\n${errors}\n${output}")
endif()

# Neither the load of the data nor the battle may log an error.
string(FIND "${output}${errors}" "[EROR]" logged)
if(NOT logged EQUAL -1)
    message(FATAL_ERROR "zq-sim logged an error:\n${errors}\n${output}")
endif()

string(STRIP "${output}" output)
string(REGEX MATCH "[^\n]*$" summary "${output}")
foreach(key frames winner hits kills player_kills hash mismatches us_per_frame)
    string(JSON value ERROR_VARIABLE missing GET "${summary}" ${key})
    if(missing)
        message(FATAL_ERROR "The summary has no ${key}: ${summary}")
    endif()
    set(${key} ${value})
endforeach()

if(frames LESS 1 OR NOT mismatches EQUAL 0 OR winner LESS -1 OR winner GREATER 3)
    message(FATAL_ERROR "Unexpected summary: ${summary}")
endif()
if(PLAYERS STREQUAL shipped AND (winner LESS 0 OR kills LESS 1))
    message(FATAL_ERROR "The bots' match ended without a winner: ${summary}")
endif()
math(EXPR ring_kills "${kills} - ${player_kills}")
if(PLAYERS STREQUAL shipped AND NOT player_kills GREATER ring_kills)
    message(FATAL_ERROR "The ring, not the bots, decided the match: ${summary}")
endif()
message(STATUS "${summary}")
