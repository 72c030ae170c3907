# SPDX-License-Identifier: MIT
# CPack pre-build script: CPack makes its staging folders with the builder's umask, so under
# umask 077 the package would install folders that only root can read. Every folder in the
# staging tree gets 0755, whatever the umask.
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)
if(NOT IS_DIRECTORY "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
    message(FATAL_ERROR "staging-permissions.cmake: no staging tree at "
                        "\"${CPACK_TEMPORARY_INSTALL_DIRECTORY}\"")
endif()
file(GLOB_RECURSE folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(APPEND folders "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
foreach(path IN LISTS folders)
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
        file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
             GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
cmake_policy(POP)
