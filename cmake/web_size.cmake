# The browser build's size: a phone downloads every byte of the game before its first frame.
# Code that runs once or seldom (building the scenes and their meshes, synthesising the sounds,
# the driver and the command line, the store, the menus and the game's scripts, baking the font) is
# compiled for size; the code each frame leans on (the engine, the animals, the render list and
# the UI's layout, the renderer and the herd's pass) keeps -O2.
#
# emcc's -Os and -Oz also stop clang inlining anything not declared inline (INLINING_LIMIT), and a
# later -O2 does not undo that. GLM's operators are templates that must inline: without it the
# herd's pass runs three times slower and a level loads half as fast again. So the small code is
# -Oz with inlining left on (smaller than emcc's -Os, and as fast to load a level as -O2).
set(small_flags -Oz -sINLINING_LIMIT=0)
set(small_libraries wp_content wp_app wp_tools wp_webstore wp_font wp_kit wp_state wp_controls wp_ads wp_audio wp_mission
                    wp_frontend)
set(fast_sources ${PROJECT_SOURCE_DIR}/src/app/tools/herd_step.cpp)
set(small_sources_of_fast_libraries
    wp_presentation ${PROJECT_SOURCE_DIR}/src/presentation/model_pack.cpp
    wp_presentation ${PROJECT_SOURCE_DIR}/src/presentation/made_models.cpp
    wp_presentation ${PROJECT_SOURCE_DIR}/src/presentation/terrain_mesh.cpp
    wp_presentation ${PROJECT_SOURCE_DIR}/src/presentation/ui_check.cpp
    wp_openal ${PROJECT_SOURCE_DIR}/src/backends/openal/clip_synth.cpp)

foreach(lib IN LISTS small_libraries)
  get_target_property(sources ${lib} SOURCES)
  list(REMOVE_ITEM sources ${fast_sources})
  set_property(SOURCE ${sources} TARGET_DIRECTORY ${lib} APPEND PROPERTY COMPILE_OPTIONS ${small_flags})
endforeach()
while(small_sources_of_fast_libraries)
  list(POP_FRONT small_sources_of_fast_libraries lib source)
  set_property(SOURCE ${source} TARGET_DIRECTORY ${lib} APPEND PROPERTY COMPILE_OPTIONS ${small_flags})
endwhile()

# Binaryen folds functions that differ only in constants (the registry's many small field
# accessors among them) into one.
foreach(program wildpath wildpath_page)
  target_link_options(${program} PRIVATE -sBINARYEN_EXTRA_PASSES=--merge-similar-functions)
endforeach()
