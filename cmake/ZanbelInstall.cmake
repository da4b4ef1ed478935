# Installing Zanbel and making its Debian package.
#
# The shipped files go side by side into one program folder, PREFIX/lib/zanbel,
# as they lie in the build's bin folder; PREFIX/bin holds links to the two
# commands, so the editor finds its libraries beside its real path. Files
# made by targets that do not exist yet are installed once they do: add a
# target to ZANBEL_SHIPPED_TARGETS or a file to ZANBEL_SHIPPED_FILES.

set(ZANBEL_PROGRAM_DIR lib/zanbel)
set(ZANBEL_DESKTOP_ID dk.zanbel.Zanbel)
set(ZANBEL_DESKTOP_SRC ${CMAKE_SOURCE_DIR}/resources/desktop)

# Programs and libraries, by target name.
set(ZANBEL_SHIPPED_TARGETS zanbel zanbel-player zbgadget zbsound zanbel-cli)
# Files made by custom targets: target name, then the file in the bin folder.
set(ZANBEL_SHIPPED_FILES
    zb_puzzles  ${ZANBEL_BIN_DIR}/zanbel.pzl
    zanbel_help ${ZANBEL_BIN_DIR}/Zanbel.hlp)
# The commands put on the path.
set(ZANBEL_COMMANDS zanbel zanbel-cli)

foreach(target IN LISTS ZANBEL_SHIPPED_TARGETS)
  if(TARGET ${target})
    install(TARGETS ${target} RUNTIME DESTINATION ${ZANBEL_PROGRAM_DIR} LIBRARY DESTINATION ${ZANBEL_PROGRAM_DIR})
  endif()
endforeach()
# The libraries are data for the editor and are never linked against, but
# they keep the ordinary permissions of a shared object.
while(ZANBEL_SHIPPED_FILES)
  list(POP_FRONT ZANBEL_SHIPPED_FILES target file)
  if(TARGET ${target})
    install(FILES ${file} DESTINATION ${ZANBEL_PROGRAM_DIR})
  endif()
endwhile()

# bin/zanbel -> ../lib/zanbel/zanbel: made in the build folder, installed as links.
foreach(command IN LISTS ZANBEL_COMMANDS)
  if(TARGET ${command})
    set(link ${CMAKE_BINARY_DIR}/install-links/${command})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-links)
    file(CREATE_LINK ../${ZANBEL_PROGRAM_DIR}/${command} ${link} SYMBOLIC)
    install(FILES ${link} DESTINATION bin)
  endif()
endforeach()

# --- the desktop: menu entry, file type, icons, AppStream metadata ---
install(FILES ${ZANBEL_DESKTOP_SRC}/zanbel.desktop DESTINATION share/applications
    RENAME ${ZANBEL_DESKTOP_ID}.desktop)
