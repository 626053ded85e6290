# Declares the next floor: a static library of everything in src/<name>, which stands on the floors declared before it.
function(vintora_floor name)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${name}/*.cpp ${name}/*.h)
    list(FILTER files EXCLUDE REGEX "/main\\.cpp$")
    get_property(below GLOBAL PROPERTY VINTORA_FLOORS)
    set_property(GLOBAL APPEND PROPERTY VINTORA_FLOORS ${name})

    set(checked ${CMAKE_CURRENT_BINARY_DIR}/${name}.checked)
    add_custom_command(
        OUTPUT ${checked}
        COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_CURRENT_SOURCE_DIR}/${name} "-DALLOWED=${name};${below}"
                -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${checked}
        DEPENDS ${files}
        COMMENT "Checking the includes of ${name}"
        VERBATIM)

    add_library(${name} STATIC ${files} ${checked})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${below})
endfunction()
