# The levels are winnable and the bot is a decent shot: from a fresh install it wins all ten.
add_test(NAME e2e_autoplay_all COMMAND $<TARGET_FILE:wildpath> autoplay --all)
set_tests_properties(e2e_autoplay_all PROPERTIES LABELS e2e TIMEOUT 600
                     FAIL_REGULAR_EXPRESSION "\"outcome\":\"failed\""
                     PASS_REGULAR_EXPRESSION "\"level\":10,\"outcome\":\"completed\"")
# A locked level is an error that says so.
add_test(NAME e2e_autoplay_locked COMMAND $<TARGET_FILE:wildpath> autoplay --level 4)
set_tests_properties(e2e_autoplay_locked PROPERTIES LABELS e2e TIMEOUT 60 WILL_FAIL TRUE)
# A damaged store: autoplay and the window say where the saved progress went (tests/e2e/store).
add_test(NAME e2e_store_notice COMMAND ${CMAKE_CURRENT_LIST_DIR}/store/notice.sh $<TARGET_FILE:wildpath>
                                       ${CMAKE_CURRENT_BINARY_DIR}/e2e_store_notice)
set_tests_properties(e2e_store_notice PROPERTIES LABELS e2e TIMEOUT 300 ENVIRONMENT WILDPATH_ASSETS=${PROJECT_SOURCE_DIR}/assets)
