# The browser build's command line (built by the web preset, run under node) plays exactly as this
# build: the driver sessions and whole careers give the same bytes. Set WILDPATH_WEB_BUILD to the
# web preset's build folder to run them (scripts/test does).
set(WILDPATH_WEB_BUILD "" CACHE PATH "the web preset's build folder, whose command line is compared with this build's")
if(WILDPATH_WEB_BUILD)
  find_program(WILDPATH_NODE NAMES nodejs node REQUIRED)
  set(web_cli ${WILDPATH_NODE} --no-experimental-fetch ${WILDPATH_WEB_BUILD}/src/app/wildpath.js)
  string(REPLACE ";" "|" web_cli_arg "${web_cli}")
  add_test(NAME e2e_web_same_run
           COMMAND ${CMAKE_COMMAND} -DNATIVE=$<TARGET_FILE:wildpath> -DWEB=${web_cli_arg}
                   -DCASES=${CMAKE_CURRENT_LIST_DIR}/driver -DWORK=${CMAKE_CURRENT_BINARY_DIR}/e2e_web_same_run
                   -P ${CMAKE_CURRENT_LIST_DIR}/web/same_run.cmake)
  set_tests_properties(e2e_web_same_run PROPERTIES LABELS e2e TIMEOUT 600
                       ENVIRONMENT WILDPATH_ASSETS=${PROJECT_SOURCE_DIR}/assets)
endif()
