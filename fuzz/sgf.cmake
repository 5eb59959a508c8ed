# fuzz_sgf: the SGF reader on arbitrary bytes. The core is instrumented for coverage and
# checked with AddressSanitizer and UndefinedBehaviorSanitizer, like the fuzz target itself.
foreach(layer weiqi_game weiqi_scoring weiqi_record)
  target_compile_options(${layer} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
endforeach()
add_executable(fuzz_sgf ${CMAKE_CURRENT_LIST_DIR}/sgf_fuzz.cpp)
target_compile_options(fuzz_sgf PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_sgf PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_sgf PRIVATE weiqi_core)
