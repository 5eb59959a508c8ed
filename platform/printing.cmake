# Printing a page image and writing it as PDF.
target_sources(weiqi_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/printing.h
  ${CMAKE_CURRENT_LIST_DIR}/printing.cpp
)
