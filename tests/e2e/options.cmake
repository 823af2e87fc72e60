# End-to-end tests of the options and the key configuration.
add_test(NAME e2e_options_keys
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/options_keys.sh ${LUNEWICK_STAGE_DIR} $<TARGET_FILE:frontend_probe>)
set_tests_properties(e2e_options_keys PROPERTIES LABELS e2e TIMEOUT 300)
add_test(NAME e2e_options_sets_erase
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/options_sets_erase.sh ${LUNEWICK_STAGE_DIR} $<TARGET_FILE:frontend_probe>)
set_tests_properties(e2e_options_sets_erase PROPERTIES LABELS e2e TIMEOUT 300)
