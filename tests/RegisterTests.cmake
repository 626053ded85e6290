# Registers each test of one test program with ctest, as a call of its own, from the program's listing. ctest includes
# this from the file that vintora_tests() writes, whenever the program is newer than the list that it left, with
# PROGRAM, TESTS_FILE (the list), SKIPPED, LABEL and TIMEOUT set.
# A test's verdict is the program's status alone: 0 passed, SKIPPED skipped, anything else failed. No expression on
# its output decides it. Each call carries --vintora_test_isolated, which gives even one test a process of its own and
# has its skip end with SKIPPED.

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE status
                TIMEOUT ${TIMEOUT})
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests ended with ${status}:\n${listing}")
endif()
get_filename_component(folder "${PROGRAM}" DIRECTORY)

# Each name is a bracket argument, with as many '=' as it takes to hold any text.
set(equals "=")
while("${listing}${PROGRAM}" MATCHES "]${equals}]")
    string(APPEND equals "=")
endwhile()
set(open "[${equals}[")
set(close "]${equals}]")

# The listing becomes a list of its lines. A parameter's printout, or a name, may hold what a list reads as its own (a
# bracket groups items, a semicolon splits one, a backslash takes the next character with it): each of those stands
# in for itself as a text that the listing does not hold, and comes back in the names.
foreach(kind backslash open_bracket close_bracket semicolon)
    set(stand_in "<${kind}>")
    string(FIND "${listing}" "${stand_in}" at)
    while(at GREATER -1)
        set(stand_in "<${stand_in}>")
        string(FIND "${listing}" "${stand_in}" at)
    endwhile()
    set(${kind} "${stand_in}")
endforeach()
string(REPLACE "\\" "${backslash}" listing "${listing}")
string(REPLACE "[" "${open_bracket}" listing "${listing}")
string(REPLACE "]" "${close_bracket}" listing "${listing}")
string(REPLACE ";" "${semicolon}" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
macro(vintora_restore name)
    string(REPLACE "${semicolon}" ";" ${name} "${${name}}")
    string(REPLACE "${close_bracket}" "]" ${name} "${${name}}")
    string(REPLACE "${open_bracket}" "[" ${name} "${${name}}")
    string(REPLACE "${backslash}" "\\" ${name} "${${name}}")
endmacro()

set(script "")
foreach(line IN LISTS lines)
    # Without GoogleTest's comment of a parameter's value or type, from two blanks and a '#' on.
    string(REGEX REPLACE "  # .*" "" line "${line}")
    if(line MATCHES "^([^ ].*)\\.$")
        set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  (.+)$")
        set(test "${suite}.${CMAKE_MATCH_1}")
        vintora_restore(test)
        set(name "${open}${test}${close}")
        string(APPEND script "add_test(${name} ${open}${PROGRAM}${close} ${open}--gtest_filter=${test}${close} "
                             "--gtest_also_run_disabled_tests --vintora_test_isolated)\n"
                             "set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE ${SKIPPED} "
                             "LABELS ${LABEL} WORKING_DIRECTORY ${open}${folder}${close})\n")
        if(test MATCHES "(^|[./])DISABLED_")
            string(APPEND script "set_tests_properties(${name} PROPERTIES DISABLED TRUE)\n")
        endif()
    endif()
endforeach()
file(WRITE "${TESTS_FILE}" "${script}")
