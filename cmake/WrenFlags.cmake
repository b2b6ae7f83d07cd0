# Compiler settings shared by every target: link `wren_flags` and call wren_precompile().
add_library(wren_flags INTERFACE)
target_compile_options(wren_flags INTERFACE -Wall -Wextra -ffp-contract=off)
target_compile_definitions(wren_flags INTERFACE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
if(WREN_WERROR)
    target_compile_options(wren_flags INTERFACE -Werror)
endif()
if(WREN_SANITIZE)
    target_compile_options(wren_flags INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                                                -fno-omit-frame-pointer)
    target_link_options(wren_flags INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# The Qt headers nearly every file includes; compiled once per target.
set(WREN_PCH_CORE <QString> <QList> <QHash> <QSet> <QDateTime> <QTimeZone> <QJsonObject> <QJsonArray>
                  <QJsonValue> <QUuid> <QObject> <optional> <functional> <memory> <vector>)
set(WREN_PCH_WIDGETS ${WREN_PCH_CORE} <QWidget> <QPainter>)
set(WREN_PCH_TESTS ${WREN_PCH_WIDGETS} <gtest/gtest.h> <gmock/gmock.h>)

function(wren_precompile target)
    set(options WIDGETS TESTS)
    cmake_parse_arguments(ARG "${options}" "" "" ${ARGN})
    if(ARG_TESTS)
        target_precompile_headers(${target} PRIVATE ${WREN_PCH_TESTS})
    elseif(ARG_WIDGETS)
        target_precompile_headers(${target} PRIVATE ${WREN_PCH_WIDGETS})
    else()
        target_precompile_headers(${target} PRIVATE ${WREN_PCH_CORE})
    endif()
endfunction()

# Adds every .cpp/.h below `dir` (relative to the current source dir) to `target`.
function(wren_glob_sources target dir)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
                                                "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
    target_sources(${target} PRIVATE ${srcs})
endfunction()
