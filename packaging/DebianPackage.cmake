# What the Debian package says of itself; CPack packs what `cmake --install`
# puts in place.
set(CPACK_PACKAGE_NAME bitwright)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Bitwright developers")
set(CPACK_PACKAGE_CONTACT "The Bitwright developers <bitwright@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Edit bits, convert byte orders and text encodings")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop utility for programmers: a 64-bit register edited bit by bit, in hex and decimal; bit, shift and arithmetic operations with overflow checks; byte-order conversion; a text shown as UTF-16, ANSI code page and UTF-8 bytes; MD5 and CRC-32/CRC-64 of texts and files.")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Dependencies come from the shared libraries the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The captions are Chinese: a font that has them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
