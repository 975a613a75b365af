# The Debian package, built with `cpack -G DEB` in the build directory from
# the same install rules as `cmake --install`. Its dependencies come from the
# shared libraries the program links (dpkg-shlibdeps); the files are
# stripped, the debugging information staying in the build tree.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veldrake)
set(CPACK_PACKAGE_VENDOR "The veldrake developers")
set(CPACK_PACKAGE_CONTACT "The veldrake developers <veldrake@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Orvo Moravane, a live per-processor load monitor")
set(CPACK_PACKAGE_DESCRIPTION "A small, exact desktop monitor that shows live how busy each processor is:
a line graph per processor under a moving sweep cursor, or a bar per
processor plus the average.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A Wayland-only session needs Qt's Wayland plugin, which the program does
# not link.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
include(CPack)
