# What `cmake --install` puts in place and what `cpack -G DEB` packs: the game and its menu
# entry. The text is drawn in the system's DejaVu Sans, the titles and figures in its League
# Spartan (engine/render/text_cache.cpp), so the package depends on their packages rather than
# carrying copies.
include(GNUInstallDirs)
install(TARGETS wildfowl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES app/wildfowl.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(CPACK_PACKAGE_NAME wildfowl)
set(CPACK_PACKAGE_VENDOR "Wildfowl")
set(CPACK_PACKAGE_CONTACT "Wildfowl developers <wildfowl@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package carries the game without its debug information.
set(CPACK_STRIP_FILES ON)
# The shared libraries the binary links (SDL2 and its parts, Bullet, Box2D, SQLite) come from
# dpkg-shlibdeps; the fonts are read at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-league-spartan")
include(CPack)
