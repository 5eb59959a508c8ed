# The SGF reader and writer; the writer names the program's version in AP[].
target_sources(weiqi_record PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sgf.h
  ${CMAKE_CURRENT_LIST_DIR}/sgf.cpp
)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/sgf.cpp TARGET_DIRECTORY weiqi_record APPEND PROPERTY
  COMPILE_DEFINITIONS WEIQI_VERSION="${PROJECT_VERSION}")
