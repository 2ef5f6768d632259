# The include guard judges what the compiler includes: probe files, each
# preprocessed as a file of a real target in that target's folder, with the
# target's own command, must be refused when they include a header above the
# target's floor, in every spelling the compiler takes, and let through when
# they include only what the target may.
# Run as: cmake -DSOURCE_DIR=<the project> -DBUILD_DIR=<a Ninja build of it>
#               -DNINJA=<ninja> -DGENERATOR=<the build's generator>
#               -DWORK_DIR=<scratch folder> -DCASES=spellings|floors -P ...
cmake_policy(VERSION 3.22)
if(NOT GENERATOR MATCHES "Ninja")
    message("Skipped: the include guard reads a Ninja build's dependency lists")
    return()
endif()

# Rows: "<target>|<the probe's text>|refused" or "...|allowed". A probe sits in
# the folder of its target's first source, so a path from the including file's
# own folder reaches what it would from there.
set(model "\"project/Project.h\"")
set(spellings
    "sorvane_format|#include ${model}|refused"
    "sorvane_format|#include <project/Project.h>|refused"
    "sorvane_format|  #  include\t${model}|refused"
    "sorvane_format|%:include ${model}|refused"
    "sorvane_format|#include${model}|refused"
    "sorvane_format|#/* the model */include ${model}|refused"
    "sorvane_format|#include /* the model */ ${model}|refused"
    "sorvane_format|#include \\\n    ${model}|refused"
    "sorvane_format|#inc\\\nlude ${model}|refused"
    "sorvane_format|#define MODEL ${model}\n#include MODEL|refused"
    "sorvane_format|#define MODEL <project/Project.h>\n#include MODEL|refused"
    "sorvane_format|#define NAMED(path) #path\n#include NAMED(project/Project.h)|refused"
    "sorvane_format|#if 1\n#include ${model}\n#endif|refused"
    "sorvane_format|#include \"../project/Project.h\"|refused"
    "sorvane_format|#include \"../../app/project/Project.h\"|refused"
    "sorvane_format|#include \"./../format/../project/Project.h\"|refused"
    "sorvane_format|#include \"format/../project/Project.h\"|refused"
    "sorvane_format|#include_next ${model}|refused"
    "sorvane_format|#import ${model}|refused"
    "sorvane_format|#include \"../ui/mdlLibraryUI.h\"|refused"
    # Reached through a header the target may include.
    "sorvane_format|#include \"services/mdlError.h\"\n#include ${model}|refused"
    "sorvane_format|#include \"format/FormatOptions.h\"|allowed"
    "sorvane_format|#include \"FormatOptions.h\"|allowed"
    "sorvane_format|#include \"passes/Pass.h\"|allowed"
    "sorvane_format|#include \"services/mdlError.h\"|allowed"
    "sorvane_format|#include \"Paths.h\"|allowed"
    "sorvane_format|#include <vector>|allowed"
    "sorvane_format|// #include ${model}|allowed"
    "sorvane_format|/*\n#include ${model}\n*/|allowed"
    "sorvane_format|#if 0\n#include ${model}\n#endif|allowed"
    "sorvane_format|#define MODEL ${model}|allowed")
# Every floor, from the target below it, in each folder: the two floors inside
# app/ui (helpers, what the dialogs share, each dialog, the windows), the two
# of the settings store and the model, and kelo below all of app.
set(floors
    "kelo|#include \"../app/services/mdlError.h\"|refused"
    "kelo|#include \"../doclib/include/OutputKelo/Document.h\"|refused"
    "outputkelo_objects|#include \"../../app/services/mdlError.h\"|refused"
    "registerkelo_core|#include \"../app/services/mdlError.h\"|refused"
    "sorvane_services|#include \"format/DoFormat.h\"|refused"
    "sorvane_services|#include \"SettingsRegistry.h\"\n#include \"project/SettingsRegistry.h\"\n#include \"settings/SettingsRegistry.h\"|refused"
    "sorvane_settings|#include ${model}|refused"
    "sorvane_settings|#include \"services/mdlError.h\"|refused"
    "sorvane_settings|#include \"format/FormatOptions.h\"|refused"
    "sorvane_format|#include \"print/DoPrint.h\"|refused"
    "sorvane_print|#include ${model}|refused"
    "sorvane_project|#include \"ui/mdlLibraryUI.h\"|refused"
    "sorvane_ui_helpers|#include \"frmMain.h\"|refused"
    "sorvane_ui_helpers|#include \"forms/frmFormatting.h\"|refused"
    "sorvane_ui_helpers|#include \"forms/OptionBindings.h\"|refused"
    "sorvane_ui_helpers|#include ${model}|refused"
    "sorvane_ui_helpers|#include \"format/FormatOptions.h\"|refused"
    "sorvane_option_controls|#include \"frmFormatting.h\"|refused"
    "sorvane_option_controls|#include ${model}|refused"
    "sorvane_format_forms|#include \"frmPrinting.h\"|refused"
    "sorvane_print_forms|#include \"../frmMain.h\"|refused"
    "sorvane_print_forms|#include \"frmFormatting.h\"|refused"
    "kelo|#include \"Paths.h\"|allowed"
    "sorvane_ui_helpers|#include \"mdlLibraryUI.h\"\n#include \"services/Progress.h\"|allowed"
    "sorvane_option_controls|#include \"OptionBindings.h\"\n#include \"EventHandler.h\"|allowed"
    "sorvane_format_forms|#include \"OptionBindings.h\"\n#include ${model}|allowed"
    "sorvane_forms|#include \"forms/frmPrinting.h\"\n#include \"frmMain.h\"|allowed")

