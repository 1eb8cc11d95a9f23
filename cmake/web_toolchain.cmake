# The browser build: Debian's emscripten (WebAssembly, WebGL 2, its own OpenAL) on top of its
# CMake platform file. Used by the `web` preset; scripts/web runs it.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Tools and tests of this build run under node. Node 20's fetch would let emscripten's loader try
# the network for the .wasm; with it off the loader reads the file.
find_program(WILDPATH_NODE NAMES nodejs node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${WILDPATH_NODE};--no-experimental-fetch" CACHE STRING
    "runs the build's node programs" FORCE)

# emcc's optimising link runs node tools that need acorn, which Debian keeps in its nodejs folder.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
