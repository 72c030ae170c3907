# SPDX-License-Identifier: MIT
# Read by cpack each time it makes a package, however it is started (cpack, cpack -G DEB, the
# `package` target).
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)

# Without dpkg-shlibdeps cpack only warns and writes a package with no Depends, whose program
# then cannot find Qt; without `file` it cannot tell which files are programs. The variables
# are those CPack's Debian generator looks the tools up by, so that a builder's own choice
# (cpack -D SHLIBDEPS_EXECUTABLE=...) is checked too.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(zel_missing "")
    find_program(SHLIBDEPS_EXECUTABLE dpkg-shlibdeps)
    find_program(FILE_EXECUTABLE file)
    if(NOT SHLIBDEPS_EXECUTABLE OR NOT EXISTS "${SHLIBDEPS_EXECUTABLE}")
        list(APPEND zel_missing dpkg-shlibdeps)
    endif()
    if(NOT FILE_EXECUTABLE OR NOT EXISTS "${FILE_EXECUTABLE}")
        list(APPEND zel_missing file)
    endif()
    if(zel_missing)
        list(LENGTH zel_missing zel_count)
        list(JOIN zel_missing " and " zel_names)
        set(zel_verb "is")
        if(zel_count GREATER 1)
            set(zel_verb "are")
        endif()
        message(FATAL_ERROR "Not making the Debian package: ${zel_names} ${zel_verb} missing. "
                            "cpack needs dpkg-shlibdeps (package dpkg-dev) and file to find "
                            "the libraries the package depends on; without them the package "
                            "would name none. Install them with apt-get install dpkg-dev "
                            "file, or run ./build.sh package, which does.")
    endif()
endif()

# The same sources give the same package: every date in it is SOURCE_DATE_EPOCH, which is
# the time of the last commit unless the builder sets it, or outside a git checkout the day
# of the newest release in CHANGELOG.md.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C "${CPACK_ZEL_SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE zel_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE zel_status ERROR_QUIET)
    if(NOT zel_status EQUAL 0 OR NOT zel_epoch MATCHES "^[0-9]+$")
        set(zel_epoch "${CPACK_ZEL_RELEASE_EPOCH}")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${zel_epoch}")
endif()
cmake_policy(POP)
