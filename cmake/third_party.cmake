# SDL2 (with ttf, mixer, image), Bullet, Box2D and SQLite as one target, wf_third_party, which
# the engine and the program link. Only this file knows where they come from: Debian's packages
# through pkg-config, or in the browser build scripts/web_libs.sh's builds of the same sources
# through their CMake packages.
add_library(wf_third_party INTERFACE)

if(NOT EMSCRIPTEN)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_mixer SDL2_image)
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
  pkg_check_modules(BOX2D REQUIRED IMPORTED_TARGET box2d)
  find_package(SQLite3 REQUIRED)
  find_package(Threads REQUIRED)
  target_link_libraries(wf_third_party INTERFACE PkgConfig::SDL2 PkgConfig::BULLET PkgConfig::BOX2D
    SQLite::SQLite3 Threads::Threads)
  return()
endif()

set(WF_WEB_PREFIX "" CACHE PATH "Where scripts/web_libs.sh installed the browser's libraries")
if(NOT EXISTS "${WF_WEB_PREFIX}/lib/cmake/SDL2")
  message(FATAL_ERROR "WF_WEB_PREFIX (${WF_WEB_PREFIX}) holds no SDL2 package: run scripts/web_libs.sh "
                      "and pass the prefix it prints (-DWF_WEB_PREFIX=...)")
endif()
# The toolchain looks only under emscripten's sysroot; the prefix is a root searched before the
# sysroot, whose SDL2 package is emscripten's own port (which emcc would fetch from the network).
list(PREPEND CMAKE_FIND_ROOT_PATH "${WF_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${WF_WEB_PREFIX}")
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
# SDL_image was built with stb and miniz in place of libpng (its library links no PNG), but its
# package still asks for libpng unless a PNG::PNG target exists: an empty one stands in.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(Bullet REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)

# harfbuzz's installed package names its headers at "/harfbuzz" (its prefix lost in the
# install); nothing of ours includes them, but CMake refuses a target naming a missing folder.
set_target_properties(harfbuzz::harfbuzz PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${WF_WEB_PREFIX}/include/harfbuzz")

# Bullet's package gives variables, relative to its root, instead of targets.
add_library(wf_bullet INTERFACE IMPORTED)
target_include_directories(wf_bullet SYSTEM INTERFACE "${BULLET_ROOT_DIR}/${BULLET_INCLUDE_DIR}")
set(bullet_libraries ${BULLET_LIBRARIES})
list(REVERSE bullet_libraries)  # the package lists them dependencies first
foreach(lib ${bullet_libraries})
  find_library(WF_BULLET_${lib} ${lib} PATHS "${BULLET_ROOT_DIR}/${BULLET_LIBRARY_DIRS}"
               NO_DEFAULT_PATH REQUIRED)
  target_link_libraries(wf_bullet INTERFACE "${WF_BULLET_${lib}}")
endforeach()

target_link_libraries(wf_third_party INTERFACE SDL2_ttf::SDL2_ttf-static
  SDL2_mixer::SDL2_mixer-static SDL2_image::SDL2_image-static SDL2::SDL2-static wf_bullet
  box2d::box2d SQLite::SQLite3 Threads::Threads)
