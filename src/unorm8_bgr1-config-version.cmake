# The version of the builds installed here. They suit a consumer only if one of them has its
# pointer size, since either build may be installed without the other.
include("${CMAKE_CURRENT_LIST_DIR}/unorm8_bgr1-version-number.cmake")
if(NOT CMAKE_SIZEOF_VOID_P)
  set(PACKAGE_VERSION "${PACKAGE_VERSION} (enable C or C++ first)")
  set(PACKAGE_VERSION_UNSUITABLE TRUE)
  return()
endif()
math(EXPR _unorm8_bgr1_bits "8 * ${CMAKE_SIZEOF_VOID_P}")
if(NOT EXISTS "${CMAKE_CURRENT_LIST_DIR}/unorm8_bgr1-targets-${_unorm8_bgr1_bits}.cmake")
  set(PACKAGE_VERSION "${PACKAGE_VERSION} (no ${_unorm8_bgr1_bits}-bit build)")
  set(PACKAGE_VERSION_UNSUITABLE TRUE)
endif()
unset(_unorm8_bgr1_bits)
