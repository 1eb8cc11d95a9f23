# The packed models' budgets, read from `wildpath models` (tests/e2e/models/budgets.cmake).
if(NOT EMSCRIPTEN)
  add_test(NAME e2e_models COMMAND ${CMAKE_COMMAND} -DWILDPATH=$<TARGET_FILE:wildpath> -P
                                   ${CMAKE_CURRENT_LIST_DIR}/models/budgets.cmake)
  set_tests_properties(e2e_models PROPERTIES LABELS e2e TIMEOUT 120)
endif()