install(FILES ${ZANBEL_DESKTOP_SRC}/zanbel-mime.xml DESTINATION share/mime/packages RENAME zanbel.xml)
configure_file(${ZANBEL_DESKTOP_SRC}/zanbel.metainfo.xml
    ${CMAKE_BINARY_DIR}/desktop/${ZANBEL_DESKTOP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${ZANBEL_DESKTOP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${ZANBEL_DESKTOP_SRC}/zanbel.svg DESTINATION share/icons/hicolor/scalable/apps)

# The icon at the hicolor theme's usual sizes, rasterised from the drawing.
find_program(ZANBEL_RSVG_CONVERT rsvg-convert)
set(ZANBEL_ICON_SIZES 16 22 24 32 48 64 128 256)
set(icon_outputs)
if(ZANBEL_RSVG_CONVERT)
  foreach(size IN LISTS ZANBEL_ICON_SIZES)
    set(png ${CMAKE_BINARY_DIR}/desktop/icons/${size}x${size}/zanbel.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/desktop/icons/${size}x${size}
        COMMAND ${ZANBEL_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${ZANBEL_DESKTOP_SRC}/zanbel.svg
        DEPENDS ${ZANBEL_DESKTOP_SRC}/zanbel.svg
        COMMENT "Programikon ${size}x${size}"
        VERBATIM)
    list(APPEND icon_outputs ${png})
    install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(zanbel_icons ALL DEPENDS ${icon_outputs})
else()
  message(WARNING "rsvg-convert mangler: programikonet installeres kun som SVG")
endif()

# Debian wants a copyright file and a changelog in the package's doc folder.
set(ZANBEL_DOC_DIR share/doc/zanbel)
install(FILES ${ZANBEL_DESKTOP_SRC}/copyright DESTINATION ${ZANBEL_DOC_DIR})
set(changelog ${CMAKE_BINARY_DIR}/desktop/changelog.gz)
add_custom_command(OUTPUT ${changelog}
    COMMAND gzip -9n -c ${ZANBEL_DESKTOP_SRC}/changelog > ${changelog}
    DEPENDS ${ZANBEL_DESKTOP_SRC}/changelog
    VERBATIM)
add_custom_target(zanbel_changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${ZANBEL_DOC_DIR})

# The manual pages of the two commands, in English and in Danish.
set(ZANBEL_MAN_SRC ${ZANBEL_DESKTOP_SRC}/man)
set(man_outputs)
foreach(command IN LISTS ZANBEL_COMMANDS)
  foreach(language en da)
    if(language STREQUAL "en")
      set(source ${ZANBEL_MAN_SRC}/${command}.1)
      set(folder share/man/man1)
    else()
      set(source ${ZANBEL_MAN_SRC}/${command}.${language}.1)
      set(folder share/man/${language}/man1)
    endif()
    set(page ${CMAKE_BINARY_DIR}/desktop/man/${language}/${command}.1)
    configure_file(${source} ${page} @ONLY)
    add_custom_command(OUTPUT ${page}.gz
        COMMAND gzip -9n -c ${page} > ${page}.gz
        DEPENDS ${page}
        VERBATIM)
    list(APPEND man_outputs ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${folder})
  endforeach()
endforeach()
add_custom_target(zanbel_man ALL DEPENDS ${man_outputs})

# What lintian is told about the package (why the ldconfig calls stay).
install(FILES ${ZANBEL_DESKTOP_SRC}/lintian-overrides DESTINATION share/lintian/overrides RENAME zanbel)

# The artwork and sound libraries hold data and nearly no code, so the
# linker would leave them without any library they depend on; a shared
# object is expected to name at least the C library.
foreach(library zbgadget zbsound)
  if(TARGET ${library})
    target_link_options(${library} PRIVATE "LINKER:--push-state,--no-as-needed,-lc,--pop-state")
  endif()
endforeach()

# --- the Debian package (cpack -G DEB in a release build) ---
set(CPACK_PACKAGE_NAME zanbel)
set(CPACK_PACKAGE_VENDOR "Zanbel")
set(CPACK_PACKAGE_CONTACT "Zanbel <zanbel@zanbel.dk>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zanbel.dk/")
# The first line is the synopsis; the rest, in English and Danish, is the
# long description (CPack indents it and marks the empty line).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "invention kit for children (Danish user interface)
Zanbel is an invention kit for children. A child builds an invention on a
worksheet from gadgets (number sources, sliders, keys, logic gates,
calculators, counters, displays, lamps, clocks, physics toys and sound
makers), wires them together and runs it with animation and sound.
Inventions are saved as .wgt files and can be given away as programs that
run on their own.

Zanbel er et opfindelsessæt for børn. Barnet bygger en opfindelse på et
arbejdsark af dimser (talkilder, skydere, taster, logiske porte,
regnemaskiner, tællere, skærme, lamper, ure, fysiklegetøj og lydmaskiner),
forbinder dem med ledninger og sætter opfindelsen i gang med animation og
lyd.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
