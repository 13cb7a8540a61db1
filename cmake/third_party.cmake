# SDL2 (with ttf, mixer, image), Bullet, Box2D and SQLite as one target, wf_third_party, which
# the engine and the program link. Only this file knows where they come from: Debian's packages
# through pkg-config. A browser build defines the same target over its own builds of them.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_mixer SDL2_image)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(BOX2D REQUIRED IMPORTED_TARGET box2d)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
add_library(wf_third_party INTERFACE)
target_link_libraries(wf_third_party INTERFACE PkgConfig::SDL2 PkgConfig::BULLET PkgConfig::BOX2D
  SQLite::SQLite3 Threads::Threads)
