# Copies the player's first files (options, save-slot list) into the working
# folder, each only where the player has none yet: a rebuild must not undo
# the player's options or forget saved games.
#   cmake -DSOURCE=<folder> -DDESTINATION=<folder> -P copy_missing.cmake
file(GLOB_RECURSE files RELATIVE ${SOURCE}/files ${SOURCE}/files/*)
foreach(f ${files})
  if(NOT EXISTS ${DESTINATION}/${f})
    message(STATUS "content: first ${f}")
    get_filename_component(folder ${DESTINATION}/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(COPY_FILE ${SOURCE}/files/${f} ${DESTINATION}/${f})
  endif()
endforeach()
