# The WebAssembly build with Debian's emscripten (3.1.6, clang 14, libc++ 13). Included by the root
# CMakeLists.txt when the toolchain is emscripten's; SNOWBRIDGE_WEB_DEPS is where scripts/web-setup.sh
# installed SDL2 and FreeType.
set(SNOWBRIDGE_WEB_DEPS "" CACHE PATH "SDL2 and FreeType built for the web")
if(NOT EXISTS "${SNOWBRIDGE_WEB_DEPS}/lib/libSDL2.a" OR NOT EXISTS "${SNOWBRIDGE_WEB_DEPS}/lib/libfreetype.a")
  message(FATAL_ERROR "SNOWBRIDGE_WEB_DEPS must hold SDL2 and FreeType built for the web (scripts/web-setup.sh)")
endif()

# Exceptions as wasm exceptions (a quarter faster than emulated ones); timed sequences hand control on
# with tail calls. At -O2 clang 14 also turns ordinary calls that pass small structs by value into tail
# calls after freeing the caller's frame (wrong ray distances in the physics tests): no sibling calls.
# Every target, ours and GoogleTest, takes the same flags, so exceptions cross between them.
set(SNOWBRIDGE_WEB_FLAGS "-fwasm-exceptions -mtail-call -fno-optimize-sibling-calls")
# libc++ 13 has the coroutine types only under std::experimental (engine/sequence/Coroutine.h), which
# clang 14 accepts with a warning.
set(CMAKE_CXX_FLAGS "${CMAKE_CXX_FLAGS} ${SNOWBRIDGE_WEB_FLAGS} -Wno-deprecated-experimental-coroutine")
set(CMAKE_C_FLAGS "${CMAKE_C_FLAGS} ${SNOWBRIDGE_WEB_FLAGS}")
set(CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS} ${SNOWBRIDGE_WEB_FLAGS} -sALLOW_MEMORY_GROWTH=1")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Debian's emscripten runs acorn from Debian's node modules when it links at -O2.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# Header-only libraries from Debian, seen through a folder of their own: /usr/include itself holds the
# host's C library, which must not shadow emscripten's.
set(web_include "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${web_include}")
foreach(dir nlohmann glm stb)
  if(NOT EXISTS "${web_include}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${web_include}/${dir}" SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${web_include}")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE "${web_include}")

add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION "${SNOWBRIDGE_WEB_DEPS}/lib/libSDL2.a"
  INTERFACE_INCLUDE_DIRECTORIES "${SNOWBRIDGE_WEB_DEPS}/include/SDL2")
add_library(Freetype::Freetype STATIC IMPORTED)
set_target_properties(Freetype::Freetype PROPERTIES IMPORTED_LOCATION "${SNOWBRIDGE_WEB_DEPS}/lib/libfreetype.a"
  INTERFACE_INCLUDE_DIRECTORIES "${SNOWBRIDGE_WEB_DEPS}/include/freetype2")

# Programs that run under node read and write the machine's own files (the assets, test folders).
# Asking for the network interfaces pulls in emscripten's sockets, whose JS wants htons and ntohs. The
# environment (LANG, HOME, XDG_*) reaches the program as it reaches a native one.
set(node_env "${CMAKE_BINARY_DIR}/node-env.js")
file(WRITE ${node_env} "Module.preRun = Module.preRun || [];\n"
  "Module.preRun.push(() => { Object.assign(ENV, process.env); });\n")
set(SNOWBRIDGE_NODE_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node
  -sEXPORTED_FUNCTIONS=_main,_htons,_ntohs "SHELL:--pre-js ${node_env}")
