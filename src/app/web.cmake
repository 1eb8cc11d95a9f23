# The browser build's two programs, both from the same libraries:
#   wildpath (wildpath.js + .wasm here): the command line under node (drive, autoplay, soak,
#     bench), reading real files, so its runs can be compared with the desktop build's byte for byte;
#   wildpath_page (wildpath.js + .wasm in WILDPATH_WEB_OUT): the game in a web page.
set(WILDPATH_WEB_OUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "folder the web page is laid out in")

# Under node the command line sees the host's environment and files, as the desktop one does.
configure_file(${PROJECT_SOURCE_DIR}/web/node_env.js.in ${CMAKE_CURRENT_BINARY_DIR}/node_env.js @ONLY)
target_link_options(wildpath PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
                    "SHELL:--pre-js ${CMAKE_CURRENT_BINARY_DIR}/node_env.js")

# The page's font: the Latin-1 part of DejaVu Sans (the whole font is 20 times larger).
find_program(WILDPATH_PYFTSUBSET pyftsubset REQUIRED)
set(page_font ${CMAKE_CURRENT_BINARY_DIR}/fonts/DejaVuSans.ttf)
add_custom_command(
  OUTPUT ${page_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/fonts
  COMMAND ${WILDPATH_PYFTSUBSET} /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf --unicodes=U+0020-00FF
          --layout-features= --no-hinting --notdef-outline --output-file=${page_font}
  COMMENT "Font subset for the page")

set(page_pre_js ${PROJECT_SOURCE_DIR}/web/store.js)
set(page_post_js ${PROJECT_SOURCE_DIR}/web/wildpath_api.js)
file(GLOB page_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*.json)
add_executable(wildpath_page ${CMAKE_CURRENT_SOURCE_DIR}/web_main.cpp ${page_font})
set_source_files_properties(${page_font} PROPERTIES HEADER_FILE_ONLY TRUE)
target_link_libraries(wildpath_page PRIVATE wp_app)
set_target_properties(wildpath_page PROPERTIES OUTPUT_NAME wildpath RUNTIME_OUTPUT_DIRECTORY ${WILDPATH_WEB_OUT}
                      LINK_DEPENDS "${page_post_js};${page_assets};${page_font}")
target_link_options(
  wildpath_page PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_main,_wildpath_drive,_wildpath_hold,_wildpath_back
  -sEXPORTED_RUNTIME_METHODS=ccall
  "SHELL:--embed-file ${page_font}@/fonts/DejaVuSans.ttf"
  "SHELL:--post-js ${page_post_js}")
if(EXISTS ${page_pre_js})
  target_link_options(wildpath_page PRIVATE "SHELL:--pre-js ${page_pre_js}")
endif()
foreach(asset IN LISTS page_assets)
  get_filename_component(name ${asset} NAME)
  target_link_options(wildpath_page PRIVATE "SHELL:--embed-file ${asset}@/assets/${name}")
endforeach()
