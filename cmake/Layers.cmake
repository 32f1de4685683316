# A folder named core/ holds platform-free logic. Its target links no Qt
# and no other library of the platform, only other cores, and gets no
# precompiled header, so that a Qt include there fails to build.
#   soundlab_core_library(TARGET [CORE_DEPENDENCY ...])  for ./core/*
function(soundlab_core_library target)
    file(GLOB sources CONFIGURE_DEPENDS core/*.cpp core/*.h)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC core)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${target} PUBLIC soundlab_options ${ARGN})
    set_property(GLOBAL APPEND PROPERTY SOUNDLAB_CORE_TARGETS ${target})
endfunction()

# Once every target exists: each core links cores alone.
function(soundlab_check_cores)
    get_property(cores GLOBAL PROPERTY SOUNDLAB_CORE_TARGETS)
    foreach(core IN LISTS cores)
        get_target_property(links ${core} LINK_LIBRARIES)
        foreach(link IN LISTS links)
            if(NOT link STREQUAL "soundlab_options" AND NOT link IN_LIST cores)
                message(FATAL_ERROR "${core} is a core library: it may link only other cores, not ${link}")
            endif()
        endforeach()
        get_target_property(pch ${core} PRECOMPILE_HEADERS)
        get_target_property(pch_from ${core} PRECOMPILE_HEADERS_REUSE_FROM)
        if(pch OR pch_from)
            message(FATAL_ERROR "${core} is a core library: it gets no precompiled header")
        endif()
    endforeach()
endfunction()
