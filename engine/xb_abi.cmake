# The one call's layout alone, for the engine library and the test fakes: plain C++, read from
# the top so that the engine library builds without Qt.
add_library(weiqi_xb_abi INTERFACE)
weiqi_layer_includes(weiqi_xb_abi engine FILES xb_abi.h)
