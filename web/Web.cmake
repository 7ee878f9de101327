# The browser build (WebAssembly + WebGL 2), configured by the "web" preset with emscripten's
# toolchain file: the same sources as the desktop, with the libraries the web needs in place of
# the system's. Bullet and SQLite come from scripts/web-deps.sh (built once into the cache
# folder); GLFW, WebGL 2 and OpenAL come with emscripten.
set(KESTREL_WEB_PREFIX "${CMAKE_SOURCE_DIR}/.cache/web/prefix" CACHE PATH "Where scripts/web-deps.sh installed the libraries")
if(NOT EXISTS "${KESTREL_WEB_PREFIX}/lib/libsqlite3.a" OR NOT EXISTS "${KESTREL_WEB_PREFIX}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "The browser build's libraries are missing under ${KESTREL_WEB_PREFIX}: run scripts/web-deps.sh")
endif()

# C++ exceptions on, link-time optimisation throughout, and the small headers that bridge the
# browser's C++ library (web/compat: <coroutine>, floating-point <charconv>, OpenAL's
# extension names) ahead of the system's.
add_compile_options(-fexceptions -flto)
# This compiler finds the coroutine machinery in std::experimental, where the bridge keeps it,
# and says so on every routine; the bridge is the answer to that.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -flto)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
# The header-only libraries are the system's own (glm; stb is added by the engine's target),
# reached through a folder that holds only them, never the rest of the system's headers.
set(KESTREL_WEB_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${KESTREL_WEB_HOST_INCLUDE})
if(NOT EXISTS ${KESTREL_WEB_HOST_INCLUDE}/glm)
  file(CREATE_LINK /usr/include/glm ${KESTREL_WEB_HOST_INCLUDE}/glm SYMBOLIC)
endif()
include_directories(SYSTEM ${KESTREL_WEB_HOST_INCLUDE})

# emscripten's optimiser of the program's JavaScript runs on node with Debian's acorn modules:
# every link is told where Debian keeps node's modules, whoever starts the build.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=$ENV{NODE_PATH}:/usr/share/nodejs")

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${KESTREL_WEB_PREFIX}/lib/libsqlite3.a
                      INTERFACE_INCLUDE_DIRECTORIES ${KESTREL_WEB_PREFIX}/include)
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
set_target_properties(PkgConfig::BULLET PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${KESTREL_WEB_PREFIX}/include/bullet
  INTERFACE_LINK_LIBRARIES "${KESTREL_WEB_PREFIX}/lib/libBulletDynamics.a;${KESTREL_WEB_PREFIX}/lib/libBulletCollision.a;${KESTREL_WEB_PREFIX}/lib/libLinearMath.a")
add_library(Threads::Threads INTERFACE IMPORTED)  # no threads: the ad services deliver on the main thread
add_library(glfw INTERFACE IMPORTED)
set_target_properties(glfw PROPERTIES INTERFACE_LINK_OPTIONS "-sUSE_GLFW=3")
add_library(OpenGL::GL INTERFACE IMPORTED)
set_target_properties(OpenGL::GL PROPERTIES INTERFACE_LINK_OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2;-sFULL_ES3")
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_LIBRARIES "openal")

# The page's fonts: the interface's two faces cut down to the characters the game can show,
# so the first load stays small (web/subset-fonts.sh).
set(KESTREL_WEB_FONTS ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf ${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf)
add_custom_command(OUTPUT ${KESTREL_WEB_FONTS}
  COMMAND ${CMAKE_SOURCE_DIR}/web/subset-fonts.sh ${CMAKE_BINARY_DIR}/fonts
  DEPENDS ${CMAKE_SOURCE_DIR}/web/subset-fonts.sh
  COMMENT "Cutting the page's fonts down")
add_custom_target(web_fonts ALL DEPENDS ${KESTREL_WEB_FONTS})

# The page's own files beside the program.
set(KESTREL_WEB_PAGE_FILES index.html manifest.webmanifest)
foreach(f ${KESTREL_WEB_PAGE_FILES})
  configure_file(${CMAKE_SOURCE_DIR}/web/${f} ${CMAKE_BINARY_DIR}/${f} COPYONLY)
endforeach()

# The link of the program: one module for the page and for node (the headless scenarios).
function(kestrel_web_link target)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web,node -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=5MB
    -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -lnodefs.js
    -sEXPORTED_RUNTIME_METHODS=callMain,FS
    --pre-js ${CMAKE_SOURCE_DIR}/web/kestrel-pre.js)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/kestrel-pre.js)
endfunction()
