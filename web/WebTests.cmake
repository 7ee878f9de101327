# The browser build's tests (label web): every headless scenario under tests/scenarios played
# by the browser build's program under node, with the exit codes the desktop's give, and the
# size of the page's first load.
find_program(KESTREL_NODE node REQUIRED)
# Node 20 runs this emscripten's output only without its experimental fetch.
set(KESTREL_WEB_RUN "${KESTREL_NODE}$<SEMICOLON>--no-experimental-fetch$<SEMICOLON>$<TARGET_FILE:kestrel>")

# Scenarios the browser build cannot play, each with its reason (none so far).
set(KESTREL_WEB_SKIPPED)

include(${CMAKE_SOURCE_DIR}/tests/Scenarios.cmake)
kestrel_add_scenarios(PREFIX web/scenario BIN ${KESTREL_WEB_RUN} TIMEOUT 900 LABELS web SKIP ${KESTREL_WEB_SKIPPED})

# The first load: the page, the program, its module and the fonts, gzipped, at most 2 MB.
add_test(NAME web/first-load-size
  COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} -DLIMIT=2097152
          "-DFILES=index.html$<SEMICOLON>manifest.webmanifest$<SEMICOLON>kestrel.js$<SEMICOLON>kestrel.wasm$<SEMICOLON>fonts/DejaVuSans.ttf$<SEMICOLON>fonts/DejaVuSans-Bold.ttf"
          -P ${CMAKE_SOURCE_DIR}/web/check_size.cmake)
set_tests_properties(web/first-load-size PROPERTIES LABELS web)

# The bridging headers of web/compat give the standard's answers.
add_executable(web_compat_test ${CMAKE_SOURCE_DIR}/web/compat_test.cpp)
target_compile_options(web_compat_test PRIVATE ${KESTREL_WARNINGS})
set_target_properties(web_compat_test PROPERTIES SUFFIX ".js")
target_link_options(web_compat_test PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1)
add_test(NAME web/compat COMMAND ${KESTREL_NODE} --no-experimental-fetch $<TARGET_FILE:web_compat_test>)
set_tests_properties(web/compat PROPERTIES LABELS web)

# The page played in headless Chromium on a phone, with touch (label browser).
include(${CMAKE_SOURCE_DIR}/tests/web/Browser.cmake)
