# The pictures, the picture box and the help window, on the offscreen platform.
add_executable(help_window_test ${CMAKE_CURRENT_LIST_DIR}/help_window_test.cpp)
target_link_libraries(help_window_test PRIVATE zenovar_ui Qt6::Test)
add_test(NAME help_window_test COMMAND help_window_test)
set_tests_properties(help_window_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
