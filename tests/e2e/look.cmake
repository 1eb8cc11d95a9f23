# The look turns the same for the same swipe whatever the frame rate and the screen's density, and
# the scope by its field of view: tests/e2e/look/turns.sh prints the angles.
add_test(NAME e2e_look_turns COMMAND ${CMAKE_CURRENT_LIST_DIR}/look/turns.sh $<TARGET_FILE:wildpath>)
set_tests_properties(e2e_look_turns PROPERTIES LABELS e2e TIMEOUT 120 ENVIRONMENT WILDPATH_ASSETS=${PROJECT_SOURCE_DIR}/assets)
