# A folder named core/ holds platform-free logic. Its target links no Qt
# and no other library of the platform, only other cores (and libraries
# named with soundlab_core_may_link), and gets no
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

# A library without Qt or the platform that the cores may link.
function(soundlab_core_may_link library)
    set_property(GLOBAL APPEND PROPERTY SOUNDLAB_CORE_LIBRARIES ${library})
endfunction()

# Once every target exists: each core links cores alone, and the libraries
# named above.
function(soundlab_check_cores)
    get_property(cores GLOBAL PROPERTY SOUNDLAB_CORE_TARGETS)
    get_property(allowed GLOBAL PROPERTY SOUNDLAB_CORE_LIBRARIES)
    foreach(core IN LISTS cores)
        get_target_property(links ${core} LINK_LIBRARIES)
        foreach(link IN LISTS links)
            if(NOT link STREQUAL "soundlab_options" AND NOT link IN_LIST cores
               AND NOT link IN_LIST allowed)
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