include(${CMAKE_CURRENT_LIST_DIR}/IncludeFloors.cmake)
include_floors_read()
include_floors_read_build(${BUILD_DIR} ${NINJA} ${SOURCE_DIR})
include_floors_owners(${SOURCE_DIR})

# The compiler's command for the first object of target, less its source and
# outputs, with the folder of that source searched first, as the including
# file's own folder is.
function(target_command target result)
    set(object "")
    foreach(candidate ${floor_objects})
        if(floor_target_${candidate} STREQUAL target)
            set(object "${candidate}")
            break()
        endif()
    endforeach()
    if(object STREQUAL "")
        message(FATAL_ERROR "No object of ${target} in ${BUILD_DIR}: build it first")
    endif()
    execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -t commands ${object}
        OUTPUT_VARIABLE commands RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "No command for ${object}")
    endif()
    string(STRIP "${commands}" commands)
    string(REGEX REPLACE ".*\n" "" line "${commands}")
    separate_arguments(arguments UNIX_COMMAND "${line}")
    cmake_path(GET floor_source_${object} PARENT_PATH folder)
    set(command "")
    set(skip FALSE)
    foreach(argument ${arguments})
        if(skip)
            set(skip FALSE)
        elseif(argument MATCHES "^-(MT|MF|o|c)$")
            set(skip TRUE)
        elseif(argument MATCHES "ccache$" AND NOT command)
            # The compiler launcher goes: the probes are preprocessed only.
        elseif(NOT argument MATCHES "^-(MD|Werror)$")
            list(APPEND command "${argument}")
        endif()
    endforeach()
    list(APPEND command -iquote ${folder})
    set(${result} "${command}" PARENT_SCOPE)
endfunction()

set(rows ${${CASES}})
set(scratch ${WORK_DIR}/include-probes-${CASES})
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch})
# All probes are preprocessed at once, side by side.
set(commands "")
set(index 0)
foreach(row ${rows})
    string(REGEX MATCH "^([^|]+)\\|(.*)\\|([a-z]+)$" matched "${row}")
    set(target_${index} "${CMAKE_MATCH_1}")
    set(text_${index} "${CMAKE_MATCH_2}")
    set(expected_${index} "${CMAKE_MATCH_3}")
    file(WRITE ${scratch}/probe${index}.cpp "${text_${index}}\n")
    if(NOT DEFINED command_${target_${index}})
        target_command(${target_${index}} command_${target_${index}})
    endif()
    # Only the dependency list, missing headers taken as ones a build makes.
    list(APPEND commands COMMAND ${command_${target_${index}}} -M -MG
         -MF ${scratch}/probe${index}.d ${scratch}/probe${index}.cpp)
    math(EXPR index "${index} + 1")
endforeach()
execute_process(${commands} WORKING_DIRECTORY ${BUILD_DIR}
    RESULTS_VARIABLE results ERROR_VARIABLE errors OUTPUT_QUIET)

set(faults "")
math(EXPR last "${index} - 1")
foreach(index RANGE ${last})
    list(GET results ${index} result)
    set(shown "${target_${index}}: ${text_${index}}")
    string(REPLACE "\n" "\\n" shown "${shown}")
    if(NOT result EQUAL 0 OR NOT EXISTS ${scratch}/probe${index}.d)
        string(APPEND faults "not preprocessed (${result}): ${shown}\n")
        continue()
    endif()
    # A make rule: "<object>: <source> <header> \<newline> <header> ...".
    file(READ ${scratch}/probe${index}.d rule)
    string(REPLACE "\\\n" " " rule "${rule}")
    string(REGEX REPLACE "^[^:]*: *" "" rule "${rule}")
    string(STRIP "${rule}" rule)
    separate_arguments(paths UNIX_COMMAND "${rule}")
    set(headers "")
    foreach(path ${paths})
        cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${BUILD_DIR}" NORMALIZE)
        cmake_path(IS_PREFIX BUILD_DIR "${path}" NORMALIZE in_build)
        cmake_path(IS_PREFIX SOURCE_DIR "${path}" NORMALIZE in_tree)
        if(in_tree AND NOT in_build)
            list(APPEND headers "${path}")
        endif()
    endforeach()
    set(faults_before "${faults}")
    set(faults "")
    include_floors_judge(${target_${index}} ${scratch}/probe${index}.cpp "${headers}"
                         ${SOURCE_DIR})
    set(judged "${faults}")
    set(faults "${faults_before}")
    if(expected_${index} STREQUAL "refused" AND judged STREQUAL "")
        string(APPEND faults "let through: ${shown}\n")
    elseif(expected_${index} STREQUAL "allowed" AND NOT judged STREQUAL "")
        string(APPEND faults "refused: ${shown}\n  ${judged}")
    endif()
endforeach()
if(faults)
    message(FATAL_ERROR "${faults}\nThe compiler said:\n${errors}")
endif()
