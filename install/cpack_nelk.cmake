# Read by cpack before it builds a package: the program looks for its book
# at the path compiled in from CMAKE_INSTALL_PREFIX, so the package must put
# its files under that same prefix.
if(NOT CPACK_NELK_PREFIXE STREQUAL CPACK_PACKAGING_INSTALL_PREFIX)
  message(FATAL_ERROR
    "nelk was configured with CMAKE_INSTALL_PREFIX=${CPACK_NELK_PREFIXE}, but the "
    "package installs under ${CPACK_PACKAGING_INSTALL_PREFIX}: configure the package "
    "build with -DCMAKE_INSTALL_PREFIX=${CPACK_PACKAGING_INSTALL_PREFIX}.")
endif()
