# The Debian package, made by CPack from an install of every component into one package:
# the program and its tables, the system component beside them, and the addon of the Fcitx5
# input method.
#   cpack --config <build>/CPackConfig.cmake   (scripts/package does it)
# Its documents are what Debian asks of every package: the copyright and a changelog.
tessora_compressed_file(${CMAKE_CURRENT_SOURCE_DIR}/deb/changelog changelog)
install(FILES deb/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessora COMPONENT system EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_COMPONENTS_ALL Unspecified system fcitx5)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PACKAGE_NAME tessora)
set(CPACK_PACKAGE_CONTACT "The Tessora maintainers <hello@tessora.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fix words typed in the wrong keyboard layout")
# Read here rather than named as CPACK_PACKAGE_DESCRIPTION_FILE, which CPack escapes for XML.
file(READ deb/description CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS deb/description)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tessora.app)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from what the binaries link; the rest is read at run time: the
# dictionaries of the languages judged and the layouts' definitions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "hunspell-en-us, hunspell-ru, hunspell-uk, xkb-data")
set(CPACK_DEBIAN_PACKAGE_ENHANCES fcitx5)

include(CPack)
