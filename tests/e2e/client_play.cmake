# The desktop client in a real window: tests/e2e/client/flow.txt played on a virtual display
# (Xvfb), its screenshots judged by client_shot_check and the range's animals measured by
# client_shot_size. Skipped where there is no Xvfb.
if(WILDPATH_CLIENT)
  add_executable(client_shot_check ${CMAKE_CURRENT_LIST_DIR}/client/shot_check.cpp)
  target_include_directories(client_shot_check PRIVATE /usr/include/stb)
  add_executable(client_shot_size ${CMAKE_CURRENT_LIST_DIR}/client/shot_size.cpp)
  target_include_directories(client_shot_size PRIVATE /usr/include/stb)
  add_test(NAME e2e_client_play
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/client/run.sh $<TARGET_FILE:wildpath> $<TARGET_FILE:client_shot_check>
                   $<TARGET_FILE:client_shot_size>                   ${CMAKE_CURRENT_LIST_DIR}/client/flow.txt ${CMAKE_CURRENT_BINARY_DIR}/e2e_client_play)
  # The flow counts frames (run SECONDS is a number of frames), so a slow machine only takes
  # longer: a clean clone on two loaded cores took 274 s, and the cap leaves room beyond that.
  set_tests_properties(e2e_client_play PROPERTIES LABELS e2e TIMEOUT 900 SKIP_RETURN_CODE 77
                       ENVIRONMENT WILDPATH_ASSETS=${PROJECT_SOURCE_DIR}/assets)
endif()
