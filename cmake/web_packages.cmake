# Debian's header-only packages for the browser build. find_package does not see them from the
# emscripten sysroot, and adding /usr/include whole would pull glibc's headers over the sysroot's,
# so a folder of links to just these packages stands in for them, with the usual import targets.
set(wildpath_web_headers ${CMAKE_BINARY_DIR}/third_party_headers)
file(MAKE_DIRECTORY ${wildpath_web_headers})
foreach(dir glm nlohmann CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: install the Debian packages of scripts/deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${wildpath_web_headers}/${dir} SYMBOLIC)
endforeach()

function(wildpath_header_target name)
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} SYSTEM INTERFACE ${wildpath_web_headers} ${ARGN})
endfunction()
wildpath_header_target(glm::glm)
wildpath_header_target(nlohmann_json::nlohmann_json)
wildpath_header_target(CLI11::CLI11)
