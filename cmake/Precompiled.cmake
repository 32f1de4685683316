# Precompiled headers. Parsing Qt's and GoogleTest's headers is most of
# what a clean build costs: a test file that includes <QTest> and
# <gtest/gtest.h> spends some eight seconds of processor time on them alone.
# Each layer precompiles what its own files include most, once, and the
# targets above it with the same flags reuse that. The widget-free layers
# get no widget headers, so that one of them that uses a widget still fails
# to build.
option(SOUNDLAB_PCH "Precompile the Qt and GoogleTest headers" ON)

# ccache serves compilations that use a precompiled header only with these.
if(SOUNDLAB_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set(CMAKE_CXX_COMPILER_LAUNCHER env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# What the windows' files (common/ui, the programs, the tests) include most.
set(SOUNDLAB_WIDGETS_HEADERS
    <QApplication> <QComboBox> <QMainWindow> <QMenu> <QMenuBar> <QMessageBox>
    <QMouseEvent> <QPainter> <QPushButton> <QString> <QTimer> <QWidget>
    <algorithm> <array> <cmath> <cstdint> <functional> <memory> <string> <vector>)

function(soundlab_precompile target)
    if(SOUNDLAB_PCH)
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()

function(soundlab_reuse_precompiled target from)
    if(SOUNDLAB_PCH)
        target_precompile_headers(${target} REUSE_FROM ${from})
    endif()
endfunction()
