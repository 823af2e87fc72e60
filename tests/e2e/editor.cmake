# End-to-end tests of the level editor (included by tests/e2e/CMakeLists.txt).
add_test(NAME e2e_editor_build_level
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/editor_build_level.sh ${LUNEWICK_STAGE_DIR})
set_tests_properties(e2e_editor_build_level PROPERTIES LABELS e2e TIMEOUT 400)
add_test(NAME e2e_editor_screen_modes
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/editor_screen_modes.sh ${LUNEWICK_STAGE_DIR})
set_tests_properties(e2e_editor_screen_modes PROPERTIES LABELS e2e TIMEOUT 400)
add_test(NAME e2e_editor_keeps_work
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/editor_keeps_work.sh ${LUNEWICK_STAGE_DIR})
set_tests_properties(e2e_editor_keeps_work PROPERTIES LABELS e2e TIMEOUT 400)
add_test(NAME e2e_editor_make_set
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/editor_make_set.sh ${LUNEWICK_STAGE_DIR} $<TARGET_FILE:frontend_probe>)
set_tests_properties(e2e_editor_make_set PROPERTIES LABELS e2e TIMEOUT 600)
