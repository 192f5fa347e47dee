# Installing kirafu and kirafu-cli, and the Debian package built from the installed files with
# CPack (cpack -G DEB in the build folder).
include(GNUInstallDirs)

install(TARGETS kirafu-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Man pages, compressed as Debian installs them.
set(kirafu_man_pages kirafu-cli.1 ja/kirafu-cli.1)
if(KIRAFU_WINDOW)
    list(APPEND kirafu_man_pages kirafu.1 ja/kirafu.1)
endif()
foreach(page ${kirafu_man_pages})
    get_filename_component(folder ${page} DIRECTORY)
    set(compressed ${CMAKE_BINARY_DIR}/man/${page}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man/${folder}
        COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/man/${page} > ${compressed}
        DEPENDS ${PROJECT_SOURCE_DIR}/man/${page})
    list(APPEND kirafu_compressed_pages ${compressed})
    if(folder STREQUAL "ja")
        install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)
    else()
        install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
endforeach()
add_custom_target(kirafu_man_pages ALL DEPENDS ${kirafu_compressed_pages})

if(KIRAFU_WINDOW)
    install(TARGETS kirafu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/data/kirafu.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    # What software centres list: the AppStream description of the window program.
    install(FILES ${PROJECT_SOURCE_DIR}/data/localhost.kirafu.Kirafu.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# The package's copyright and changelog in /usr/share/doc/kirafu, the changelog compressed as
# Debian does. Its newest entry has to be this version's.
set(kirafu_changelog ${PROJECT_SOURCE_DIR}/data/debian/changelog)
file(STRINGS ${kirafu_changelog} kirafu_changelog_top LIMIT_COUNT 1)
if(NOT kirafu_changelog_top MATCHES "^kirafu \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "data/debian/changelog starts with \"${kirafu_changelog_top}\", "
        "not with an entry for version ${PROJECT_VERSION}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kirafu_changelog})
set(kirafu_changelog_gz ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz)
add_custom_command(OUTPUT ${kirafu_changelog_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
    COMMAND gzip -9 -n -c ${kirafu_changelog} > ${kirafu_changelog_gz}
    DEPENDS ${kirafu_changelog})
add_custom_target(kirafu_changelog ALL DEPENDS ${kirafu_changelog_gz})
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright ${kirafu_changelog_gz}
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
# What lintian is told to pass over in the package, each with its reason.
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kirafu)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kirafu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kirafu developers <kirafu@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "find the files on a drive that were added, deleted or overwritten")
# The long description in lines of less than 80 characters, as Debian's tools show it.
set(CPACK_PACKAGE_DESCRIPTION [[
Kirafu surveys a drive, keeps the survey as a baseline in a folder Kirafu at
the drive's root, and shows what changed since as a coloured folder tree, in a
Japanese window (kirafu) or on the command line (kirafu-cli), with dated result
logs, printing, and JSON output for scripts.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-japanese-gothic")
if(KIRAFU_WINDOW)
    # The Japanese texts of Qt's own dialogs in the window (printing, opening a log) are Qt's
    # translations.
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-translations-l10n")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
