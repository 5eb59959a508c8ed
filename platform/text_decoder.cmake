# Record texts in other encodings, through Qt's converters: QtCore only, so that weiqi-tool
# needs no widgets.
add_library(weiqi_text_decoder STATIC
  ${CMAKE_CURRENT_LIST_DIR}/qt_text_decoder.h
  ${CMAKE_CURRENT_LIST_DIR}/qt_text_decoder.cpp
)
weiqi_layer_includes(weiqi_text_decoder platform)
target_link_libraries(weiqi_text_decoder PUBLIC weiqi_core Qt6::Core)
