# Installing the desktop game and packaging it for Debian: `cmake --install build [--prefix DIR]` puts the
# binary in bin/, the resources in share/brookvane/, the menu entry, the icon in the hicolor sizes and the
# AppStream metainfo in their freedesktop places; `cpack -G DEB` (run in the build folder) builds the
# Debian package. The installed binary finds its resources from its own place (bin/../share/brookvane).
include(GNUInstallDirs)

if(NOT TARGET brookvane)
    return()
endif()

set(BROOKVANE_INSTALL_SOURCES ${CMAKE_SOURCE_DIR}/app/install)
set(BROOKVANE_ICON_SIZES 16 24 32 48 64 128 256 512)
set(BROOKVANE_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)

if(TARGET brookvane_art_tools)
    add_executable(brookvane-render-icon ${BROOKVANE_INSTALL_SOURCES}/RenderIcon.cpp)
    target_link_libraries(brookvane-render-icon PRIVATE brookvane_art_tools)
    set(icon_outputs)
    foreach(size ${BROOKVANE_ICON_SIZES})
        list(APPEND icon_outputs ${BROOKVANE_ICON_DIR}/${size}x${size}/apps/brookvane.png)
    endforeach()
    add_custom_command(OUTPUT ${icon_outputs}
        COMMAND brookvane-render-icon ${BROOKVANE_INSTALL_SOURCES}/brookvane.svg ${BROOKVANE_ICON_DIR}
                ${BROOKVANE_ICON_SIZES}
        DEPENDS brookvane-render-icon ${BROOKVANE_INSTALL_SOURCES}/brookvane.svg
        COMMENT "Rendering the game's icon")
    add_custom_target(brookvane_icons ALL DEPENDS ${icon_outputs})
    install(DIRECTORY ${BROOKVANE_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

configure_file(${BROOKVANE_INSTALL_SOURCES}/io.github.brookvane.Brookvane.metainfo.xml
               ${CMAKE_BINARY_DIR}/io.github.brookvane.Brookvane.metainfo.xml @ONLY)

install(TARGETS brookvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${BROOKVANE_RESOURCES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brookvane)
install(FILES ${BROOKVANE_INSTALL_SOURCES}/brookvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BROOKVANE_INSTALL_SOURCES}/brookvane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_BINARY_DIR}/io.github.brookvane.Brookvane.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brookvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Brookvane")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Fishing game: cast, strike and land fish on quiet lakes")
set(CPACK_PACKAGE_CONTACT "Brookvane developers <brookvane@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens the GL ES library and the audio and video back ends at run time, so they are not among the
# libraries the binary names; the package asks for them itself.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgles2, libegl1, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A single-player fishing game.\n Aim at the water, flick to cast, watch the float, strike when a fish bites and\n fight it on the reel against the line tension.")
include(CPack)
