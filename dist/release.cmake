# SPDX-License-Identifier: MIT
# The releases recorded in CHANGELOG.md, for what the build writes about them. The version
# itself is project(VERSION) alone; CHANGELOG.md holds the history, newest first, as
# "## [VERSION] - YYYY-MM-DD", with an optional paragraph under the heading that sums the
# release up for software centres. Sets:
#   ZEL_RELEASE_DATE      the date of the newest release (the manual pages carry it)
#   ZEL_RELEASE_EPOCH     midnight UTC of that day, for packages made outside a git checkout
#   ZEL_METAINFO_RELEASES the AppStream <release> elements of every release
set(zel_changelog "${PROJECT_SOURCE_DIR}/CHANGELOG.md")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${zel_changelog}")
file(READ "${zel_changelog}" zel_text)
# Semicolons and brackets would disturb CMake's lists: only the headings are taken as a list.
string(REGEX MATCHALL "\n## \\[[0-9][^]\n]*\\] - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]"
       zel_headings "\n${zel_text}")
if(NOT zel_headings)
    message(FATAL_ERROR "${zel_changelog} records no release (## [VERSION] - YYYY-MM-DD)")
endif()

# Days from 1970-01-01 to a date of the proleptic Gregorian calendar (Hinnant's algorithm).
function(zel_days_since_epoch date out)
    string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" unused "${date}")
    math(EXPR y "${CMAKE_MATCH_1}")
    math(EXPR m "${CMAKE_MATCH_2}")
    math(EXPR d "${CMAKE_MATCH_3}")
    if(m LESS_EQUAL 2)
        math(EXPR y "${y} - 1")
    endif()
    math(EXPR era "${y} / 400")
    math(EXPR yoe "${y} - ${era} * 400")
    if(m GREATER 2)
        math(EXPR mp "${m} - 3")
    else()
        math(EXPR mp "${m} + 9")
    endif()
    math(EXPR doy "(153 * ${mp} + 2) / 5 + ${d} - 1")
    math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
    math(EXPR days "${era} * 146097 + ${doe} - 719468")
    set(${out} ${days} PARENT_SCOPE)
endfunction()

set(ZEL_METAINFO_RELEASES "")
set(zel_newest "")
foreach(zel_heading IN LISTS zel_headings)
    string(REGEX MATCH "\\[([^]]*)\\] - ([0-9-]+)" unused "${zel_heading}")
    set(zel_version "${CMAKE_MATCH_1}")
    set(zel_date "${CMAKE_MATCH_2}")
    if(NOT zel_newest)
        set(zel_newest "${zel_version}")
        set(ZEL_RELEASE_DATE "${zel_date}")
    endif()
    # The paragraph between the heading and the first list or sub-heading, if any.
    string(FIND "\n${zel_text}" "${zel_heading}" zel_at)
    string(LENGTH "${zel_heading}" zel_length)
    math(EXPR zel_at "${zel_at} + ${zel_length}")
    string(SUBSTRING "\n${zel_text}" ${zel_at} -1 zel_rest)
    set(zel_summary "")
    string(REGEX MATCH "^[^\n]*\n+([^#-][^#]*)" zel_found "${zel_rest}")
    if(zel_found)
        set(zel_summary "${CMAKE_MATCH_1}")
    endif()
    string(REGEX REPLACE "\n\n.*" "" zel_summary "${zel_summary}")
    string(STRIP "${zel_summary}" zel_summary)
    string(APPEND ZEL_METAINFO_RELEASES
           "    <release version=\"${zel_version}\" date=\"${zel_date}\">\n")
    if(zel_summary)
        string(REPLACE "&" "&amp;" zel_summary "${zel_summary}")
        string(REPLACE "<" "&lt;" zel_summary "${zel_summary}")
        string(REPLACE ">" "&gt;" zel_summary "${zel_summary}")
        string(REGEX REPLACE "\n *" "\n          " zel_summary "${zel_summary}")
        string(APPEND ZEL_METAINFO_RELEASES "      <description>\n        <p>\n"
               "          ${zel_summary}\n        </p>\n      </description>\n")
    endif()
    string(APPEND ZEL_METAINFO_RELEASES "    </release>\n")
endforeach()
string(REGEX REPLACE "\n$" "" ZEL_METAINFO_RELEASES "${ZEL_METAINFO_RELEASES}")

zel_days_since_epoch("${ZEL_RELEASE_DATE}" zel_days)
math(EXPR ZEL_RELEASE_EPOCH "${zel_days} * 86400")

# Raising project(VERSION) goes with a release in the history; the test `version_agrees`
# fails while they differ.
if(NOT zel_newest STREQUAL PROJECT_VERSION)
    message(WARNING "CHANGELOG.md's newest release is ${zel_newest}, but project(VERSION) is "
                    "${PROJECT_VERSION}: record the release as "
                    "\"## [${PROJECT_VERSION}] - YYYY-MM-DD\".")
endif()
