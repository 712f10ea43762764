# What `cmake --install` lays out and the Debian package built from it (scripts/package.sh).
include(GNUInstallDirs)

install(DIRECTORY ${CMAKE_SOURCE_DIR}/reports/ DESTINATION ${CMAKE_INSTALL_DATADIR}/trevandoria/reports
        FILES_MATCHING PATTERN "*.fr3" PATTERN "*.json")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/schema/ DESTINATION ${CMAKE_INSTALL_DATADIR}/trevandoria/schema
        FILES_MATCHING PATTERN "*.sql")
# The engine settings folder: our firebird.conf and links into the system's engine, never
# what a run of the build tree left there (firebird.log).
install(DIRECTORY ${FB_ROOT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/trevandoria/firebird
        PATTERN "firebird.log" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/trevandoria.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/trevandoria.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Man pages, compressed as Debian keeps them.
set(_manpages)
foreach(page trevandoria trevandoria-site)
  set(_gz ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(OUTPUT ${_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/${page}.1 > ${_gz}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${page}.1 VERBATIM)
  list(APPEND _manpages ${_gz})
endforeach()
add_custom_target(manpages ALL DEPENDS ${_manpages})
install(FILES ${_manpages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/admin-guide.md
              ${CMAKE_SOURCE_DIR}/docs/administration.md ${CMAKE_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/trevandoria)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trevandoria)
set(CPACK_PACKAGE_VENDOR "Trevandoria")
set(CPACK_PACKAGE_CONTACT "Trevandoria <suporte@trevandoria.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "front desk of a small hotel (pousada)")
set(CPACK_PACKAGE_DESCRIPTION
    "Room board, reservations, check-in, consumption, check-out with receipt, cash, finance and \
stock for a pousada, in Brazilian Portuguese. One computer uses Firebird's embedded engine; \
a network site reaches a Firebird 3 server. trevandoria-site creates, backs up and restores sites.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries the programs link (Qt 6, libfbclient) come from dpkg-shlibdeps; the engine the
# client loads as a plugin and the backup tools are no linked libraries, so they are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "firebird3.0-server-core, firebird3.0-utils")
# The login captions carry emoji; the network server is for the server computer only.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "firebird3.0-server")
include(CPack)
