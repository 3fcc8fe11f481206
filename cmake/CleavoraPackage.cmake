# The Debian package, made from the installation of a Release build by CPack:
#   cpack --config <build>/CPackConfig.cmake       (tools/build-package.sh builds and checks it)
# Its dependencies come from the libraries the programs link (dpkg-shlibdeps, from dpkg-dev).

set(CLEAVORA_PACKAGE_MAINTAINER "Cleavora developers <cleavora@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")

set(documentation "${CMAKE_INSTALL_DATADIR}/doc/cleavora")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" DESTINATION "${documentation}")
cleavora_install_compressed("${PROJECT_SOURCE_DIR}/packaging/changelog.in" "${documentation}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cleavora)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "converts the REBASE restriction enzyme database into RENZ enzyme lists")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CLEAVORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the window loads at run time and so no linked library names: the SVG icon engine and image
# plugins that draw its icon. CPack adds the linked libraries after these.
if(CLEAVORA_BUILD_GUI)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
endif()
# Downloads verify TLS certificates against the system's authorities.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ca-certificates")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The extended description; CPack puts the summary before it.
set(CPACK_PACKAGE_DESCRIPTION
    "Cleavora reads a release of REBASE, the restriction enzyme database, in its
EMBL-style text form (the bairoch.NNN files) and writes RENZ files: compact
enzyme lists that plasmid editing software reads, one per supplier and one
for all commercially available enzymes.
.
The package holds the desktop application cleavora and the command-line
tool cleavora-cli.")
include(CPack)
