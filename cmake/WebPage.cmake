# The page: build/web/site/ holds index.html, snowbridge.js, snowbridge.wasm and snowbridge.data (the
# data files and the two fonts, preloaded into the page's file system).
set(SNOWBRIDGE_SITE_DIR "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page is built")
set(web_fonts "${CMAKE_BINARY_DIR}/fonts")
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(
  OUTPUT ${web_fonts}/DejaVuSans.ttf ${web_fonts}/WenQuanYiMicroHei.ttf
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/web/make_fonts.py ${web_fonts} ${CMAKE_SOURCE_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/make_fonts.py ${asset_files}
  COMMENT "Cutting the CJK font down to the game's characters and the common ones")
add_custom_target(snowbridge_fonts DEPENDS ${web_fonts}/DejaVuSans.ttf ${web_fonts}/WenQuanYiMicroHei.ttf)

add_executable(snowbridge_page src/main_web.cpp)
target_link_libraries(snowbridge_page PRIVATE sb_app)
add_dependencies(snowbridge_page snowbridge_fonts)
set_target_properties(snowbridge_page PROPERTIES OUTPUT_NAME snowbridge RUNTIME_OUTPUT_DIRECTORY ${SNOWBRIDGE_SITE_DIR}
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/page.js;${CMAKE_SOURCE_DIR}/web/link-flags.rsp;${web_fonts}/WenQuanYiMicroHei.ttf;${asset_files}")
target_link_options(snowbridge_page PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lidbfs.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${web_fonts}/WenQuanYiMicroHei.ttf@/fonts/WenQuanYiMicroHei.ttf"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page.js"
  "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  # SDL's sound needs two functions of emscripten's library, else "dynCall is not defined"; their names
  # start with '$', which a shell would eat, so they come from a response file.
  "SHELL:@${CMAKE_SOURCE_DIR}/web/link-flags.rsp")
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${SNOWBRIDGE_SITE_DIR}/index.html COPYONLY)
