# The test programs for node: the same sources as the native ones, run against the real
# filesystem (NODERAWFS) so the tests' temporary folders and the source tree are there.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
# GoogleTest's own code is not ours to keep warning-free under clang.
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)

file(GLOB_RECURSE HARNESS_SOURCES CONFIGURE_DEPENDS "${WF_ROOT}/tests/harness/*.cpp")
add_library(wf_harness STATIC ${HARNESS_SOURCES})
target_link_libraries(wf_harness PUBLIC wf_app)

set(WF_WEB_TEST_DIRS engine profile hunt screens commands progression minigames services render
    app arch reliability)
set(WF_WEB_TEST_PROGRAMS)
foreach(dir ${WF_WEB_TEST_DIRS})
  file(GLOB_RECURSE t CONFIGURE_DEPENDS "${WF_ROOT}/tests/${dir}/*.cpp")
  # These tests kill forked writers (and set their parent-death signal with prctl, which
  # emscripten has not even as a stub): they stay native only.
  list(FILTER t EXCLUDE REGEX ".*/tests/engine/store/store_crash_test\\.cpp$")
  list(FILTER t EXCLUDE REGEX ".*/tests/reliability/power_cut_[a-z]+\\.cpp$")
  if(t)
    add_executable(wf_${dir}_tests ${t})
    target_link_libraries(wf_${dir}_tests PRIVATE wf_harness gtest gtest_main)
    target_compile_definitions(wf_${dir}_tests PRIVATE WF_SOURCE_DIR="${WF_ROOT}"
      WF_BINARY="${CMAKE_BINARY_DIR}/wildfowl_node.js")
    # clang sees a capture GCC does not mind; the test files are the native build's.
    target_compile_options(wf_${dir}_tests PRIVATE -Wno-unused-lambda-capture)
    # Linked at -O1: binaryen's -O2 pass over each program costs about 20 s for no test's sake.
    target_link_options(wf_${dir}_tests PRIVATE ${WF_LINK_COMMON} -sNODERAWFS=1 -sEXIT_RUNTIME=1 -O1)
    list(APPEND WF_WEB_TEST_PROGRAMS wf_${dir}_tests)
  endif()
endforeach()
add_custom_target(web_tests DEPENDS ${WF_WEB_TEST_PROGRAMS} wildfowl_node)

# The timings' twin (web/bench/frame_bench.cpp) for node and for a page.
add_executable(wf_web_bench "${WF_ROOT}/web/bench/frame_bench.cpp")
target_link_libraries(wf_web_bench PRIVATE wf_harness)
target_link_options(wf_web_bench PRIVATE ${WF_LINK_COMMON} -sNODERAWFS=1 -sEXIT_RUNTIME=1)
add_executable(wf_web_bench_page "${WF_ROOT}/web/bench/frame_bench.cpp")
target_link_libraries(wf_web_bench_page PRIVATE wf_harness)
target_link_options(wf_web_bench_page PRIVATE ${WF_LINK_COMMON} -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1
  "SHELL:--preload-file ${WF_FONT_DIR}/DejaVuSans.ttf@${WF_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${WF_FONT_DIR}/DejaVuSans-Bold.ttf@${WF_FONT_DIR}/DejaVuSans-Bold.ttf")
add_custom_target(web_bench DEPENDS wf_web_bench wf_web_bench_page wildfowl_node wildfowl)
