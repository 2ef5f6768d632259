# The floors of the program, bottom to top, and the judge of what a build
# includes: each target names the targets whose headers it may include
# besides its own, and may include what those may (a target may name only
# targets on lines above it). A header belongs to the target that compiles
# the source of its name beside it ("X.h" beside "X.cpp"); one with no source
# of its own belongs to the lowest target that compiles anything in its
# folder or, failing that, in the nearest folder above it, and what it
# includes in turn is judged in every file that includes it. Headers the
# build makes, and those outside the source tree, are judged by what they
# include in turn. The lists judged are the compiler's own (its dependency
# lists), so every spelling of an include, macros and conditions are judged as
# the compiler read them.
#
# Targets are named, not folders: a target may move to another folder and
# keeps its floor.
set(IncludeFloors
    "kelo:"
    # The document library's objects (OutputKelo and its tests' static copy).
    "outputkelo_objects: kelo"
    # The wizard compiles kelo's code page files in and links nothing of ours.
    "registerkelo_core: kelo"
    "RegisterKelo: registerkelo_core"
    "sorvane_services: kelo"
    # The settings store includes only kelo; the model and the window
    # helpers reach it without each other.
    "sorvane_settings: kelo"
    "sorvane_format: sorvane_services"
    "sorvane_print: sorvane_format outputkelo_objects"
    "sorvane_project: sorvane_print sorvane_settings"
    # The window helpers sit below the option dialogs and the windows.
    "sorvane_ui_helpers: sorvane_services sorvane_settings"
    "sorvane_option_controls: sorvane_ui_helpers"
    "sorvane_format_forms: sorvane_option_controls sorvane_project"
    "sorvane_print_forms: sorvane_option_controls sorvane_project"
    "sorvane_forms: sorvane_format_forms sorvane_print_forms"
    "Sorvane: sorvane_forms")

# Folders of the source tree whose objects belong to tests and benchmarks:
# they include what they test, and are not judged.
set(IncludeFloorsUnjudged tests bench)

# Reads the table into floor_targets (bottom to top), floor_rank_<target>
# and floor_allowed_<target> (itself and every target below it that it may
# include), in the caller's scope.
macro(include_floors_read)
    set(floor_targets "")
    foreach(row ${IncludeFloors})
        string(REGEX MATCH "^([^:]+):(.*)$" matched "${row}")
        set(row_target "${CMAKE_MATCH_1}")
        string(STRIP "${CMAKE_MATCH_2}" row_below)
        separate_arguments(row_below UNIX_COMMAND "${row_below}")
        list(LENGTH floor_targets floor_rank_${row_target})
        set(floor_allowed_${row_target} ${row_target})
        foreach(below ${row_below})
            if(NOT DEFINED floor_allowed_${below})
                message(FATAL_ERROR "The floor of ${row_target} names ${below}, "
                                    "which is not on a line above it")
            endif()
            list(APPEND floor_allowed_${row_target} ${floor_allowed_${below}})
        endforeach()
        list(REMOVE_DUPLICATES floor_allowed_${row_target})
        list(APPEND floor_targets ${row_target})
    endforeach()
endmacro()

# Escapes text for use inside a regular expression.
function(include_floors_regex_escape text result)
    string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" text "${text}")
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

