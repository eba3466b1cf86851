# The Windows program folder and its installer. `cmake --install` lays out a folder that runs on a
# Windows with nothing else installed: both programs, the Qt DLLs, the Windows platform plugin and
# the compiler's runtime DLLs, all stripped. `cpack` packs that folder into an NSIS installer, from
# our own template (cmake/NSIS.template.in): for all users or for the current user alone, with a
# Start-menu folder holding an entry for each program under its Russian name, and an entry in the
# installed programs that uninstalls.

install(TARGETS lensdeck sizeladder RUNTIME DESTINATION .)

# Qt's DLLs and plugins, from the imported targets of the Qt the programs were linked with.
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
# The style that draws the controls with the desktop's theme, where Qt built it as a plugin (Qt 6.8
# calls it the modern Windows style, earlier Qt the Vista style).
set(LESSON_STYLE_DLL)
foreach(style_plugin QModernWindowsStylePlugin=qmodernwindowsstyle.dll
                     QWindowsVistaStylePlugin=qwindowsvistastyle.dll)
  string(REPLACE "=" ";" style_plugin "${style_plugin}")
  list(GET style_plugin 0 style_target)
  if(TARGET Qt6::${style_target} AND NOT LESSON_STYLE_DLL)
    install(FILES $<TARGET_FILE:Qt6::${style_target}> DESTINATION styles)
    list(GET style_plugin 1 LESSON_STYLE_DLL)
  endif()
endforeach()
if(NOT LESSON_STYLE_DLL)
  message(FATAL_ERROR "The Qt the programs are linked with has no Windows style plugin")
endif()

# The runtime of the POSIX-thread mingw-w64 compilers, which Qt and the programs share; the
# threads library is mingw-w64's, from the folder the toolchain file links against when it names one.
set(lesson_runtime_search)
if(LESSON_MINGW_LIB)
  set(lesson_runtime_search -B${LESSON_MINGW_LIB}/)
endif()
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${lesson_runtime_search} -print-file-name=${dll}
                  OUTPUT_VARIABLE runtime_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${runtime_dll}" OR NOT EXISTS "${runtime_dll}")
    message(FATAL_ERROR "The compiler does not know where ${dll} is (it said: ${runtime_dll})")
  endif()
  install(FILES ${runtime_dll} DESTINATION .)
endforeach()

# The licences of what the folder carries from elsewhere (Qt, libjpeg-turbo, giflib, the
# compiler's runtime, Qt's Russian catalogue): Debian's copyright files of the source packages the
# cross libraries were built from (scripts/windows/cross-libs.sh keeps them beside the libraries
# in LESSON_WINDOWS_LIBS), those of the compiler's packages, and the licence texts they name.
if(NOT LESSON_WINDOWS_LIBS)
  message(FATAL_ERROR "LESSON_WINDOWS_LIBS names no cross libraries (scripts/windows.sh sets it)")
endif()
set(lesson_libs_notes ${LESSON_WINDOWS_LIBS}/share/lesson)
set(lesson_mingw_copyright /usr/share/doc/mingw-w64-x86-64-dev/copyright)
if(LESSON_MINGW_ROOT)
  set(lesson_mingw_copyright ${LESSON_MINGW_ROOT}/usr/share/doc/mingw-w64-x86-64-dev/copyright)
endif()
set(lesson_notices
  "qt6-base.txt=${lesson_libs_notes}/licences/qt6-base.txt"
  "qt6-translations.txt=${lesson_libs_notes}/licences/qt6-translations.txt"
  "libjpeg-turbo.txt=${lesson_libs_notes}/licences/libjpeg-turbo.txt"
  "giflib.txt=${lesson_libs_notes}/licences/giflib.txt"
  "gcc-runtime.txt=/usr/share/doc/gcc-mingw-w64-base/copyright"
  "mingw-w64-runtime.txt=${lesson_mingw_copyright}"
  "GPL-2.txt=/usr/share/common-licenses/GPL-2"
  "GPL-3.txt=/usr/share/common-licenses/GPL-3"
  "LGPL-2.1.txt=/usr/share/common-licenses/LGPL-2.1"
  "LGPL-3.txt=/usr/share/common-licenses/LGPL-3")
