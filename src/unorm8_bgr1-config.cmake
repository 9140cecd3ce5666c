# Both builds of the library may be installed beside each other. This takes the one whose pointers
# are as wide as the consumer's.
if(NOT CMAKE_SIZEOF_VOID_P)
  set(unorm8_bgr1_FOUND FALSE)
  set(unorm8_bgr1_NOT_FOUND_MESSAGE "enable C or C++ before looking for unorm8_bgr1")
  return()
endif()
math(EXPR _unorm8_bgr1_bits "8 * ${CMAKE_SIZEOF_VOID_P}")
set(_unorm8_bgr1_targets "${CMAKE_CURRENT_LIST_DIR}/unorm8_bgr1-targets-${_unorm8_bgr1_bits}.cmake")
if(EXISTS "${_unorm8_bgr1_targets}")
  include("${_unorm8_bgr1_targets}")
else()
  set(unorm8_bgr1_FOUND FALSE)
  set(unorm8_bgr1_NOT_FOUND_MESSAGE
      "${CMAKE_CURRENT_LIST_DIR} has no ${_unorm8_bgr1_bits}-bit build of unorm8_bgr1")
endif()
unset(_unorm8_bgr1_bits)
unset(_unorm8_bgr1_targets)
