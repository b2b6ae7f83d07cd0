# Compiler settings shared by every target: link `wren_flags`.
add_library(wren_flags INTERFACE)
target_compile_options(wren_flags INTERFACE -Wall -Wextra -ffp-contract=off)
target_compile_definitions(wren_flags INTERFACE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
# File names in assertions and debug information are relative to the project, so objects compiled in one clone
# are the same as in any other and the compiler cache serves them across folders.
target_compile_options(wren_flags INTERFACE -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
# In a unity batch a test's fixture in an anonymous namespace no longer sits in the main file, which GCC reports
# although every batch is still one translation unit.
if(CMAKE_UNITY_BUILD)
    target_compile_options(wren_flags INTERFACE -Wno-subobject-linkage)
endif()
if(WREN_WERROR)
    target_compile_options(wren_flags INTERFACE -Werror)
endif()
if(WREN_SANITIZE)
    target_compile_options(wren_flags INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                                                -fno-omit-frame-pointer)
    target_link_options(wren_flags INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# Adds every .cpp/.h below `dir` (relative to the current source dir) to `target`.
function(wren_glob_sources target dir)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
                                                "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
    target_sources(${target} PRIVATE ${srcs})
endfunction()
