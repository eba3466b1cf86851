# The Debian package of both programs: `cpack -G DEB` in a Release build (scripts/package.sh)
# packs what `cmake --install` puts in place, with the prefix /usr. Beside the programs' own files
# that is a manual page for each, the copyright file and the changelog. The package's libraries
# are found by dpkg-shlibdeps from the executables; the faces the windows ask for come from two
# font packages that no library pulls in.
include(GNUInstallDirs)

# Only a Debian system builds the package.
find_program(LESSON_DPKG dpkg)
if(NOT LESSON_DPKG)
  return()
endif()

set(LESSON_DEB_NAME astronomy-lesson)
set(LESSON_DEB_MAINTAINER "Astronomy lesson developers <lesson@astrolesson.org>")

# Arial's metric twin, Wine's Tahoma and the toolkit's default face, which the windows' own font
# configuration loads by path.
set(LESSON_DEB_FONT_DEPENDS "fonts-liberation2, fonts-wine, fonts-dejavu-core")
# The toolkit's Wayland platform, on which the windows open in a Wayland session without XWayland;
# the X11 platform, which the display switch needs, comes with libqt6gui6.
set(LESSON_DEB_RECOMMENDS qt6-wayland)

# The file's name in Debian's form, name_version_architecture.deb; the tests look for it there.
execute_process(COMMAND ${LESSON_DPKG} --print-architecture OUTPUT_VARIABLE LESSON_DEB_ARCH
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _arch_result)
if(NOT _arch_result EQUAL 0 OR LESSON_DEB_ARCH STREQUAL "")
  message(FATAL_ERROR "dpkg --print-architecture failed")
endif()
set(LESSON_DEB_FILE_NAME ${LESSON_DEB_NAME}_${PROJECT_VERSION}_${LESSON_DEB_ARCH}.deb)

set(_debian_in ${PROJECT_SOURCE_DIR}/packaging)
set(_debian_out ${PROJECT_BINARY_DIR}/packaging/debian)

find_program(LESSON_GZIP gzip REQUIRED)
find_program(LESSON_DATE date REQUIRED)

# A changelog entry's date is in the form of RFC 5322, at noon UTC of the release day.
execute_process(
  COMMAND ${LESSON_DATE} -u -R -d "${LESSON_RELEASE_DATE} 12:00 UTC"
  OUTPUT_VARIABLE LESSON_RELEASE_DATE_RFC5322 OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE _date_result)
if(NOT _date_result EQUAL 0 OR LESSON_RELEASE_DATE_RFC5322 STREQUAL "")
  message(FATAL_ERROR "date could not read the release date '${LESSON_RELEASE_DATE}'")
endif()

# lesson_gzip_file(<template> <output.gz>): the template configured with the project's values and
# compressed as Debian wants documentation: best compression, no name or time stamp inside.
function(lesson_gzip_file template output)
  get_filename_component(name ${output} NAME_WLE)
  configure_file(${template} ${_debian_out}/plain/${name} @ONLY)
  execute_process(COMMAND ${LESSON_GZIP} -9nc ${_debian_out}/plain/${name}
                  OUTPUT_FILE ${output} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${name}")
  endif()
endfunction()

set(_docdir ${CMAKE_INSTALL_DATADIR}/doc/${LESSON_DEB_NAME})
lesson_gzip_file(${_debian_in}/debian/changelog.in ${_debian_out}/changelog.gz)
install(FILES ${_debian_out}/changelog.gz ${_debian_in}/debian/copyright DESTINATION ${_docdir})
# What lintian is told to leave to tests/package/lintian.sh (see the file). Debian 13's lintian
# has that check; Debian 12's knows no such tag and refuses an override of it, so the file goes
# into the package only where the lintian that checks it (scripts/packages/package.txt) knows it.
find_program(LESSON_LINTIAN_EXPLAIN_TAGS lintian-explain-tags)
if(LESSON_LINTIAN_EXPLAIN_TAGS)
  execute_process(COMMAND ${LESSON_LINTIAN_EXPLAIN_TAGS} appstream-metadata-validation-failed
                  RESULT_VARIABLE _unknown_tag OUTPUT_QUIET ERROR_QUIET)
  if(_unknown_tag EQUAL 0)
    install(FILES ${_debian_in}/debian/lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${LESSON_DEB_NAME})
  endif()
endif()
foreach(program lensdeck sizeladder)
  lesson_gzip_file(${_debian_in}/man/${program}.1 ${_debian_out}/${program}.1.gz)
  install(FILES ${_debian_out}/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# A stripped install (CPack strips) also drops the compilers' version notes in .comment, as
# Debian's own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program lensdeck sizeladder)
      set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment \"\${file}\"
                      RESULT_VARIABLE result)
      if(NOT result EQUAL 0)
        message(FATAL_ERROR \"strip could not drop .comment from \${file}\")
      endif()
    endforeach()
  endif()")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${LESSON_DEB_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME ${LESSON_DEB_FILE_NAME})
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${LESSON_DEB_ARCH})
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${LESSON_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS ${LESSON_DEB_FONT_DEPENDS})
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS ${LESSON_DEB_RECOMMENDS})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "astronomy lesson: slides about telescopes and a size exercise")
file(READ ${_debian_in}/debian/description CPACK_PACKAGE_DESCRIPTION)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_debian_in}/debian/description)
include(CPack)