foreach(notice IN LISTS lesson_notices)
  string(REPLACE "=" ";" notice "${notice}")
  list(GET notice 0 notice_name)
  list(GET notice 1 notice_file)
  if(NOT EXISTS "${notice_file}")
    message(FATAL_ERROR "No licence file ${notice_file} on the build machine")
  endif()
  install(FILES "${notice_file}" DESTINATION licences RENAME "${notice_name}")
endforeach()

# The project's own licence, and a notice of where the sources of the programs and of the
# libraries built into the folder are: in an archive published beside the installer, which
# scripts/windows.sh writes.
set(LESSON_SOURCE_ARCHIVE_NAME AstronomyLesson-${PROJECT_VERSION}-sources.tar)
set(LESSON_INSTALLER_FILE_NAME AstronomyLesson-${PROJECT_VERSION}-win64.exe)
set(lesson_windows_out ${PROJECT_BINARY_DIR}/packaging/windows)
# The Debian source versions the cross libraries were built from, as their build recorded them.
file(STRINGS ${lesson_libs_notes}/versions.txt lesson_versions)
foreach(source_version IN LISTS lesson_versions)
  string(REGEX REPLACE "^([a-z0-9-]+) ([0-9]+:)?(.*)$" "\\1;\\3" source_version
         "${source_version}")
  list(GET source_version 0 source_name)
  list(GET source_version 1 source_version)
  set(lesson_${source_name}_version ${source_version})
endforeach()
set(LESSON_QT_VERSION ${lesson_qt6-base_version})
set(LESSON_QT_TRANSLATIONS_VERSION ${lesson_qt6-translations_version})
set(LESSON_JPEG_VERSION ${lesson_libjpeg-turbo_version})
set(LESSON_GIF_VERSION ${lesson_giflib_version})
set(LESSON_MINGW_VERSION ${lesson_mingw-w64_version})
if(NOT LESSON_QT_VERSION OR NOT LESSON_QT_TRANSLATIONS_VERSION OR NOT LESSON_JPEG_VERSION
   OR NOT LESSON_GIF_VERSION OR NOT LESSON_MINGW_VERSION)
  message(FATAL_ERROR "Cannot read the source versions from ${lesson_libs_notes}/versions.txt")
endif()
# The compiler's runtime DLLs come from this machine's compiler; the Debian source they are built
# from, as scripts/windows/cross-sources.sh fetched it beside the others.
if(NOT LESSON_HOST_SOURCES OR NOT EXISTS ${LESSON_HOST_SOURCES}/versions.txt)
  message(FATAL_ERROR "LESSON_HOST_SOURCES names no fetched sources of the compiler's runtime "
                      "(scripts/windows.sh sets it)")
endif()
file(STRINGS ${LESSON_HOST_SOURCES}/versions.txt lesson_host_versions REGEX "^gcc-[0-9]+ ")
list(LENGTH lesson_host_versions lesson_host_count)
if(NOT lesson_host_count EQUAL 1)
  message(FATAL_ERROR "${LESSON_HOST_SOURCES}/versions.txt names not one gcc source")
endif()
string(REGEX REPLACE "^([^ ]+) ([0-9]+:)?(.*)$" "\\1;\\3" lesson_host_versions
       "${lesson_host_versions}")
list(GET lesson_host_versions 0 LESSON_GCC_SOURCE)
list(GET lesson_host_versions 1 LESSON_GCC_VERSION)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/SOURCES.txt.in
               ${lesson_windows_out}/SOURCES.txt @ONLY NEWLINE_STYLE CRLF)
# Windows' text files end their lines with CR LF.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE lesson_gpl)
string(REPLACE "\n" "\r\n" lesson_gpl "${lesson_gpl}")
file(WRITE ${lesson_windows_out}/LICENSE.txt "${lesson_gpl}")
install(FILES ${lesson_windows_out}/LICENSE.txt ${lesson_windows_out}/SOURCES.txt DESTINATION .)

