# Tests of the desktop client's own logic (input mapping, the model library,
# the clip synthesiser, the sound's mixes on OpenAL's silent device). They need no display; built with the client only, so they carry the label
# "client" rather than "unit" (the unit build has no client).
if(WILDPATH_CLIENT)
  file(GLOB client_test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/client/*.cpp)
  add_executable(client_tests ${client_test_sources})
  # The touch controls build the areas the window's keys and clicks must land in; the focus walks
  # the game's real panels.
  # The phone's senses (app) are the client's too.
  target_link_libraries(client_tests PRIVATE wp_app wp_client wp_content GTest::gtest GTest::gtest_main)
  gtest_discover_tests(client_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 LABELS client ENVIRONMENT ALSOFT_DRIVERS=null)
endif()
