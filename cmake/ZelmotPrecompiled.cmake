# Precompiled headers. Every unit of a widget layer parses the same Qt and standard headers
# again, and every test unit also GoogleTest and GoogleMock: compiled once per library, and
# once for all the test programs, they cost one parse instead of hundreds. Only headers of the
# system and of Qt belong here, never ours: a unit must still compile from its own includes
# (the layer check reads them), and a change to one of our headers must not rebuild the lot.
# CMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them.

set(ZELMOT_PRECOMPILED_STANDARD
    <algorithm> <array> <cstdint> <cstring> <functional> <memory> <optional> <string>
    <string_view> <utility> <vector>)
set(ZELMOT_PRECOMPILED_QT
    <QCoreApplication> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QString>
    <QStringList>)
set(ZELMOT_PRECOMPILED_QT_WIDGETS
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QHBoxLayout> <QImage> <QLabel>
    <QLineEdit> <QPainter> <QPushButton> <QVBoxLayout> <QWidget>)

#     zelmot_precompile_widgets(printdialogs)
# for a library whose units are mostly forms and painting.
function(zelmot_precompile_widgets target)
    target_precompile_headers(${target} PRIVATE
        ${ZELMOT_PRECOMPILED_STANDARD} ${ZELMOT_PRECOMPILED_QT} ${ZELMOT_PRECOMPILED_QT_WIDGETS})
endfunction()

#     zelmot_precompile_core(platform)
# for a library of Qt Core and the standard library.
function(zelmot_precompile_core target)
    target_precompile_headers(${target} PRIVATE
        ${ZELMOT_PRECOMPILED_STANDARD} ${ZELMOT_PRECOMPILED_QT})
endfunction()

# The test programs share one precompiled header, built by a target of its own that links what
# every test program links, so that each program's units find it valid (the same Qt modules,
# so the same QT_*_LIB definitions). Qt Test stays out: it defines the build folder of each
# test program, which would make the header valid for one program only and differ between
# two clones of the tree, so that the compiler cache could not share it.
set(ZELMOT_TEST_QT_MODULES Qt6::Widgets Qt6::Pdf Qt6::PrintSupport Qt6::Network)
add_library(test_precompiled OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled_host.cpp)
target_link_libraries(test_precompiled PRIVATE ${ZELMOT_TEST_QT_MODULES} GTest::gtest GTest::gmock)
zelmot_test_compile_options(test_precompiled)
target_precompile_headers(test_precompiled PRIVATE
    ${ZELMOT_PRECOMPILED_STANDARD} <filesystem> <map> <set>
    ${ZELMOT_PRECOMPILED_QT} <QTemporaryDir>
    ${ZELMOT_PRECOMPILED_QT_WIDGETS} <QAction> <QRadioButton> <QToolButton>
    <gtest/gtest.h> <gmock/gmock.h>)

#     zelmot_precompile_test(tests_shell)
function(zelmot_precompile_test target)
    target_link_libraries(${target} PRIVATE ${ZELMOT_TEST_QT_MODULES})
    target_precompile_headers(${target} REUSE_FROM test_precompiled)
endfunction()

# A folder's files are compiled a few at a time as one unit: the headers they share (ours, Qt's,
# GoogleTest's) are parsed, and their templates instantiated and compiled, once per batch
# instead of once per file, which more than halves the build. A failure of a test still names
# its own file and line (__FILE__ is the included file's). Names in a file's anonymous namespace
# or declared static are shared with the other files of its batch, so they must differ; the
# classes in them are not file-local any more, which GCC would warn about for every class that
# holds one. -DZELMOT_UNITY_BUILD=OFF compiles file by file.
#     zelmot_unity_build(common)
option(ZELMOT_UNITY_BUILD "Compile each folder's files in batches" ON)
function(zelmot_unity_build target)
    if(ZELMOT_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
    endif()
endfunction()