# The installer's licence page: a Russian lead-in, the notice of the sources, then the GPL-3.
# NSIS reads a text file as UTF-8 when it starts with the byte order mark.
file(READ ${PROJECT_SOURCE_DIR}/packaging/windows/licence-lead-in.txt lesson_lead_in)
file(READ ${lesson_windows_out}/SOURCES.txt lesson_sources_notice)
# The page's box wraps the text to its own width, so each paragraph goes in as one line
# (packaging/windows/unwrap-paragraphs.awk); hard-wrapped, it would wrap raggedly.
set(lesson_page "${lesson_lead_in}\n${lesson_sources_notice}\n${lesson_gpl}")
string(REPLACE "\r\n" "\n" lesson_page "${lesson_page}")
file(WRITE ${lesson_windows_out}/licence-page-wrapped.txt "${lesson_page}")
find_program(LESSON_AWK awk REQUIRED)
execute_process(COMMAND ${LESSON_AWK} -f ${PROJECT_SOURCE_DIR}/packaging/windows/unwrap-paragraphs.awk
                        ${lesson_windows_out}/licence-page-wrapped.txt
                OUTPUT_VARIABLE lesson_page RESULT_VARIABLE lesson_unwrapped)
if(NOT lesson_unwrapped EQUAL 0)
  message(FATAL_ERROR "awk could not join the licence page's paragraphs")
endif()
string(REPLACE "\n" "\r\n" lesson_page "${lesson_page}")
string(ASCII 239 187 191 lesson_bom)
file(WRITE ${lesson_windows_out}/licence-page.txt "${lesson_bom}${lesson_page}")
set(CPACK_RESOURCE_FILE_LICENSE ${lesson_windows_out}/licence-page.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE
             ${PROJECT_SOURCE_DIR}/packaging/windows/licence-lead-in.txt
             ${PROJECT_SOURCE_DIR}/packaging/windows/unwrap-paragraphs.awk
             ${lesson_libs_notes}/versions.txt ${LESSON_HOST_SOURCES}/versions.txt)

# Everything shipped is stripped, the DLLs that come from elsewhere too, once, here: both packers
# then take these very files. strip writes the PE time stamp afresh; with SOURCE_DATE_EPOCH set it
# writes that time, so that a build of the same commit gives the same bytes. The time is the
# environment's SOURCE_DATE_EPOCH (scripts/windows.sh sets it) or else the time of the commit the
# source tree is at, read when installing.
if(NOT CMAKE_STRIP)
  message(FATAL_ERROR "No strip program for the Windows build")
