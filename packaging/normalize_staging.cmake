# Run by cpack once it has installed what a package holds into its staging folder, before it packs: every
# folder there, and every file that its owner may run, becomes 0755, every other file 0644, whatever the
# umask of whoever packs. install() sets the files' modes itself, but the folders it makes take the umask,
# and CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS cannot give back what a umask such as 0077 takes away.
#
# CPack reads it as CPACK_PRE_BUILD_SCRIPTS, with CPACK_TEMPORARY_DIRECTORY the staging folder and
# CPACK_MEMENTO_CHMOD from the build's CPack settings.

if(NOT IS_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}")
  message(FATAL_ERROR "no staging folder '${CPACK_TEMPORARY_DIRECTORY}' to normalise")
endif()
execute_process(COMMAND ${CPACK_MEMENTO_CHMOD} -R u=rwX,go=rX -- ${CPACK_TEMPORARY_DIRECTORY}
  COMMAND_ERROR_IS_FATAL ANY)
