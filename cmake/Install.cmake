# `cmake --install`: both programs, with what a desktop needs to show them like any other program:
# a .desktop entry, icons in the hicolor sizes and AppStream metainfo for each.
include(GNUInstallDirs)

set(_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(_icon_sizes 16 32 48 64 128 256)

# install_program(<target> <app-id> <icon-folder>)
function(install_program target app_id icons)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(WIN32)
    return()
  endif()
  install(FILES ${_packaging}/${app_id}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # The release entry carries the project's version and release date.
  configure_file(${_packaging}/${app_id}.metainfo.xml.in
                 ${PROJECT_BINARY_DIR}/packaging/${app_id}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/${app_id}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size IN LISTS _icon_sizes)
    install(FILES ${icons}/${target}-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${app_id}.png)
  endforeach()
endfunction()

install_program(lensdeck org.astrolesson.Lensdeck ${PROJECT_SOURCE_DIR}/lensdeck/pictures/icons)
install_program(sizeladder org.astrolesson.Sizeladder ${PROJECT_SOURCE_DIR}/sizeladder/pictures/icons)
