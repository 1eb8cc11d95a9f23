# The browser build, tested from this build's ctest once the web preset has built it (scripts/test
# builds both): its command line under node plays exactly as this build (the driver sessions and
# whole careers give the same bytes), and the page plays in headless Chromium as a phone.
set(WILDPATH_WEB_BUILD "" CACHE PATH "the web preset's build folder, whose command line is compared with this build's")
set(WILDPATH_WEB_PAGE "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "the folder the web preset lays the page out in")
if(WILDPATH_WEB_BUILD)
  find_program(WILDPATH_NODE NAMES nodejs node REQUIRED)
  set(web_cli ${WILDPATH_NODE} --no-experimental-fetch ${WILDPATH_WEB_BUILD}/src/app/wildpath.js)
  string(REPLACE ";" "|" web_cli_arg "${web_cli}")
  add_test(NAME e2e_web_same_run
           COMMAND ${CMAKE_COMMAND} -DNATIVE=$<TARGET_FILE:wildpath> -DOTHER=${web_cli_arg}
                   "-DOTHER_NAME=the browser build" -DCASES=${CMAKE_CURRENT_LIST_DIR}/driver
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/e2e_web_same_run -P ${CMAKE_CURRENT_LIST_DIR}/compare/same_run.cmake)
  set_tests_properties(e2e_web_same_run PROPERTIES LABELS e2e TIMEOUT 600
                       ENVIRONMENT WILDPATH_ASSETS=${PROJECT_SOURCE_DIR}/assets)
  # A hunt recorded on either build replays to the same end state on both.
  foreach(recorder native web)
    set(by $<TARGET_FILE:wildpath>)
    if(recorder STREQUAL "web")
      set(by ${web_cli_arg})
    endif()
    add_test(NAME e2e_web_replay_recorded_${recorder}
             COMMAND ${CMAKE_COMMAND} -DRECORDER=${by} -DPLAYERS=$<TARGET_FILE:wildpath>,${web_cli_arg}
                     -DWORK=${CMAKE_CURRENT_BINARY_DIR}/e2e_web_replay_${recorder}
                     -P ${CMAKE_CURRENT_LIST_DIR}/replay/same_end.cmake)
    set_tests_properties(e2e_web_replay_recorded_${recorder} PROPERTIES LABELS e2e TIMEOUT 600
                         ENVIRONMENT WILDPATH_ASSETS=${PROJECT_SOURCE_DIR}/assets)
  endforeach()
  # Skipped (77) where there is no Chromium; one browser at a time, as its timings are judged.
  add_test(NAME e2e_web_page COMMAND ${PROJECT_SOURCE_DIR}/tests/web/run.sh ${WILDPATH_WEB_PAGE}
                                     ${CMAKE_CURRENT_BINARY_DIR}/e2e_web_page)
  # The hunt the page downloads is replayed by this build. The tests count the game's frames, so a
  # slow machine only takes longer: the cap is generous (on two loaded cores these tests took 291
  # to 337 s, and the walk of every screen alone took over 400 s).
  set_tests_properties(e2e_web_page PROPERTIES LABELS e2e TIMEOUT 1800 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE
                       ENVIRONMENT "WILDPATH_REPLAYER=$<TARGET_FILE:wildpath>;WILDPATH_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endif()
