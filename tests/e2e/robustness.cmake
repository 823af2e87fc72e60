# End-to-end tests of damaged and full disks: the staged tree's empty shots/,
# and F1 on a full file system (skipped where no tmpfs can be mounted).
add_test(NAME e2e_world_fresh_tree_screenshot
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/world_fresh_tree_screenshot.sh ${LUNEWICK_STAGE_DIR})
add_test(NAME e2e_world_full_disk COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/world_full_disk.sh ${LUNEWICK_STAGE_DIR})
set_tests_properties(e2e_world_fresh_tree_screenshot e2e_world_full_disk PROPERTIES LABELS e2e TIMEOUT 180)
set_tests_properties(e2e_world_full_disk PROPERTIES SKIP_RETURN_CODE 77)
