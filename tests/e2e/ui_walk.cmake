# Every screen walked through the real executable and judged by `ui check` at the desktop's four
# sizes and on two phones and a tablet in landscape, as touch screens (`--css-scale`).
add_test(NAME e2e_ui_walk COMMAND ${CMAKE_CURRENT_LIST_DIR}/ui_walk/run.sh $<TARGET_FILE:wildpath>
                                  ${CMAKE_CURRENT_LIST_DIR}/ui_walk/walk.txt ${CMAKE_CURRENT_BINARY_DIR}/e2e_ui_walk)
set_tests_properties(e2e_ui_walk PROPERTIES LABELS e2e TIMEOUT 300 ENVIRONMENT WILDPATH_ASSETS=${PROJECT_SOURCE_DIR}/assets)
# The hunt watched again, which only the window shows: watch.txt played in a real window on a
# virtual display at the same sizes (skipped where there is no Xvfb).
if(WILDPATH_CLIENT)
  add_test(NAME e2e_ui_walk_watch COMMAND ${CMAKE_CURRENT_LIST_DIR}/ui_walk/watch.sh $<TARGET_FILE:wildpath>
                                          ${CMAKE_CURRENT_LIST_DIR}/ui_walk/watch.txt ${CMAKE_CURRENT_BINARY_DIR}/e2e_ui_walk_watch)
  set_tests_properties(e2e_ui_walk_watch PROPERTIES LABELS e2e TIMEOUT 900 SKIP_RETURN_CODE 77
                       ENVIRONMENT "WILDPATH_ASSETS=${PROJECT_SOURCE_DIR}/assets;ALSOFT_DRIVERS=null")
endif()
