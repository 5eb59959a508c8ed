# Tests of the SGF reader and writer.
add_executable(sgf_tests ${CMAKE_CURRENT_LIST_DIR}/sgf_test.cpp)
target_link_libraries(sgf_tests PRIVATE weiqi_core weiqi_test_support GTest::gtest_main)
gtest_discover_tests(sgf_tests DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# Game information, comments and encodings: these need the program's text decoder (QtCore).
add_executable(sgf_texts_tests ${CMAKE_CURRENT_LIST_DIR}/sgf_texts_test.cpp)
target_link_libraries(sgf_texts_tests PRIVATE weiqi_text_decoder weiqi_test_support
  GTest::gtest_main)
gtest_discover_tests(sgf_texts_tests DISCOVERY_MODE PRE_TEST)

# The whole tree: read, written back, edited, and a line of it played.
add_executable(sgf_tree_tests ${CMAKE_CURRENT_LIST_DIR}/sgf_tree_test.cpp)
target_link_libraries(sgf_tree_tests PRIVATE weiqi_cli weiqi_test_support GTest::gtest_main)
gtest_discover_tests(sgf_tree_tests DISCOVERY_MODE PRE_TEST)

# The line a review follows through the tree, and the record's marks.
add_executable(record_line_tests ${CMAKE_CURRENT_LIST_DIR}/record_line_test.cpp)
target_link_libraries(record_line_tests PRIVATE weiqi_core weiqi_test_support GTest::gtest_main)
gtest_discover_tests(record_line_tests DISCOVERY_MODE PRE_TEST)

# Tygem's .gib and WBaduk's .ngf records.
add_executable(foreign_records_tests ${CMAKE_CURRENT_LIST_DIR}/foreign_records_test.cpp)
target_link_libraries(foreign_records_tests PRIVATE weiqi_core weiqi_test_support GTest::gtest_main)
gtest_discover_tests(foreign_records_tests DISCOVERY_MODE PRE_TEST)
