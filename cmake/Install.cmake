# What `cmake --install` puts where (GNUInstallDirs), and the Debian package CPack makes of it (script/package).
# The build folder has the same shape where the app looks: helpers beside the executable, icons in ../share.
set(wren_app_id app.wrenfold.Wrenfold)

# "Wrenfold" in the build, where script/run, tools/screenshot and the benchmarks find it; "wrenfold" on the
# PATH, as commands are named.
install(PROGRAMS $<TARGET_FILE:Wrenfold> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME wrenfold)
# The site reader and the audio module are the app's own: a private folder the app finds from its bin/.
install(TARGETS wrenfold-site-reader RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/wrenfold)
install(TARGETS WrenfoldAudio LIBRARY DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/wrenfold)

install(FILES ${PROJECT_SOURCE_DIR}/data/${wren_app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${wren_app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${WREN_ICON_SIZES})
    install(FILES ${WREN_ICON_DIR}/${size}x${size}/apps/${wren_app_id}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# script/test installs the test build into a temporary folder and checks the tree. It needs only what the
# install takes, not a build of everything.
if(WREN_BUILD_TESTS)
    add_dependencies(WrenTests Wrenfold wrenfold-site-reader WrenfoldAudio wrenfold-icons)
    # The application's tests check that it finds its icon from the executable.
    add_dependencies(WrenfoldAppTests wrenfold-icons)
    add_test(NAME InstallTree COMMAND ${PROJECT_SOURCE_DIR}/tests/Install/check-install ${PROJECT_BINARY_DIR}
                                      ${PROJECT_VERSION} ${WREN_ICON_SIZES})
endif()

# The Debian package: the same install under /usr, its library dependencies found by dpkg-shlibdeps (the audio
# module's Qt Multimedia too). dpkg's triggers refresh the menu and the icon cache.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wrenfold)
set(CPACK_PACKAGE_VENDOR Wrenfold)
set(CPACK_PACKAGE_CONTACT "Wrenfold developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Study companion with tasks, habits and a focus timer that grows a plant")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
