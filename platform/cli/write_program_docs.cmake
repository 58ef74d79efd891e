# Writes a program's manual page and completion scripts from the program
# itself. Called with -DPROGRAM=path -DNAME=name -DDIR=share-folder.
file(MAKE_DIRECTORY ${DIR}/man/man1 ${DIR}/bash-completion/completions ${DIR}/zsh/site-functions)
foreach(pair "--man;man/man1/${NAME}.1" "--completion bash;bash-completion/completions/${NAME}"
             "--completion zsh;zsh/site-functions/_${NAME}")
  list(GET pair 0 args)
  list(GET pair 1 out)
  separate_arguments(args)
  execute_process(COMMAND ${PROGRAM} ${args} OUTPUT_FILE ${DIR}/${out} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NAME} ${args} failed (${rc})")
  endif()
endforeach()
