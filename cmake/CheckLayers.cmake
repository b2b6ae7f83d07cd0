# Fails, naming each offending include, when a layer of Wrenfold/ includes one above it: Models and Features never
# include App; Models never include Features; Features/Shared includes only itself and the art's drawings (the
# WrenArt library) besides WrenfoldKit. Run as a test: cmake -DROOT=<Wrenfold folder> -P CheckLayers.cmake
if(NOT ROOT)
    message(FATAL_ERROR "ROOT (the Wrenfold source folder) is not set")
endif()

set(offences)
# Adds every line of the files below `dir` that includes a path matching `pattern` and not `allowed`.
function(wren_check_includes dir pattern allowed)
    file(GLOB_RECURSE files "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp")
    foreach(path ${files})
        file(STRINGS "${path}" lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"${pattern}")
        foreach(line ${lines})
            if(allowed AND line MATCHES "\"${allowed}")
                continue()
            endif()
            file(RELATIVE_PATH name "${ROOT}" "${path}")
            list(APPEND offences "Wrenfold/${name}: ${line}")
        endforeach()
    endforeach()
    set(offences ${offences} PARENT_SCOPE)
endfunction()

wren_check_includes(Features "App/" "")
wren_check_includes(Models "App/" "")
wren_check_includes(Models "Features/" "")
wren_check_includes(Features/Shared "Models/" "")
wren_check_includes(Features/Shared "Features/" "Features/(Shared|Focus/Art)/")

if(offences)
    list(JOIN offences "\n" text)
    message(FATAL_ERROR "Includes that reach a layer above their own:\n${text}")
endif()
message(STATUS "The layers include only downwards.")
