# Checks of the source tree itself: formatting, and the includes (their direction, and no library
# configured by one file alone) (tests/lint).
if(NOT EMSCRIPTEN)
  add_test(NAME lint_format COMMAND ${PROJECT_SOURCE_DIR}/tests/lint/format.sh)
  set_tests_properties(lint_format PROPERTIES LABELS lint TIMEOUT 300)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME lint_includes COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/lint/includes.py)
  set_tests_properties(lint_includes PROPERTIES LABELS lint TIMEOUT 60)
endif()
