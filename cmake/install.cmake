# What `cmake --install` puts in place beside the targets' own install rules
# (the libraries, the programs, and the font in pc/): the CMake package, the
# pkg-config files, the manual pages and the guide.
include(CMakePackageConfigHelpers)

set(KSLIB_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/kslib)
file(RELATIVE_PATH KSLIB_CONFIG_TO_PREFIX /${KSLIB_CMAKE_DIR} /)

configure_file(${CMAKE_CURRENT_LIST_DIR}/kslibConfig.cmake.in ${CMAKE_BINARY_DIR}/kslibConfig.cmake @ONLY)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/kslibConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/kslibConfig.cmake ${CMAKE_BINARY_DIR}/kslibConfigVersion.cmake
        DESTINATION ${KSLIB_CMAKE_DIR})

# The pkg-config files find the prefix from where they lie, so the installed
# tree can be moved: kslib (everything) and kslib-without-web.
set(KSLIB_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH KSLIB_PC_TO_PREFIX /${KSLIB_PKGCONFIG_DIR} /)
foreach(package kslib kslib-without-web)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/${package}.pc.in ${CMAKE_BINARY_DIR}/${package}.pc @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/${package}.pc DESTINATION ${KSLIB_PKGCONFIG_DIR})
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/docs/showcase.1 ${PROJECT_SOURCE_DIR}/docs/marklist.1
              ${PROJECT_SOURCE_DIR}/docs/kssnap.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/docs/kslib.3 DESTINATION ${CMAKE_INSTALL_MANDIR}/man3)
install(FILES ${PROJECT_SOURCE_DIR}/docs/guide.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
