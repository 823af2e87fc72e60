add_test(NAME e2e_install COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install.sh ${LUNEWICK_STAGE_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(e2e_install PROPERTIES TIMEOUT 300)
