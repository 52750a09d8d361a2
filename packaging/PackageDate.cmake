# Read by cpack: the package's files are dated by the last commit, not by
# when they were built, so that the same sources give the same package byte
# for byte. A SOURCE_DATE_EPOCH already set (by a distribution's builder)
# wins.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C "${CPACK_MORVISK_SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE failed ERROR_QUIET)
    if(failed OR NOT epoch)
        message(FATAL_ERROR "No commit to date the package by: "
                            "set SOURCE_DATE_EPOCH or build from a git clone")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
