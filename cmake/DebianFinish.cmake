# Run by CPack on the staged package tree, before the .deb is made. Debian
# policy puts games in /usr/games (the install's data path, ../share/quorvel
# from the program's folder, holds there too), and wants manual pages and the
# changelog gzip-compressed (without a time stamp, so two builds give the
# same bytes).
file(GLOB_RECURSE staged_programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/quorvel")
foreach(program ${staged_programs})
  get_filename_component(bin "${program}" DIRECTORY)
  get_filename_component(prefix "${bin}" DIRECTORY)
  file(MAKE_DIRECTORY "${prefix}/games")
  file(RENAME "${program}" "${prefix}/games/quorvel")
  file(GLOB left_in_bin "${bin}/*")
  if(NOT left_in_bin)
    file(REMOVE_RECURSE "${bin}")
  endif()
endforeach()
file(GLOB_RECURSE staged_pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man6/quorvel.6")
foreach(page ${staged_pages})
  execute_process(COMMAND gzip -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB_RECURSE staged_docs LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/quorvel")
foreach(doc ${staged_docs})
  if(IS_DIRECTORY "${doc}")
    file(COPY_FILE "${CPACK_QUORVEL_CHANGELOG}" "${doc}/changelog")
    execute_process(COMMAND gzip -9nf "${doc}/changelog" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
