# Read by cpack: the package's files are dated by the last commit, not by
# when they were built, so that the same sources give the same package byte
# for byte. A SOURCE_DATE_EPOCH already set (by a distribution's builder)
# wins; then the commit time that git archive stamps into a release tarball;
# then the clone's last commit.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    file(STRINGS "${CPACK_MORVISK_SOURCE_DIR}/packaging/commit-time" epoch LIMIT_COUNT 1)
    if(NOT epoch MATCHES "^[0-9]+$")
        # Not stamped: a clone, whose file still holds git's placeholder.
        execute_process(COMMAND git -C "${CPACK_MORVISK_SOURCE_DIR}" log -1 --format=%ct
                        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE failed ERROR_QUIET)
        if(failed OR NOT epoch)
            message(FATAL_ERROR "No commit to date the package by: set SOURCE_DATE_EPOCH, "
                                "or build from a git clone or a git archive tarball")
        endif()
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
