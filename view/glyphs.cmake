# The stroke digits and the cell marks: plain C++ on a Surface, shared by the board cells
# and the printed record.
add_library(weiqi_glyphs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/move_numbers.h ${CMAKE_CURRENT_LIST_DIR}/move_numbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cell_marks.h ${CMAKE_CURRENT_LIST_DIR}/cell_marks.cpp
)
weiqi_layer_includes(weiqi_glyphs view FILES move_numbers.h cell_marks.h)
target_link_libraries(weiqi_glyphs PUBLIC weiqi_game)
set_target_properties(weiqi_glyphs PROPERTIES AUTOMOC OFF)
