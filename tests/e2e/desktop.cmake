# End-to-end tests of the programs as desktop citizens: the window's close
# button, sent as a window manager sends it, and the quit signals.
find_package(X11 REQUIRED)
add_executable(lunewick_wm_close ${CMAKE_CURRENT_LIST_DIR}/wm_close.cpp)
target_link_libraries(lunewick_wm_close PRIVATE lunewick_options X11::X11)
set(wm_close_path $<TARGET_FILE:lunewick_wm_close>)
add_test(NAME e2e_desktop_close_game
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/desktop_close_game.sh ${LUNEWICK_STAGE_DIR}
                 $<TARGET_FILE:frontend_probe> ${wm_close_path})
add_test(NAME e2e_desktop_close_screens
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/desktop_close_screens.sh ${LUNEWICK_STAGE_DIR}
                 $<TARGET_FILE:frontend_probe> ${wm_close_path})
add_test(NAME e2e_desktop_close_editor
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/desktop_close_editor.sh ${LUNEWICK_STAGE_DIR} ${wm_close_path})
add_test(NAME e2e_desktop_signals
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/desktop_signals.sh ${LUNEWICK_STAGE_DIR} $<TARGET_FILE:frontend_probe>)
set_tests_properties(e2e_desktop_close_game e2e_desktop_close_screens e2e_desktop_close_editor e2e_desktop_signals PROPERTIES LABELS e2e TIMEOUT 300)
