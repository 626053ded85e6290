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
vintora_library(bullet bullet)
vintora_library(audio openal sndfile opus)
vintora_library(video libavformat libavcodec libavutil libswscale)
