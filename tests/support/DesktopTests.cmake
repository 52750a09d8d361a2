# A test of the real program from outside: a Python script given the
# program's path, run on a private X display with openbox or the window
# manager WM names (with-desktop.sh), two such tests at a time (EXCLUSIVE:
# alone). NO_DESKTOP runs the script without a display. The scripts find the
# tests' expected texts through MORVISK_EXPECTED_TEXTS.
# SIZE sets the screen (1280x1024 unless given), MONITORS splits it (as
# with-desktop.sh -m takes them); SCALE runs the program with
# QT_SCALE_FACTOR, DPI on a desktop whose Xft.dpi is set; ARGS go to the
# script after the program.
#   morvisk_add_desktop_test(name script [PROGRAM target] [TIMEOUT seconds]
#                            [WM openbox|kwin|metacity|xfwm4|icewm|fluxbox] [SIZE WxH]
#                            [MONITORS list] [SCALE factor] [DPI dpi] [ARGS args...]
#                            [EXCLUSIVE] [NO_DESKTOP])
set(MORVISK_WITH_DESKTOP ${CMAKE_CURRENT_LIST_DIR}/../desktop/with-desktop.sh)

# Two desktop tests run at a time, each on its own X display: most of their
# time is spent waiting for ticks of the program's timers and for the window
# manager. Each takes one of two slots in turn; KWin and Orca, which keep a
# core busy by themselves, take both.
#   morvisk_desktop_slot(out_var [EXCLUSIVE])   the RESOURCE_LOCK value
function(morvisk_desktop_slot out_var)
    cmake_parse_arguments(ARG "EXCLUSIVE" "" "" ${ARGN})
    if(ARG_EXCLUSIVE)
        set(${out_var} "desktop_slot_1;desktop_slot_2" PARENT_SCOPE)
        return()
    endif()
    get_property(last GLOBAL PROPERTY MORVISK_DESKTOP_LAST_SLOT)
    if(last STREQUAL "1")
        set(slot 2)
    else()
        set(slot 1)
    endif()
    set_property(GLOBAL PROPERTY MORVISK_DESKTOP_LAST_SLOT ${slot})
    set(${out_var} desktop_slot_${slot} PARENT_SCOPE)
endfunction()

function(morvisk_add_desktop_test name script)
    cmake_parse_arguments(ARG "NO_DESKTOP;EXCLUSIVE" "PROGRAM;TIMEOUT;WM;SIZE;SCALE;DPI;MONITORS" "ARGS" ${ARGN})
    if(NOT ARG_PROGRAM)
        set(ARG_PROGRAM Morvisk)
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    set(command /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/${script} $<TARGET_FILE:${ARG_PROGRAM}>
        ${ARG_ARGS})
    if(ARG_NO_DESKTOP)
        add_test(NAME ${name} COMMAND ${command})
        set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS desktop
            ENVIRONMENT "MORVISK_EXPECTED_TEXTS=${MORVISK_EXPECTED_TEXTS_FILE}")
    else()
        set(desktop ${MORVISK_WITH_DESKTOP})
        if(ARG_WM)
            list(APPEND desktop -w ${ARG_WM})
        endif()
        if(ARG_SIZE)
            list(APPEND desktop -s ${ARG_SIZE})
        endif()
        if(ARG_DPI)
            list(APPEND desktop -d ${ARG_DPI})
        endif()
        if(ARG_MONITORS)
            list(APPEND desktop -m ${ARG_MONITORS})
        endif()
        set(environment "MORVISK_EXPECTED_TEXTS=${MORVISK_EXPECTED_TEXTS_FILE}")
        if(ARG_SCALE)
            list(APPEND environment "QT_SCALE_FACTOR=${ARG_SCALE}")
        endif()
        if(ARG_WM STREQUAL "kwin" OR ARG_EXCLUSIVE)
            morvisk_desktop_slot(slot EXCLUSIVE)
        else()
            morvisk_desktop_slot(slot)
        endif()
        add_test(NAME ${name} COMMAND ${desktop} ${command})
        set_tests_properties(${name} PROPERTIES
            RESOURCE_LOCK "${slot}" TIMEOUT ${ARG_TIMEOUT} LABELS desktop
            ENVIRONMENT "${environment}")
    endif()
endfunction()
