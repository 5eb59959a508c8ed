# The Debian package: `cpack` in a build writes weiqi_VERSION_amd64.deb, installed to /usr
# whatever the build's own prefix (scripts/package.sh makes a release build for it; the tests
# make one from the tests' build). Its Qt libraries come from dpkg-shlibdeps; what is loaded
# by name at run time is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_NAME weiqi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Weiqi developers <weiqi@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Go (weiqi, baduk) board for the desktop")
set(CPACK_PACKAGE_DESCRIPTION "Two people, or a person and the computer (GNU Go), play Go on a 19x19
board. The program enforces the rules, keeps and steps through game
records (SGF and its own .qp format), counts a finished game, gives hints
and reviews a game with GNU Go, and prints a record as a Go book does.
weiqi-tool does the same from the command line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The sound library and the engine library lie beside the program, not on the library path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CPACK_PACKAGING_INSTALL_PREFIX}/${WEIQI_INSTALL_DIR})
# The X11 platform plugin and the multimedia backend, loaded by name, come with libqt6gui6 and
# libqt6multimedia6, which the libraries' own dependencies already bring.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "gnugo, fonts-noto-cjk | fonts-wqy-microhei, fonts-arphic-uming, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups, printer-driver-cups-pdf, orca")
set(CPACK_STRIP_FILES ON)
include(CPack)