# Reads the dependency lists of a Ninja build into, in the caller's scope:
# floor_objects (every judged object: a product source's object, in build
# order), and for each object O: floor_target_O, floor_source_O and
# floor_headers_O (the source tree's headers it includes, absolute, the
# build's own left out). Also fills floor_missing with objects of the build
# that have no complete list (not built yet, or built before their last
# change) and floor_unstated with targets that compile product sources but
# have no floor.
function(include_floors_read_build build_dir ninja source_dir)
    execute_process(COMMAND ${ninja} -C ${build_dir} -t deps
        OUTPUT_VARIABLE listing RESULT_VARIABLE result ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "ninja -t deps failed in ${build_dir}: ${error}")
    endif()
    execute_process(COMMAND ${ninja} -C ${build_dir} -t targets all
        OUTPUT_VARIABLE targets RESULT_VARIABLE result ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "ninja -t targets failed in ${build_dir}: ${error}")
    endif()
    include_floors_regex_escape("${source_dir}/" source_prefix)
    # Header lines of system headers are most of the listing: they go first,
    # in one pass.
    string(REPLACE ";" "\\;" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    list(FILTER lines INCLUDE REGEX "^[^ ]|^    [^/]|^    ${source_prefix}")
    # Every object the build compiles, and the target it belongs to.
    string(REPLACE "\n" ";" target_lines "${targets}")
    list(FILTER target_lines INCLUDE REGEX "^[^:]+\\.o: C(XX)?_COMPILER__")
    set(built "")
    foreach(line ${target_lines})
        string(REGEX REPLACE ":.*" "" object "${line}")
        list(APPEND built "${object}")
    endforeach()

    set(objects "")
    set(missing "")
    set(unstated "")
    set(object "")
    set(judged FALSE)
    foreach(line ${lines})
        if(line MATCHES "^([^ ].*): #deps [0-9]+, deps mtime [0-9]+ \\(([A-Z]+)\\)$")
            set(object "${CMAKE_MATCH_1}")
            set(state "${CMAKE_MATCH_2}")
            set(judged FALSE)
            set(source "")
            if(NOT object MATCHES "(^|/)CMakeFiles/([^/]+)\\.dir/")
                set(object "")
                continue()
            endif()
            set(target "${CMAKE_MATCH_2}")
            set(seen_${object} TRUE)
            if(NOT state STREQUAL "VALID" AND DEFINED floor_rank_${target})
                list(APPEND missing "${object}")
            endif()
            continue()
        endif()
        if(object STREQUAL "")
            continue()
        endif()
        string(SUBSTRING "${line}" 4 -1 path)
        cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${build_dir}" NORMALIZE)
        if(source STREQUAL "")
            # The first entry is the object's own source.
            set(source "${path}")
            cmake_path(IS_PREFIX build_dir "${source}" NORMALIZE in_build)
            file(RELATIVE_PATH relative "${source_dir}" "${source}")
            string(REGEX MATCH "^[^/]+" top "${relative}")
            if(in_build OR relative MATCHES "^\\.\\./" OR top IN_LIST IncludeFloorsUnjudged)
                continue()
            endif()
            if(NOT DEFINED floor_rank_${target})
                list(APPEND unstated "${target} (${relative})")
                continue()
            endif()
            set(judged TRUE)
            list(APPEND objects "${object}")
            set(floor_target_${object} "${target}" PARENT_SCOPE)
            set(floor_source_${object} "${source}" PARENT_SCOPE)
            set(headers_${object} "")
            continue()
        endif()
        if(NOT judged)
            continue()
        endif()
        cmake_path(IS_PREFIX build_dir "${path}" NORMALIZE in_build)
        cmake_path(IS_PREFIX source_dir "${path}" NORMALIZE in_tree)
        if(in_tree AND NOT in_build)
            list(APPEND headers_${object} "${path}")
        endif()
    endforeach()
    foreach(object ${objects})
        set(floor_headers_${object} "${headers_${object}}" PARENT_SCOPE)
    endforeach()
    # An object of a target with a floor that has no list was never built.
    foreach(object ${built})
        if(NOT seen_${object} AND object MATCHES "(^|/)CMakeFiles/([^/]+)\\.dir/"
           AND DEFINED floor_rank_${CMAKE_MATCH_2})
            list(APPEND missing "${object}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES unstated)
    set(floor_objects "${objects}" PARENT_SCOPE)
    set(floor_missing "${missing}" PARENT_SCOPE)
    set(floor_unstated "${unstated}" PARENT_SCOPE)
endfunction()

# Fills floor_owner_<path without extension> (the target compiling the source
# of that name) and floor_folder_<folder> (the lowest target compiling a
# source in or below that folder) in the caller's scope, from the judged
# objects; the lower target wins where two compile the same source.
macro(include_floors_owners source_dir)
    include_floors_regex_escape("${source_dir}/" source_prefix_regex)
    foreach(object ${floor_objects})
        set(owner "${floor_target_${object}}")
        string(REGEX REPLACE "\\.[^./]*$" "" stem "${floor_source_${object}}")
        if(NOT DEFINED floor_owner_${stem}
           OR floor_rank_${owner} LESS floor_rank_${floor_owner_${stem}})
            set(floor_owner_${stem} "${owner}")
        endif()
        cmake_path(GET floor_source_${object} PARENT_PATH folder)
        while(NOT folder STREQUAL source_dir AND folder MATCHES "^${source_prefix_regex}")
            if(NOT DEFINED floor_folder_${folder}
               OR floor_rank_${owner} LESS floor_rank_${floor_folder_${folder}})
                set(floor_folder_${folder} "${owner}")
            endif()
            cmake_path(GET folder PARENT_PATH folder)
        endwhile()
    endforeach()
endmacro()

# The target header belongs to, or "" when no target owns its folder.
function(include_floors_owner header result)
    string(REGEX REPLACE "\\.[^./]*$" "" stem "${header}")
    if(DEFINED floor_owner_${stem})
        set(${result} "${floor_owner_${stem}}" PARENT_SCOPE)
        return()
    endif()
    cmake_path(GET header PARENT_PATH folder)
    while(folder MATCHES "^${source_prefix_regex}")
        if(DEFINED floor_folder_${folder})
            set(${result} "${floor_folder_${folder}}" PARENT_SCOPE)
            return()
        endif()
        cmake_path(GET folder PARENT_PATH folder)
    endwhile()
    set(${result} "" PARENT_SCOPE)
endfunction()

# Appends to the caller's faults one line for each header of headers that
# target may not include: "<source>: <header> (<its target>)" with names from
# source_dir.
function(include_floors_judge target source headers source_dir)
    set(found "")
    file(RELATIVE_PATH source_name "${source_dir}" "${source}")
    foreach(header ${headers})
        include_floors_owner("${header}" owner)
        file(RELATIVE_PATH header_name "${source_dir}" "${header}")
        if(owner STREQUAL "")
            string(APPEND found "${source_name} (${target}): ${header_name}, a header no target owns\n")
        elseif(NOT owner IN_LIST floor_allowed_${target})
            string(APPEND found "${source_name} (${target}): ${header_name}, of ${owner}\n")
        endif()
    endforeach()
    set(faults "${faults}${found}" PARENT_SCOPE)
endfunction()
