# Compile options every target of ours gets.
add_library(soundlab_options INTERFACE)
target_compile_options(soundlab_options INTERFACE -Wall -Wextra)
if(SOUNDLAB_WERROR)
    target_compile_options(soundlab_options INTERFACE -Werror)
endif()
if(SOUNDLAB_SANITIZE)
    set(_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_compile_options(soundlab_options INTERFACE ${_san})
    target_link_options(soundlab_options INTERFACE ${_san})
endif()

# Debian's hardening (stack protector, fortified functions, read-only
# relocations bound at start), as dpkg-buildflags gives it to packages. The
# build type keeps choosing optimisation and debug information; fortifying
# needs optimisation, and the sanitizers bring their own checks.
option(SOUNDLAB_HARDEN "Build with Debian's hardening flags" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(SOUNDLAB_HARDEN AND NOT SOUNDLAB_SANITIZE AND DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    ${DPKG_BUILDFLAGS} --get ${kind}
            OUTPUT_VARIABLE _flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(_flags UNIX_COMMAND "${_flags}")
        list(FILTER _flags EXCLUDE REGEX "^-(O|g|f[a-z]*-prefix-map=|Wdate-time)")
        foreach(_flag IN LISTS _flags)
            if(kind STREQUAL LDFLAGS)
                target_link_options(soundlab_options INTERFACE ${_flag})
            elseif(_flag MATCHES "^-D_FORTIFY_SOURCE")
                target_compile_options(soundlab_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:${_flag}>)
            else()
                target_compile_options(soundlab_options INTERFACE ${_flag})
            endif()
        endforeach()
    endforeach()
endif()
