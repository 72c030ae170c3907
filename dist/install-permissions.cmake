# SPDX-License-Identifier: MIT
# Runs last in `cmake --install`. CMake makes the folders an install needs with the builder's
# umask, CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS notwithstanding, so under umask 077 the
# launcher, icons and manual pages would sit in folders only root can enter. Every folder
# from the prefix down to an installed file gets read and search for everyone; bits are only
# added, so a folder that was already there (a group-writable /usr/local) keeps its mode.
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)
set(zel_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
string(REGEX REPLACE "(.)/+$" "\\1" zel_root "${zel_root}")
string(LENGTH "${zel_root}/" zel_root_length)
set(zel_folders "")
foreach(zel_file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    get_filename_component(zel_path "$ENV{DESTDIR}${zel_file}" DIRECTORY)
    set(zel_more ON)
    while(zel_more)
        string(SUBSTRING "${zel_path}/" 0 ${zel_root_length} zel_head)
        if(NOT zel_head STREQUAL "${zel_root}/" OR zel_path IN_LIST zel_folders)
            set(zel_more OFF)
        else()
            list(APPEND zel_folders "${zel_path}")
            if(zel_path STREQUAL zel_root)
                set(zel_more OFF)
            endif()
            get_filename_component(zel_path "${zel_path}" DIRECTORY)
        endif()
    endwhile()
endforeach()
if(zel_folders)
    execute_process(COMMAND chmod u+rwx,go+rx -- ${zel_folders} COMMAND_ERROR_IS_FATAL ANY)
endif()
cmake_policy(POP)
