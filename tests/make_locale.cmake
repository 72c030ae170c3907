# SPDX-License-Identifier: MIT
# Makes a locale with a decimal comma for the locale tests; when it cannot, they skip.
file(MAKE_DIRECTORY "${LOCPATH}")
execute_process(COMMAND "${LOCALEDEF}" -i de_DE -f UTF-8 "${LOCPATH}/de_DE.UTF-8"
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
message(STATUS "localedef de_DE.UTF-8: ${result}")
