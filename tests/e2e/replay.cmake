# A recorded hunt plays again to the same end state (tests/e2e/replay/same_end.cmake): recorded
# here and replayed here, and with the browser build's command line, recorded there and replayed
# here and there.
add_test(NAME e2e_replay_same_end
         COMMAND ${CMAKE_COMMAND} -DRECORDER=$<TARGET_FILE:wildpath> -DPLAYERS=$<TARGET_FILE:wildpath>
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/e2e_replay_same_end -P ${CMAKE_CURRENT_LIST_DIR}/replay/same_end.cmake)
set_tests_properties(e2e_replay_same_end PROPERTIES LABELS e2e TIMEOUT 300)
# A damaged file is one clear error naming the byte.
add_test(NAME e2e_replay_bad_file COMMAND $<TARGET_FILE:wildpath> replay ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/replay/cut_short.wprp)
set_tests_properties(e2e_replay_bad_file PROPERTIES LABELS e2e TIMEOUT 60 WILL_FAIL TRUE)
# A hunt recorded by the game before the device came into the file (version 3) still plays to its
# end state, on a desktop's screen.
add_test(NAME e2e_replay_version_3
         COMMAND $<TARGET_FILE:wildpath> replay ${CMAKE_CURRENT_LIST_DIR}/replay/level_one_version_3.wprp)
set_tests_properties(
  e2e_replay_version_3
  PROPERTIES LABELS e2e TIMEOUT 120
             PASS_REGULAR_EXPRESSION
             "\"level\":1,\"outcome\":\"completed\",\"reason\":\"\",\"kills\":5,\"targets\":5,\"seconds_left\":64.7")
