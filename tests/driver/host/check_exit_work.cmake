# The library leaves nothing for exit to do: it registers no destructor and no exit handler, so
# exit destroys nothing that its worker, its window or a host's exit handler may still use.
execute_process(COMMAND nm -D --undefined-only ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[A-Za-z_]*(atexit|on_exit)[A-Za-z_]*" registrations "${symbols}")
if(registrations)
  message(FATAL_ERROR "${LIBRARY} registers work for exit through: ${registrations}")
endif()
