# Both builds of the library may be installed beside each other. The version file has made sure
# that the one with the consumer's pointer size is here.
math(EXPR _unorm8_bgr1_bits "8 * ${CMAKE_SIZEOF_VOID_P}")
include("${CMAKE_CURRENT_LIST_DIR}/unorm8_bgr1-targets-${_unorm8_bgr1_bits}.cmake")
unset(_unorm8_bgr1_bits)
