# Checks of the source tree itself: formatting, the includes (their direction, and no library
# configured by one file alone) (tests/lint), and the models (tests/art).
if(NOT EMSCRIPTEN)
  add_test(NAME lint_format COMMAND ${PROJECT_SOURCE_DIR}/tests/lint/format.sh)
  set_tests_properties(lint_format PROPERTIES LABELS lint TIMEOUT 300)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME lint_includes COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/lint/includes.py)
  set_tests_properties(lint_includes PROPERTIES LABELS lint TIMEOUT 60)
  # The committed models keep the models' contract (tools/art/README.md), and the check catches
  # what breaks it.
  add_test(NAME art_models COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/art/lib/check_glb.py
                                   ${PROJECT_SOURCE_DIR}/assets/models)
  add_test(NAME art_check COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/art/check_glb_test.py)
  set_tests_properties(art_models art_check PROPERTIES LABELS lint TIMEOUT 60)
endif()
