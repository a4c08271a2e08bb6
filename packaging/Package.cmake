# The Debian package (make package).
# Included from the top folder, where CPack writes its configuration and the
# `package` target.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrelle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tavrelle developers")
set(CPACK_PACKAGE_CONTACT ${TAVRELLE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "skin editor for the Miranda IM messenger")
set(CPACK_PACKAGE_DESCRIPTION
    "Tavrelle creates, loads, edits and saves contact-list skins of the Modern\n"
    "Contact List plug-in (*.msf) and tooltip skins of the Tipper YM plug-in\n"
    "(*.tsf), with a live preview drawn as the plug-ins draw it. The package\n"
    "holds the editor, the command-line tool tavrelle-cli and the thumbnailer\n"
    "of both skin types.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TAVRELLE_HOMEPAGE})
# The libraries the programs link come from dpkg-shlibdeps; Qt's platform
# plug-ins (the editor's window, the command-line tool's offscreen drawing)
# are loaded at run time and named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
include(CPack)
