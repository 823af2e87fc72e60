# Installation: `cmake --install BUILD [--prefix P]` (default /usr/local).
#
#   P/games/lunewick, lunewick-editor        launchers: run the programs in the player's own
#                                            directory, $XDG_DATA_HOME/lunewick
#   P/games/lunewick-check                   a link to the level checker, run where the player is
#   P/lib/games/lunewick/                    the programs themselves (the checker too), and a link to patches.dat
#                                            (the MIDI player looks beside the program)
#   P/share/games/lunewick/                  read-only content: data/ and patches.dat
#   P/share/applications, metainfo, icons, man/man6
#
# Every path is relative to the prefix, and the launchers find the rest from
# where they lie, so an installed tree can be moved as a whole; only the
# desktop entries name the launchers by their absolute path (install again
# after a move).
#
# Nothing is ever written into the installed tree: the programs write below
# their working directory only, and the library's own settings live in memory.
include(GNUInstallDirs)

set(LUNEWICK_SHARE_DIR "${CMAKE_INSTALL_DATAROOTDIR}/games/lunewick")
set(LUNEWICK_PROGRAMS_DIR "${CMAKE_INSTALL_LIBDIR}/games/lunewick")
set(LUNEWICK_LAUNCHER_DIR "games")
set(DESKTOP_DIR "${CMAKE_SOURCE_DIR}/assets/desktop")

install(TARGETS lunewick lunewick-editor RUNTIME DESTINATION "${LUNEWICK_PROGRAMS_DIR}")
install(FILES "${LUNEWICK_STAGE_DIR}/patches.dat" DESTINATION "${LUNEWICK_SHARE_DIR}")
# The staged content, without what a player's run of the staged tree may have written there.
install(DIRECTORY "${LUNEWICK_STAGE_DIR}/data" DESTINATION "${LUNEWICK_SHARE_DIR}"
  PATTERN "settings.txt" EXCLUDE
  PATTERN "ed_settings.txt" EXCLUDE
  PATTERN "key_bindings.txt" EXCLUDE
  PATTERN "saves" EXCLUDE
  PATTERN "*.tmp-*" EXCLUDE)
file(RELATIVE_PATH rel_patches "/${LUNEWICK_PROGRAMS_DIR}" "/${LUNEWICK_SHARE_DIR}/patches.dat")
install(CODE "file(CREATE_LINK \"${rel_patches}\"
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${LUNEWICK_PROGRAMS_DIR}/patches.dat\" SYMBOLIC)")

file(RELATIVE_PATH REL_SHARE "/${LUNEWICK_LAUNCHER_DIR}" "/${LUNEWICK_SHARE_DIR}")

# The level checker needs no working directory of its own: it lies beside the
# other programs (the editor's Check starts it there) and finds the installed
# content from where it lies; the player runs it through a link among the launchers.
if(TARGET lunewick-check)
  install(TARGETS lunewick-check RUNTIME DESTINATION "${LUNEWICK_PROGRAMS_DIR}")
  file(RELATIVE_PATH rel_content "/${LUNEWICK_PROGRAMS_DIR}" "/${LUNEWICK_SHARE_DIR}")
  target_compile_definitions(lunewick-check PRIVATE LUNEWICK_INSTALLED_CONTENT="${rel_content}")
  file(RELATIVE_PATH rel_checker "/${LUNEWICK_LAUNCHER_DIR}" "/${LUNEWICK_PROGRAMS_DIR}/lunewick-check")
  install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${LUNEWICK_LAUNCHER_DIR}\")
    file(CREATE_LINK \"${rel_checker}\"
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${LUNEWICK_LAUNCHER_DIR}/lunewick-check\" SYMBOLIC)")
endif()
file(RELATIVE_PATH REL_PROGRAMS "/${LUNEWICK_LAUNCHER_DIR}" "/${LUNEWICK_PROGRAMS_DIR}")
foreach(PROGRAM lunewick lunewick-editor)
  configure_file("${DESKTOP_DIR}/launcher.sh.in" "${CMAKE_BINARY_DIR}/launchers/${PROGRAM}" @ONLY)
  install(PROGRAMS "${CMAKE_BINARY_DIR}/launchers/${PROGRAM}" DESTINATION "${LUNEWICK_LAUNCHER_DIR}")
endforeach()

# Desktop entries name their launcher by its absolute path, known only at install
# time (`--prefix`): each is written into the build tree then and installed from there.
foreach(entry "Lunewick;lunewick" "LunewickEditor;lunewick-editor")
  list(GET entry 0 ID)
  list(GET entry 1 PROGRAM)
  set(written "${CMAKE_BINARY_DIR}/desktop/org.lunewick.${ID}.desktop")
  install(CODE "set(LUNEWICK_DESKTOP_TEMPLATE \"${DESKTOP_DIR}/org.lunewick.${ID}.desktop.in\")
    set(LUNEWICK_DESKTOP_OUT \"${written}\")
    set(LUNEWICK_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/${LUNEWICK_LAUNCHER_DIR}/${PROGRAM}\")
    include(\"${CMAKE_SOURCE_DIR}/tools/install_desktop_entry.cmake\")
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/applications\"
      TYPE FILE FILES \"${written}\")")
endforeach()
install(FILES "${DESKTOP_DIR}/org.lunewick.Lunewick.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/metainfo")
install(FILES "${DESKTOP_DIR}/lunewick.6" "${DESKTOP_DIR}/lunewick-editor.6" "${DESKTOP_DIR}/lunewick-check.6"
  DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
foreach(size 32 64 128 256)
  install(FILES "${LUNEWICK_ICON_DIR}/${size}/lunewick.png" "${LUNEWICK_ICON_DIR}/${size}/lunewick-editor.png"
    DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
