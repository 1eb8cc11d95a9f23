# A virtual game controller through the desktop window's SDL path, on a virtual display (Xvfb).
# Skipped where there is no Xvfb.
if(WILDPATH_CLIENT AND NOT EMSCRIPTEN)
  add_executable(client_gamepad_check ${CMAKE_CURRENT_LIST_DIR}/client/gamepad_check.cpp)
  target_link_libraries(client_gamepad_check PRIVATE wp_client)
  add_test(NAME e2e_client_gamepad
           COMMAND sh -c "command -v xvfb-run >/dev/null || exit 77; exec xvfb-run -a -s '-screen 0 640x360x24' \"$0\""
                   $<TARGET_FILE:client_gamepad_check>)
  set_tests_properties(e2e_client_gamepad PROPERTIES LABELS e2e TIMEOUT 60 SKIP_RETURN_CODE 77)
endif()
