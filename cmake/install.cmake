# Installing the game like any Linux game: the two programs in bin/, the
# supplied content in share/mandibax (the programs find it relative to bin/,
# so the install can be moved), a desktop entry with the MIME types of
# program files and recordings, hicolor icons drawn by the artwork
# generator, AppStream metainfo, man pages in section 6 and bash completion
# for mandibax-cli. CPack builds a .deb of the same files.
set(MANDIBAX_HOMEPAGE "https://mandibax.org" CACHE STRING "The game's home page")
# The metainfo names its screenshots by the files tools/screenshots.sh makes
# (title-1024x768.png, ...), published under this address.
set(MANDIBAX_SCREENSHOT_URL "${MANDIBAX_HOMEPAGE}/screenshots" CACHE STRING
    "Where the screenshots of the metainfo are published")
set(MANDIBAX_MAINTAINER "Mandibax developers <developers@mandibax.org>" CACHE STRING
    "Maintainer of the Debian package")

set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(packaged ${CMAKE_BINARY_DIR}/packaging)
set(MANDIBAX_SHARE ${CMAKE_INSTALL_DATADIR}/mandibax)

install(TARGETS mandibax-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The build's content after the source's: a made file wins, as it does when
# a game folder is filled.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${MANDIBAX_SHARE})
install(DIRECTORY ${CMAKE_BINARY_DIR}/content/ DESTINATION ${MANDIBAX_SHARE})
install(FILES ${packaging}/mandibax-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME mandibax-cli)

# Man pages, compressed as Debian keeps them (-n: the same bytes every build).
set(man_pages mandibax-cli.6)
if(TARGET mandibax)
  list(APPEND man_pages mandibax.6)
endif()
set(man_outputs)
foreach(page ${man_pages})
  configure_file(${packaging}/${page}.in ${packaged}/${page} @ONLY)
  add_custom_command(OUTPUT ${packaged}/${page}.gz
    COMMAND gzip -9 -n -k -f ${packaged}/${page}
    DEPENDS ${packaged}/${page}
    COMMENT "Compressing the man page ${page}" VERBATIM)
  list(APPEND man_outputs ${packaged}/${page}.gz)
endforeach()
add_custom_target(man-pages ALL DEPENDS ${man_outputs})
install(FILES ${man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

if(TARGET mandibax)
  install(TARGETS mandibax RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  configure_file(${packaging}/mandibax.desktop.in ${packaged}/${MANDIBAX_APP_ID}.desktop @ONLY)
  configure_file(${packaging}/mandibax.metainfo.xml.in ${packaged}/${MANDIBAX_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${packaged}/${MANDIBAX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${packaged}/${MANDIBAX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${packaging}/mandibax-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME ${MANDIBAX_APP_ID}.xml)

  # The icons are drawn at build time; the generator needs no display.
  set(icon_outputs)
  foreach(size 16 22 24 32 48 64 128 256 512)
    list(APPEND icon_outputs ${packaged}/icons/hicolor/${size}x${size}/apps/${MANDIBAX_APP_ID}.png)
  endforeach()
  add_custom_command(OUTPUT ${icon_outputs}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:make-artwork> --icons ${packaged}/icons ${MANDIBAX_APP_ID}
    DEPENDS make-artwork
    COMMENT "Drawing the desktop icons" VERBATIM)
  add_custom_target(icons ALL DEPENDS ${icon_outputs})
  install(DIRECTORY ${packaged}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

# The Debian package: cpack -G DEB (in the build folder).
set(CPACK_PACKAGE_NAME mandibax)
set(CPACK_PACKAGE_VENDOR "Mandibax developers")
set(CPACK_PACKAGE_CONTACT "${MANDIBAX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming game of battling bug robots")
# Lines of the control file's long description, as dpkg wants them short.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Mandibax is a programming game. You do not steer anything during play:"
  "you write a program for each battle unit, a Zibbit, in ZAICL (the Zibbit"
  "A.I. Command Language), and then watch up to ten Zibbits fight on a"
  "45 x 32 arena. The game carries its own program editor, map editor,"
  "battle recorder and replay viewer, scenarios, tournaments and a settings"
  "editor. mandibax-cli runs battles, tournaments and file tools without a"
  "window.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MANDIBAX_HOMEPAGE}")
# The libraries come from what the programs really link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET mandibax)
  # Loaded at run time, so no library link names them: Qt's platform
  # plugins (libqt6gui6 only recommends them), the fixed-pitch font, and the
  # General MIDI soundfont the music is played with.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, timgm6mb-soundfont")
endif()
include(CPack)
