# The driver protocol spoken to the real executable: scripts piped into `wildpath drive`, the
# answers checked line by line, the store carried across runs through --data-dir.
add_test(NAME e2e_driver_protocol
         COMMAND ${CMAKE_COMMAND} -DWILDPATH=$<TARGET_FILE:wildpath> -DCASES=${CMAKE_CURRENT_LIST_DIR}/driver
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/e2e_driver -P ${CMAKE_CURRENT_LIST_DIR}/driver/check.cmake)
# The binary reads the level data from the source tree's assets, wherever ctest runs it.
set_tests_properties(e2e_driver_protocol PROPERTIES LABELS e2e TIMEOUT 120
                     ENVIRONMENT WILDPATH_ASSETS=${PROJECT_SOURCE_DIR}/assets)
