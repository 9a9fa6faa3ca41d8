# Run by CPack on the files it is about to package, to lay them out as a Debian package of a
# game has them: the program in /usr/games (where a game's binary belongs; the program still
# finds its data as ../share/plotstead), and the manual page and changelog compressed with gzip
# (-n: no name or time stamp, so the same file gives the same bytes).
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

foreach(file share/man/man6/plotstead.6 share/doc/plotstead/changelog)
  if(NOT EXISTS "${usr}/${file}")
    message(FATAL_ERROR "${file} is not among the files to package")
  endif()
  execute_process(COMMAND gzip -9nf "${usr}/${file}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Cannot compress ${usr}/${file}")
  endif()
endforeach()

file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${usr}/bin/plotstead" "${usr}/games/plotstead")
file(REMOVE_RECURSE "${usr}/bin")

