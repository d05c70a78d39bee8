# Precompiled headers. Every unit of a widget layer parses the same Qt and standard headers
# again, and every test unit also GoogleTest and GoogleMock: compiled once per library, and
# once for all the test programs, they cost one parse instead of hundreds. Only headers of the
# system and of Qt belong here, never ours: a unit must still compile from its own includes
# (the layer check reads them), and a change to one of our headers must not rebuild the lot.
# CMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them.

# A package update may replace a system header by one of an older date, which the build's date
# comparison takes for unchanged; the precompiled headers then hold a header that is no longer
# there, and Clang refuses every unit compiled with them. Each build first writes a header that
# names the state of the folders the compiler and its libraries read headers from, changed only
# when that state changes; every precompiled header includes it, so such an update remakes them.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ZELMOT_SYSTEM_HEADERS_DIGEST ${CMAKE_BINARY_DIR}/precompiled/system_headers_digest.h)
set(zelmot_system_header_folders ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
foreach(library Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Network Qt6::Pdf
        GTest::gtest GTest::gmock)
    get_target_property(folders ${library} INTERFACE_INCLUDE_DIRECTORIES)
    if(folders)
        list(APPEND zelmot_system_header_folders ${folders})
    endif()
endforeach()
list(REMOVE_DUPLICATES zelmot_system_header_folders)
add_custom_target(system_headers_digest
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/system_headers_digest.py
        ${ZELMOT_SYSTEM_HEADERS_DIGEST} ${zelmot_system_header_folders}
    BYPRODUCTS ${ZELMOT_SYSTEM_HEADERS_DIGEST}
    COMMENT "Checking the system headers of the precompiled headers"
    VERBATIM)

#     zelmot_precompile(target HEADER...)
function(zelmot_precompile target)
    add_dependencies(${target} system_headers_digest)
    target_precompile_headers(${target} PRIVATE "${ZELMOT_SYSTEM_HEADERS_DIGEST}" ${ARGN})
endfunction()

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
    zelmot_precompile(${target}
        ${ZELMOT_PRECOMPILED_STANDARD} ${ZELMOT_PRECOMPILED_QT} ${ZELMOT_PRECOMPILED_QT_WIDGETS})
endfunction()

#     zelmot_precompile_core(platform)
# for a library of Qt Core and the standard library.
function(zelmot_precompile_core target)
    zelmot_precompile(${target}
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
zelmot_precompile(test_precompiled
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
