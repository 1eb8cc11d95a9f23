# The desktop install and its .deb (tests/e2e/install/check.sh); needs dpkg-deb,
# desktop-file-validate and appstreamcli (scripts/deps.sh).
if(WILDPATH_CLIENT AND NOT EMSCRIPTEN)
  add_test(NAME e2e_install
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/install/check.sh ${PROJECT_BINARY_DIR}
                   ${CMAKE_CURRENT_LIST_DIR}/install/files.txt ${CMAKE_CURRENT_BINARY_DIR}/e2e_install)
  set_tests_properties(e2e_install PROPERTIES LABELS e2e TIMEOUT 300)
endif()
