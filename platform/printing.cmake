# Printing a page image and writing it as PDF.
target_sources(weiqi_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/printing.h
  ${CMAKE_CURRENT_LIST_DIR}/printing.cpp
)
# dlopen, to read the print scheduler's answer from the libcups that Qt loaded.
target_link_libraries(weiqi_platform PRIVATE ${CMAKE_DL_LIBS})
# The book's pages drawn with Qt.
target_link_libraries(weiqi_platform PUBLIC weiqi_book_output)
