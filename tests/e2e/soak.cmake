# A restless player on the real game: every scene, random touches, keys and presses, reloads and
# ads at random moments. It fails on a crash, on a broken rule of the game (progress lost, cash
# spent without a purchase, two full-screen ads at once, a scene with no way on) and, on the
# optimised build, when resident memory grows after the warm-up. 100,000 frames take seconds.
if(WILDPATH_SANITIZE)
  # Under the sanitizers a shorter run: any report ends it, and leaks show at exit. ASan's
  # quarantine holds freed memory back, so resident memory is only reported here.
  add_test(NAME soak_sanitized COMMAND $<TARGET_FILE:wildpath> soak --frames 30000 --seed 3)
  set_tests_properties(soak_sanitized PROPERTIES LABELS unit TIMEOUT 300)
else()
  add_test(NAME e2e_soak COMMAND $<TARGET_FILE:wildpath> soak --frames 100000 --seed 1 --warmup 20000
                                 --max-growth-kb 8192)
  set_tests_properties(e2e_soak PROPERTIES LABELS e2e TIMEOUT 300)
endif()
