# What the browser build (emscripten's toolchain, `cmake --preset web`) changes for every
# folder: the compiler is clang 14 with libc++ 13, and the host's headers are out of reach.
enable_language(C)  # the libraries' packages run C checks (Threads)

# The game's code and the page's link: -O2 (WF_WEB_OPT=Os or Oz to measure a smaller build).
set(WF_WEB_OPT "O2" CACHE STRING "Optimisation of the game's code for the browser: O2, Os or Oz")
set(CMAKE_CXX_FLAGS_RELEASE "-${WF_WEB_OPT} -DNDEBUG")

# clang 14 warns about the coroutine mapping the compat header makes; it is deliberate there.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-unused-const-variable)

# glm is header-only: its Debian headers serve both builds. A folder holding only it keeps the
# host's other headers out of the wasm build. web/compat maps <coroutine> for libc++ 13.
set(WF_GLM_DIR "${PROJECT_BINARY_DIR}/glm-include")
file(MAKE_DIRECTORY "${WF_GLM_DIR}")
if(NOT EXISTS "${WF_GLM_DIR}/glm")
  file(CREATE_LINK /usr/include/glm "${WF_GLM_DIR}/glm" SYMBOLIC)
endif()
include_directories(SYSTEM "${PROJECT_SOURCE_DIR}/web/compat" "${WF_GLM_DIR}")

# GoogleTest built from Debian's sources (the host's libgtest is not wasm); it names its
# targets GTest::gtest and GTest::gtest_main as the installed package does.
macro(wf_web_googletest)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest/googletest "${PROJECT_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  # GoogleTest's own code is not ours to keep warning-free under clang.
  target_compile_options(gtest PRIVATE -w)
  target_compile_options(gtest_main PRIVATE -w)
endmacro()
