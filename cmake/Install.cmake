# What `cmake --install` lays out: the two programs, the desktop entry with its icons and the
# project file type, and the licence beside the documentation.
include(GNUInstallDirs)

# The core-only build (the Windows cross-build) has neither program: only its tests.
if(VERDANIS_CORE_ONLY)
  return()
endif()

install(TARGETS verdanis-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(VERDANIS_GUI)
  install(TARGETS verdanis RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES dist/linux/verdanis.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES dist/linux/verdanis.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  foreach(size 16 32 64)
    install(FILES src/ui/resources/verdanis-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME verdanis.png)
  endforeach()
endif()
install(FILES LICENSE README.md CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
