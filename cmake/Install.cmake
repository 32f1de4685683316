# What `cmake --install` puts under the prefix: the three programs with
# their manual pages, menu entries, icons and software-centre metadata, and
# the package's copyright and changelog.
include(GNUInstallDirs)

set(SOUNDLAB_APP_ID_PREFIX "cz.zvukovalaborator" CACHE STRING
    "Reverse-DNS prefix of the desktop entries', icons' and metadata's names")
set(SOUNDLAB_HOMEPAGE "https://zvukovalaborator.example" CACHE STRING
    "Home page named in the software-centre metadata and the package")
set(SOUNDLAB_SCREENSHOT_URL "${SOUNDLAB_HOMEPAGE}/docs" CACHE STRING
    "Web folder holding duoscope.png, ovtone30.png and ovtone4.png")
set(SOUNDLAB_PROGRAMS duoscope ovtone30 ovtone4)
set(SOUNDLAB_ICON_SIZES 48 128 256)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)

install(TARGETS ${SOUNDLAB_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(data_in ${PROJECT_SOURCE_DIR}/data)
set(data_out ${PROJECT_BINARY_DIR}/data)
set(generated_files)
foreach(program IN LISTS SOUNDLAB_PROGRAMS)
    set(id ${SOUNDLAB_APP_ID_PREFIX}.${program})
    # The window tells the desktop (Wayland's app id) which entry it belongs to.
    target_compile_definitions(${program} PRIVATE SOUNDLAB_DESKTOP_ID="${id}")
    configure_file(${data_in}/${program}.desktop.in ${data_out}/${id}.desktop @ONLY)
    configure_file(${data_in}/${program}.metainfo.xml.in ${data_out}/${id}.metainfo.xml @ONLY)
    install(FILES ${data_out}/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${data_out}/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    set(svg ${data_in}/icons/${program}.svg)
    install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
            RENAME ${id}.svg)
    foreach(size IN LISTS SOUNDLAB_ICON_SIZES)
        set(png ${data_out}/icons/${size}/${id}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${data_out}/icons/${size}
            COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${svg}
            DEPENDS ${svg} VERBATIM)
        list(APPEND generated_files ${png})
        install(FILES ${png}
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()

    # The manual pages, English and Czech, name the project's version. Debian
    # wants them and the changelog compressed, without a time stamp in them.
    foreach(section IN ITEMS man1 cs/man1)
        get_filename_component(lang_dir ${section} DIRECTORY)
        set(page_in ${data_in}/man/${lang_dir}/${program}.1)
        set(page ${data_out}/${section}/${program}.1)
        configure_file(${page_in} ${page} @ONLY)
        add_custom_command(OUTPUT ${page}.gz
            COMMAND ${GZIP} -9 -n -c ${page} > ${page}.gz
            DEPENDS ${page} VERBATIM)
        list(APPEND generated_files ${page}.gz)
        install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${section})
    endforeach()
endforeach()

set(changelog ${data_out}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
    COMMAND ${GZIP} -9 -n -c ${data_in}/changelog > ${changelog}
    DEPENDS ${data_in}/changelog VERBATIM)
add_custom_target(desktop_data ALL DEPENDS ${generated_files} ${changelog})

install(FILES ${data_in}/copyright ${changelog}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})
