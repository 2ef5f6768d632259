# Includes point one way, down the order data flows through the program: no
# file of a folder includes a header of a folder after it in this list.
# Run as: cmake -DSOURCE_DIR=<the project> -P IncludeDirection.cmake
#
# An include is read in every spelling the compiler takes: "#", "%:" or
# blanks before "include" (and "include_next", "import"), quotes or angle
# brackets, and a path through "..", from the including file's folder or from
# any folder the build searches. What counts is the header the path reaches.
cmake_policy(VERSION 3.20)
set(folders settings services format print project ui)
# Where the compiler looks, after the including file's own folder for quotes.
set(searched ${SOURCE_DIR}/app ${SOURCE_DIR}/app/ui ${SOURCE_DIR}/kelo
    ${SOURCE_DIR}/doclib/include)

# The folder of app/ that holds path, or "" for a path elsewhere.
function(app_folder path result)
    set(${result} "" PARENT_SCOPE)
    string(LENGTH "${SOURCE_DIR}/app/" length)
    string(FIND "${path}" "${SOURCE_DIR}/app/" at)
    if(NOT at EQUAL 0)
        return()
    endif()
    string(SUBSTRING "${path}" ${length} -1 inside)
    string(REGEX MATCH "^[^/]+/" top "${inside}")
    string(REGEX REPLACE "/$" "" top "${top}")
    set(${result} "${top}" PARENT_SCOPE)
endfunction()

# The header an include line reaches, first in the compiler's order; "" when
# it reaches none of ours.
function(reached_header file line result)
    set(${result} "" PARENT_SCOPE)
    set(directive "^[ \t]*(#|%:)[ \t]*(include|include_next|import)[ \t]*")
    if(line MATCHES "${directive}\"([^\"]*)\"")
        set(name "${CMAKE_MATCH_3}")
        get_filename_component(own "${file}" DIRECTORY)
        set(bases ${own} ${searched})
    elseif(line MATCHES "${directive}<([^>]*)>")
        set(name "${CMAKE_MATCH_3}")
        set(bases ${searched})
    else()
        return()
    endif()
    foreach(base ${bases})
        get_filename_component(candidate "${base}/${name}" ABSOLUTE)
        if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
            set(${result} "${candidate}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

set(faults "")
list(LENGTH folders count)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    list(GET folders ${index} folder)
    math(EXPR next "${index} + 1")
    if(next GREATER last)
        continue()
    endif()
    list(SUBLIST folders ${next} -1 above)
    file(GLOB_RECURSE files ${SOURCE_DIR}/app/${folder}/*.h ${SOURCE_DIR}/app/${folder}/*.cpp)
    foreach(file ${files})
        file(STRINGS ${file} lines REGEX "^[ \t]*(#|%:)[ \t]*(include|include_next|import)")
        foreach(line ${lines})
            reached_header("${file}" "${line}" header)
            app_folder("${header}" reached)
            if(reached IN_LIST above)
                file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
                string(APPEND faults "${name}: ${line}\n")
            endif()
        endforeach()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "Includes that run back up:\n${faults}")
endif()
