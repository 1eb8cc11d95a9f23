# The game built by clang (the clang preset; scripts/test builds it) plays exactly as this build:
# the driver sessions and whole careers give the same bytes.
set(WILDPATH_CLANG_BUILD "" CACHE PATH "the clang preset's build folder, whose game is compared with this build's")
if(WILDPATH_CLANG_BUILD)
  add_test(NAME e2e_clang_same_run
           COMMAND ${CMAKE_COMMAND} -DNATIVE=$<TARGET_FILE:wildpath> -DOTHER=${WILDPATH_CLANG_BUILD}/src/app/wildpath
                   "-DOTHER_NAME=the clang build" -DCASES=${CMAKE_CURRENT_LIST_DIR}/driver
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/e2e_clang_same_run -P ${CMAKE_CURRENT_LIST_DIR}/compare/same_run.cmake)
  set_tests_properties(e2e_clang_same_run PROPERTIES LABELS e2e TIMEOUT 600
                       ENVIRONMENT WILDPATH_ASSETS=${PROJECT_SOURCE_DIR}/assets)
endif()
