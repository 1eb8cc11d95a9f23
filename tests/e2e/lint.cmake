# Checks of the source tree itself: formatting (tests/lint).
if(NOT EMSCRIPTEN)
  add_test(NAME lint_format COMMAND ${PROJECT_SOURCE_DIR}/tests/lint/format.sh)
  set_tests_properties(lint_format PROPERTIES LABELS lint TIMEOUT 300)
endif()
