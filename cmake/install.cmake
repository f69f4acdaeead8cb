# What `cmake --install` puts in place beside the targets' own install rules:
# the CMake package, the pkg-config file, the manual pages and the guide.
include(CMakePackageConfigHelpers)

set(KSLIB_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/kslib)
file(RELATIVE_PATH KSLIB_CONFIG_TO_PREFIX /${KSLIB_CMAKE_DIR} /)

configure_file(${CMAKE_CURRENT_LIST_DIR}/kslibConfig.cmake.in ${CMAKE_BINARY_DIR}/kslibConfig.cmake @ONLY)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/kslibConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/kslibConfig.cmake ${CMAKE_BINARY_DIR}/kslibConfigVersion.cmake
        DESTINATION ${KSLIB_CMAKE_DIR})

# The pkg-config file finds the prefix from where it lies, so the installed
# tree can be moved.
set(KSLIB_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH KSLIB_PC_TO_PREFIX /${KSLIB_PKGCONFIG_DIR} /)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kslib.pc.in ${CMAKE_BINARY_DIR}/kslib.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/kslib.pc DESTINATION ${KSLIB_PKGCONFIG_DIR})

install(FILES ${PROJECT_SOURCE_DIR}/docs/showcase.1 ${PROJECT_SOURCE_DIR}/docs/marklist.1
              ${PROJECT_SOURCE_DIR}/docs/kssnap.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/docs/kslib.3 DESTINATION ${CMAKE_INSTALL_MANDIR}/man3)
install(FILES ${PROJECT_SOURCE_DIR}/docs/guide.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