endif()
find_program(LESSON_TOUCH touch REQUIRED)
find_package(Git REQUIRED)
install(CODE "
  set(epoch \"\$ENV{SOURCE_DATE_EPOCH}\")
  if(epoch STREQUAL \"\")
    execute_process(COMMAND \"${GIT_EXECUTABLE}\" -C \"${PROJECT_SOURCE_DIR}\" log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE read)
    if(NOT read EQUAL 0 OR NOT epoch MATCHES \"^[0-9]+\$\")
      message(FATAL_ERROR \"No SOURCE_DATE_EPOCH, and git cannot give the commit's time\")
    endif()
  elseif(NOT epoch MATCHES \"^[0-9]+\$\")
    message(FATAL_ERROR \"SOURCE_DATE_EPOCH is not a number of seconds: \${epoch}\")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} \"\${epoch}\")
  file(GLOB_RECURSE shipped \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.exe\"
                             \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
  foreach(binary IN LISTS shipped)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${binary}\"
                    RESULT_VARIABLE stripped)
    if(NOT stripped EQUAL 0)
      message(FATAL_ERROR \"strip failed on \${binary}\")
    endif()
  endforeach()
")

# Both programs are signed when a code-signing certificate is given (LESSON_SIGN_PKCS12, read by
# scripts/windows/sign.sh at install time), after stripping; the installer and its uninstaller are
# signed as makensis writes them, the MSI by scripts/windows.sh.
set(LESSON_SIGN_SCRIPT ${PROJECT_SOURCE_DIR}/scripts/windows/sign.sh)
install(CODE "
  execute_process(COMMAND \"${LESSON_SIGN_SCRIPT}\"
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lensdeck.exe\"
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/sizeladder.exe\"
                  RESULT_VARIABLE signed)
  if(NOT signed EQUAL 0)
    message(FATAL_ERROR \"signing the programs failed\")
  endif()
")
set(CPACK_LESSON_SIGN_SCRIPT ${LESSON_SIGN_SCRIPT})

# Every file and folder then carries that time, which both packers store with the file.
install(CODE "
  file(GLOB_RECURSE laid_out LIST_DIRECTORIES true \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*\")
  execute_process(COMMAND \"${LESSON_TOUCH}\" -h -d \"@\$ENV{SOURCE_DATE_EPOCH}\" \${laid_out}
                  RESULT_VARIABLE touched)
  if(NOT touched EQUAL 0)
    message(FATAL_ERROR \"touch could not date the program folder\")
  endif()
")

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME AstronomyLesson)
set(CPACK_PACKAGE_VENDOR AstronomyLesson)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Two programs for a school astronomy lesson")
set(CPACK_PACKAGE_INSTALL_DIRECTORY AstronomyLesson)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY AstronomyLesson)
# The installer's name without ".exe"; the tests under Wine run it.
set(LESSON_INSTALLER_NAME AstronomyLesson-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_FILE_NAME ${LESSON_INSTALLER_NAME})
# The installer packs the program folder that `cmake --install` laid out (scripts/windows.sh puts
# it here), as the MSI does, rather than installing, stripping and dating a copy of its own: both
# ship the same bytes of each file.
set(LESSON_PROGRAM_DIR ${PROJECT_BINARY_DIR}/program)
set(CPACK_INSTALL_CMAKE_PROJECTS "")
set(CPACK_INSTALLED_DIRECTORIES "${LESSON_PROGRAM_DIR};.")
set(CPACK_LESSON_PROGRAM_DIR ${LESSON_PROGRAM_DIR})
# The installer is written from our own template, cmake/NSIS.template.in, which CPack finds on the
# module path; these are the values it takes beside CPack's own.
set(CPACK_NSIS_DISPLAY_NAME "${LESSON_PRODUCT_NAME}")
set(CPACK_NSIS_PACKAGE_NAME "${LESSON_PRODUCT_NAME}")
set(CPACK_NSIS_INSTALLED_ICON_NAME lensdeck.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/lensdeck/pictures/icons/lensdeck.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/lensdeck/pictures/icons/lensdeck.ico)
set(CPACK_LESSON_PUBLISHER "${LESSON_PUBLISHER}")
set(CPACK_LESSON_COPYRIGHT "${LESSON_COPYRIGHT}")
set(CPACK_LESSON_INSTALLER_DESCRIPTION "${LESSON_PRODUCT_NAME}: установка")
set(CPACK_LESSON_VERSION4
    ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
# The Start-menu folder and its entries, program=name, each with its program's own icon; the MSI
# takes the same.
set(LESSON_MENU_FOLDER "${LESSON_PRODUCT_NAME}")
set(LESSON_MENU_ENTRIES "lensdeck=Телескопы" "sizeladder=Структура")
set(CPACK_LESSON_MENU_FOLDER "${LESSON_MENU_FOLDER}")
foreach(entry IN LISTS LESSON_MENU_ENTRIES)
  string(REPLACE "=" ";" entry "${entry}")
  list(GET entry 0 entry_program)
  list(GET entry 1 entry_name)
  set(CPACK_LESSON_ENTRY_${entry_program} "${entry_name}")
endforeach()

# The MSI of the same folder, which scripts/windows/msi.sh builds with wixl from these files. The
# UpgradeCode is fixed for good: it is what makes a later version replace an earlier one.
set(LESSON_MSI_UPGRADE_CODE 4CCBC387-0252-4C0B-8426-7AA6BE307A3F)
set(LESSON_MSI_LINKS_GUID 32BFFDD2-843C-48DF-B62B-B638E7CBB917)
set(LESSON_MSI_FOLDER_GUID 9E3C6F0A-5D21-4B8E-A7C4-6F1D2B8E3A95)
set(LESSON_MSI_NAME AstronomyLesson-${PROJECT_VERSION}-win64.msi)
set(LESSON_COPYRIGHT_ASCII
    "(c) ${LESSON_RELEASE_YEAR} ${LESSON_PUBLISHER}. GNU GPL, version 3 or later (GPL-3.0-or-later)")
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/AstronomyLesson.wxs.in
               ${lesson_windows_out}/AstronomyLesson.wxs @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/msi-names.txt.in
               ${lesson_windows_out}/msi-names.txt @ONLY)
file(COPY ${PROJECT_SOURCE_DIR}/lensdeck/pictures/icons/lensdeck.ico
          ${PROJECT_SOURCE_DIR}/sizeladder/pictures/icons/sizeladder.ico
     DESTINATION ${lesson_windows_out})

include(CPack)
