# The command-line words of driver session NAME in folder CASES (NAME.args, none without one), as a
# list in OUT; "@DATA@" stands in them for the data folder the caller gives the run.
function(driver_session_args cases name out)
  set(args "")
  if(EXISTS ${cases}/${name}.args)
    file(READ ${cases}/${name}.args args)
    string(STRIP "${args}" args)
    separate_arguments(args UNIX_COMMAND "${args}")
  endif()
  set(${out} "${args}" PARENT_SCOPE)
endfunction()
