# What scrambles packages and bundles. The app and the content builder must be built with the same values.
set(VINTORA_CREATE_TIME 638400000000000000 CACHE STRING "The seed of a new package's data key")
set(VINTORA_FLAG_MULTIPLIER 37 CACHE STRING "Enters the key that a file's flag gives")
set(VINTORA_RECORD_ADDEND 3 CACHE STRING "Shifts the key of the super block and of boot index entries")
set(VINTORA_HEADER_ADDEND 5 CACHE STRING "Shifts the key of the boot index header")
set(VINTORA_BUNDLE_KEY 0x5A CACHE STRING "The byte that scrambles every bundle")

foreach(setting CREATE_TIME FLAG_MULTIPLIER RECORD_ADDEND HEADER_ADDEND BUNDLE_KEY)
    set_property(SOURCE packagefs/format/Scrambling.cpp
                 APPEND PROPERTY COMPILE_DEFINITIONS VINTORA_${setting}=${VINTORA_${setting}})
endforeach()
