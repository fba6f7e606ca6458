# The browser build: the same engine and game compiled to WebAssembly by Emscripten, on SDL2,
# SDL2_ttf, FreeType, simdjson and Bullet built from Debian's sources into FIELDTRIP_WEB_PREFIX
# (scripts/web). The header-only libraries come from the host's Debian packages.
set(FIELDTRIP_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the libraries built for the web")
set(FIELDTRIP_WEB_OUT "${CMAKE_BINARY_DIR}" CACHE PATH "Where the page's script, wasm and data go")
list(APPEND CMAKE_FIND_ROOT_PATH "${FIELDTRIP_WEB_PREFIX}")
find_package(SDL2 CONFIG REQUIRED PATHS "${FIELDTRIP_WEB_PREFIX}/lib/cmake/SDL2" NO_DEFAULT_PATH)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(freetype CONFIG REQUIRED)
find_package(simdjson CONFIG REQUIRED)

# Only these host headers, so nothing of the host's C library leaks into the wasm build.
set(WEB_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
foreach(dir nlohmann glm CLI)
  file(MAKE_DIRECTORY "${WEB_HEADERS}")
  file(CREATE_LINK "/usr/include/${dir}" "${WEB_HEADERS}/${dir}" SYMBOLIC)
endforeach()

file(GLOB_RECURSE FIELDTRIP_SOURCES CONFIGURE_DEPENDS src/*.cpp)
list(FILTER FIELDTRIP_SOURCES EXCLUDE REGEX ".*/src/main\\.cpp$")
# The desktop's SQLite store and espeak-ng voice; the browser's stand in (src/*/web/).
list(FILTER FIELDTRIP_SOURCES EXCLUDE REGEX
  ".*/src/(platform/Sqlite[A-Za-z]*|platform/SettingsStoreOpener|view/SpeechSynth)\\.cpp$")
# The page is one program: no window module to load.
list(FILTER FIELDTRIP_SOURCES EXCLUDE REGEX ".*/src/runner/WindowModule\\.cpp$")
# Recast/Detour has no web build here: the walkers walk straight.
list(FILTER FIELDTRIP_SOURCES EXCLUDE REGEX ".*/navigation/RecastNavMesh\\.cpp$")
# The scenes are packed at /scenes, where a build with no source folder looks for them.
list(FILTER FIELDTRIP_DEFINITIONS EXCLUDE REGEX "^FIELDTRIP_SOURCE_DIR=")
list(APPEND FIELDTRIP_DEFINITIONS FIELDTRIP_SOURCE_DIR="")
add_executable(fieldtrip ${FIELDTRIP_SOURCES})
target_include_directories(fieldtrip PRIVATE src "${FIELDTRIP_WEB_PREFIX}/include/bullet")
target_include_directories(fieldtrip SYSTEM PRIVATE "${WEB_HEADERS}")
# Scene files and scenarios report their faults as C++ exceptions: catching must stay on.
# The toolchain's C++ library has only the experimental coroutine header (platform/Coroutine.hpp).
target_compile_options(fieldtrip PRIVATE -Wall -Wextra -fexceptions -Wno-deprecated-experimental-coroutine)
set(FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
target_link_options(fieldtrip PRIVATE -fexceptions -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sEXIT_RUNTIME=0
  # SDL's audio calls back into the wasm through this.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json"
  "--pre-js=${CMAKE_SOURCE_DIR}/web/start-audio.js"
  # The play-tester's call stack waits for the browser's next animation frame between pictures
  # (runner/web/BrowserAutoplayLoop); only these functions can wait, so the rest runs as fast.
  -sASYNCIFY=1 "-sASYNCIFY_ONLY=@${CMAKE_SOURCE_DIR}/web/asyncify-functions.json"
  -sASYNCIFY_STACK_SIZE=65536
  "--preload-file=${CMAKE_SOURCE_DIR}/scenes@/scenes" "--preload-file=${FONT}@${FONT}")
set_target_properties(fieldtrip PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${FIELDTRIP_WEB_OUT}"
  SUFFIX ".js")
target_compile_definitions(fieldtrip PRIVATE ${FIELDTRIP_DEFINITIONS} FIELDTRIP_WEB=1)
target_link_libraries(fieldtrip PRIVATE SDL2_ttf::SDL2_ttf-static SDL2::SDL2-static freetype simdjson::simdjson
  "${FIELDTRIP_WEB_PREFIX}/lib/libBulletDynamics.a"
  "${FIELDTRIP_WEB_PREFIX}/lib/libBulletCollision.a"
  "${FIELDTRIP_WEB_PREFIX}/lib/libLinearMath.a")
