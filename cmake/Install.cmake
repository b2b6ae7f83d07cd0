# What `cmake --install` puts where (GNUInstallDirs), and the Debian package CPack makes of it (script/package).
# The build folder has the same shape where the app looks: helpers beside the executable, icons in ../share.
set(wren_app_id app.wrenfold.Wrenfold)

# "Wrenfold" in the build, where script/run, tools/screenshot and the benchmarks find it; "wrenfold" on the
# PATH, as commands are named.
install(PROGRAMS $<TARGET_FILE:Wrenfold> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME wrenfold)
# A renamed program is no target install, which `--strip` and the package's stripping pass over: stripped here.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/wrenfold\"
                    COMMAND_ERROR_IS_FATAL ANY)
endif()")
# The site reader, the quit's player pause and the audio module are the app's own: a private folder the app finds
# from its bin/.
install(TARGETS wrenfold-site-reader wrenfold-player-pause RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/wrenfold)
add_dependencies(Wrenfold wrenfold-player-pause)
install(TARGETS WrenfoldAudio LIBRARY DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/wrenfold)

install(FILES ${PROJECT_SOURCE_DIR}/data/${wren_app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${wren_app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The package's documents: who holds the copyright (and that no licence is granted), and the changelog, its one
# entry this version on the newest release's date in the metainfo (named changelog.gz: the version is native,
# with no Debian revision).
set(CPACK_PACKAGE_CONTACT "Seed e172f48a maintainers <maintainers@users.noreply.c-seed-e172f48a.example>")
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wrenfold)
file(READ ${PROJECT_SOURCE_DIR}/data/${wren_app_id}.metainfo.xml wren_metainfo)
string(REGEX MATCH "<release version=\"[^\"]*\" date=\"([0-9-]+)\"" wren_release "${wren_metainfo}")
if(NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "The metainfo names no release date")
endif()
# The date in the changelog's RFC 2822 form, with the C locale's weekday and month names.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -d ${CMAKE_MATCH_1} "+%a, %d %b %Y 00:00:00 +0000"
                OUTPUT_VARIABLE WREN_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.Debian.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
                   COMMAND gzip -9nc ${CMAKE_CURRENT_BINARY_DIR}/changelog > ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
                   DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog VERBATIM)
# The short manual page of `wrenfold`, compressed as Debian ships them.
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/wrenfold.1.gz
                   COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/data/wrenfold.1 > ${CMAKE_CURRENT_BINARY_DIR}/wrenfold.1.gz
                   DEPENDS ${PROJECT_SOURCE_DIR}/data/wrenfold.1 VERBATIM)
add_custom_target(wrenfold-changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
                                                 ${CMAKE_CURRENT_BINARY_DIR}/wrenfold.1.gz)
add_dependencies(Wrenfold wrenfold-changelog)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wrenfold)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/wrenfold.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

foreach(size ${WREN_ICON_SIZES})
    install(FILES ${WREN_ICON_DIR}/${size}x${size}/apps/${wren_app_id}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# script/test installs the test build into a temporary folder and checks the tree. It needs only what the
# install takes, not a build of everything.
if(WREN_BUILD_TESTS)
    add_dependencies(WrenTests Wrenfold wrenfold-site-reader wrenfold-player-pause WrenfoldAudio wrenfold-icons)
    # The application's tests check that it finds its icon from the executable.
    add_dependencies(WrenfoldAppTests wrenfold-icons)
    add_test(NAME InstallTree COMMAND ${PROJECT_SOURCE_DIR}/tests/Install/check-install ${PROJECT_BINARY_DIR}
                                      ${PROJECT_VERSION} ${WREN_ICON_SIZES})
    # Stripping, packaging and lintian take over a minute on a quiet machine: a timeout with room for a busy one,
    # and a cost that starts it first, beside the long suites (see tests/CMakeLists.txt).
    set_tests_properties(InstallTree PROPERTIES TIMEOUT 1500 COST 100)
endif()

# The Debian package: the same install under /usr, its library dependencies found by dpkg-shlibdeps (the audio
# module's libpulse too). dpkg's triggers refresh the menu and the icon cache.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wrenfold)
set(CPACK_PACKAGE_VENDOR Wrenfold)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Study companion with tasks, habits and a focus timer that grows a plant")
# Lines of at most 80 characters: dpkg shows them as written.
set(CPACK_PACKAGE_DESCRIPTION "Wrenfold keeps a student's courses and the tasks, assignments and exams
that belong to them, with due dates typed in plain words through a
quick-capture panel that a global shortcut opens from anywhere. It shows
lectures from calendar files, keeps weekly habits, and runs a focus timer
that grows a tree, a flower or an animal while the student stays on task.
Everything stays in one local database with daily backups and export to
CSV and JSON.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
