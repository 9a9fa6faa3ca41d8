# Run by CPack on the files it is about to package: Debian packages carry their manual pages
# compressed with gzip (-n: no name or time stamp, so the same page gives the same bytes).
set(page "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/man/man6/plotstead.6")
if(NOT EXISTS "${page}")
  message(FATAL_ERROR "The manual page is not among the files to package: ${page}")
endif()
execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Cannot compress ${page}")
endif()
