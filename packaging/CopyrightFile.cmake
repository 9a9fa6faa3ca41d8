# The package's machine-readable copyright file (build/packaging/copyright), made from
# copyright.in at configure time. The textures carry glyphs rendered from the DejaVu fonts, so
# the copyright lines and licence of those fonts are taken from the font package's own
# copyright file on the machine that builds the game, exactly as that package states them.

set(DEJAVU_COPYRIGHT_FILE /usr/share/doc/fonts-dejavu-core/copyright CACHE FILEPATH
    "The copyright file of the DejaVu fonts the content generator renders from")

if(NOT EXISTS "${DEJAVU_COPYRIGHT_FILE}")
  message(FATAL_ERROR "${DEJAVU_COPYRIGHT_FILE} is missing: install fonts-dejavu-core")
endif()
file(READ "${DEJAVU_COPYRIGHT_FILE}" dejavu_text)
string(REGEX REPLACE "[ \t]+\n" "\n" dejavu_text "${dejavu_text}")

# The stanza of the fonts themselves ("Files: *"), not the one of the Debian packaging.
string(REGEX MATCH "\nFiles: \\*\n[^\n]+(\n[^\n]+)*" fonts_stanza "\n${dejavu_text}")
string(REGEX MATCH "\nCopyright:[^\n]*(\n [^\n]*)*" dejavu_copyright "${fonts_stanza}")
string(REGEX MATCH "\nLicense: bitstream-vera(\n [^\n]*)+" DEJAVU_LICENSE "${fonts_stanza}")
if(NOT dejavu_copyright OR NOT DEJAVU_LICENSE)
  message(FATAL_ERROR "No copyright lines or bitstream-vera licence in ${DEJAVU_COPYRIGHT_FILE}")
endif()
# Joined to our own Copyright field as continuation lines.
string(REGEX REPLACE "^\nCopyright:[ \t]*" " " DEJAVU_COPYRIGHT "${dejavu_copyright}")
string(REGEX REPLACE "\n[ \t]+" "\n " DEJAVU_COPYRIGHT "${DEJAVU_COPYRIGHT}")
string(REGEX REPLACE "^\n" "" DEJAVU_LICENSE "${DEJAVU_LICENSE}")

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)
