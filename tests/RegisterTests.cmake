# Registers each test of one test program with ctest, as a call of its own, from the program's listing. ctest includes
# this from the file that vintora_tests() writes, whenever the program is newer than the list that it left, with
# PROGRAM, TESTS_FILE (the list), SKIPPED, LABEL and TIMEOUT set.
# A test's verdict is the program's status alone: 0 passed, SKIPPED skipped, anything else failed. No expression on
# its output decides it.

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE status
                TIMEOUT ${TIMEOUT})
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests ended with ${status}:\n${listing}")
endif()

get_filename_component(folder "${PROGRAM}" DIRECTORY)
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
    # Without GoogleTest's comment of a parameter's value or type.
    string(REGEX REPLACE " +#.*" "" line "${line}")
    if(line MATCHES "^([^ ].*)\\.$")
        set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  (.+)$")
        set(test "${suite}.${CMAKE_MATCH_1}")
        string(APPEND script "add_test([==[${test}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${test}]==] "
                             "--gtest_also_run_disabled_tests)\n"
                             "set_tests_properties([==[${test}]==] PROPERTIES SKIP_RETURN_CODE ${SKIPPED} "
                             "LABELS ${LABEL} WORKING_DIRECTORY [==[${folder}]==])\n")
        if(test MATCHES "(^|[./])DISABLED_")
            string(APPEND script "set_tests_properties([==[${test}]==] PROPERTIES DISABLED TRUE)\n")
        endif()
    endif()
endforeach()
file(WRITE "${TESTS_FILE}" "${script}")
