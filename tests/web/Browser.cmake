# The browser build played in headless Chromium on a phone's page with touch (label browser):
# tests/web/phone_test.js, driven by puppeteer-core from scripts/browser-test-deps.sh. Only the
# browser build registers it (web/WebTests.cmake); scripts/test.sh runs it after that build's
# other tests, on its own, at a device pixel ratio of 2, which draws less than a phone's 3 and
# keeps it near a minute on two cores (the layout at 3 is the desktop tests' to check). Its
# screenshots go to build/test-artifacts/web.
find_program(KESTREL_CHROMIUM NAMES chromium chromium-browser)
set(KESTREL_BROWSER_MODULES "${CMAKE_SOURCE_DIR}/.cache/browser-test/node_modules"
    CACHE PATH "Where scripts/browser-test-deps.sh installed puppeteer-core")
set(KESTREL_BROWSER_ARTIFACTS "${CMAKE_SOURCE_DIR}/build/test-artifacts/web"
    CACHE PATH "Where the phone test keeps its screenshots")
if(KESTREL_CHROMIUM)
  add_test(NAME web/browser/phone
    COMMAND ${KESTREL_NODE} ${CMAKE_SOURCE_DIR}/tests/web/phone_test.js --site ${CMAKE_BINARY_DIR}
            --out ${KESTREL_BROWSER_ARTIFACTS} --chromium ${KESTREL_CHROMIUM} --modules ${KESTREL_BROWSER_MODULES}
            --timeout 170 --dpr 2)
  set_tests_properties(web/browser/phone PROPERTIES LABELS browser TIMEOUT 200 RUN_SERIAL TRUE)
else()
  message(STATUS "chromium not found: the browser build's phone test (tests/web) is not registered")
endif()
