# Strips the staged programs before CPack archives them, as Debian's own packaging does for executables:
# the symbols, and the compiler's .comment and .note sections. A packed test program is made later from a
# copy of the stripped program, so its appended content is never stripped.
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*")
foreach(program IN LISTS programs)
  file(READ ${program} magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46") # an ELF file, not a script
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note ${program}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
