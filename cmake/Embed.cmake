# Builds files into a target:
#   vintora_embed(engine FUNCTION Vessa::EmbeddedShaders BASE <folder> FILES <file>...)
# defines `std::span<const Vessa::EmbeddedFile> FUNCTION()`, each file named by its path below BASE.
function(vintora_embed target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "FUNCTION;BASE" FILES)
    string(MAKE_C_IDENTIFIER ${arg_FUNCTION} prefix)
    set(data "")
    set(entries "")
    foreach(file IN LISTS arg_FILES)
        file(RELATIVE_PATH name ${arg_BASE} ${file})
        string(MAKE_C_IDENTIFIER ${prefix}_${name} symbol)
        string(APPEND data
            "asm(R\"(.pushsection .rodata\n${symbol}: .incbin \"${file}\"\n${symbol}_end:\n.popsection)\");\n"
            "extern \"C\" const char ${symbol}[], ${symbol}_end[];\n")
        string(APPEND entries "        {\"${name}\", {${symbol}, ${symbol}_end}},\n")
    endforeach()

    string(REGEX MATCH "^(.*)::(.*)$" _ "${arg_FUNCTION}")
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${prefix}.cpp)
    file(CONFIGURE OUTPUT ${source} @ONLY CONTENT [[
// ccache:disable (the cache cannot see the embedded files)
#include "engine/base/EmbeddedFile.h"
@data@
namespace @CMAKE_MATCH_1@ {
std::span<const Vessa::EmbeddedFile> @CMAKE_MATCH_2@() {
    static const Vessa::EmbeddedFile files[] = {
@entries@    };
    return files;
}
}
]])
    set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS "${arg_FILES}")
    target_sources(${target} PRIVATE ${source})
endfunction()
