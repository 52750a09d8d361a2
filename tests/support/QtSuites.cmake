# One ctest entry per Qt Test class, so that a failure names its suite. The
# classes are read from the sources' MORVISK_TEST_SUITE(...) lines, so a new
# suite needs no second list here.
#   morvisk_add_qt_suites(TARGET target PREFIX name SOURCES files...
#                         [TIMEOUT seconds] [ENVIRONMENT list])
function(morvisk_add_qt_suites)
    cmake_parse_arguments(ARG "" "TARGET;PREFIX;TIMEOUT" "SOURCES;ENVIRONMENT" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    if(NOT ARG_ENVIRONMENT)
        set(ARG_ENVIRONMENT "${MORVISK_QT_TEST_ENVIRONMENT}")
    endif()
    foreach(source IN LISTS ARG_SOURCES)
        file(STRINGS ${source} lines REGEX "^MORVISK_TEST_SUITE\\(")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^MORVISK_TEST_SUITE\\(([A-Za-z0-9_]+)\\).*" "\\1" suite "${line}")
            add_test(NAME ${ARG_PREFIX}.${suite} COMMAND ${ARG_TARGET} ${suite})
            set_tests_properties(${ARG_PREFIX}.${suite} PROPERTIES
                ENVIRONMENT "${ARG_ENVIRONMENT}" TIMEOUT ${ARG_TIMEOUT} LABELS gui)
        endforeach()
    endforeach()
endfunction()
