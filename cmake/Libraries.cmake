find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

# Makes the target PkgConfig::<name> from one or more pkg-config modules.
macro(vintora_library name)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET ${ARGN})
endmacro()

vintora_library(fmt fmt)
vintora_library(lua lua5.4-c++) # The C++ build: a Lua error unwinds through destructors.
vintora_library(crypto libcrypto)
vintora_library(pugixml pugixml)
vintora_library(protobuf protobuf)
vintora_library(zip minizip zlib)
vintora_library(curl libcurl)
vintora_library(websockets libwebsockets libssl)
vintora_library(httplib cpp-httplib)
vintora_library(sdl sdl2)
vintora_library(gl egl glesv2)
vintora_library(stb stb)
vintora_library(freetype freetype2)
vintora_library(pcre libpcre2-16)
vintora_library(bullet bullet)
vintora_library(audio openal sndfile opus)
vintora_library(video libavformat libavcodec libavutil libswscale)

# GoogleTest, GoogleMock and Google Benchmark come with the tests' packages: without them the build has the programs and
# the sample alone. Installing them changes dpkg's status file, on which such a build's configuration then depends, so
# that its next build takes in the tests and benchmarks.
find_package(GTest QUIET)
find_package(benchmark QUIET)
if(NOT TARGET GTest::gmock OR NOT TARGET benchmark::benchmark)
    message(STATUS "Without GoogleTest, GoogleMock or Google Benchmark, the tests or benchmarks are left out")
    if(EXISTS /var/lib/dpkg/status)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS /var/lib/dpkg/status)
    endif()
endif()
