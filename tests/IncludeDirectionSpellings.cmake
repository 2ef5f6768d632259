# The include guard reads every spelling the compiler takes: a small tree in
# which one file includes a header above its folder in each of them, and one
# that includes only what it may.
# Run as: cmake -DGUARD=<IncludeDirection.cmake> -DWORK_DIR=<scratch folder> -P ...
cmake_policy(VERSION 3.20)
set(tree ${WORK_DIR}/include-spellings)
file(REMOVE_RECURSE ${tree})
foreach(folder services format format/passes print project ui ui/forms)
    file(MAKE_DIRECTORY ${tree}/app/${folder})
endforeach()
file(MAKE_DIRECTORY ${tree}/kelo)
file(WRITE ${tree}/app/project/Project.h "#pragma once\n")
file(WRITE ${tree}/app/format/FormatOptions.h "#pragma once\n")
file(WRITE ${tree}/app/ui/mdlLibraryUI.h "#pragma once\n")
file(WRITE ${tree}/kelo/Paths.h "#pragma once\n")
set(up
    "#include \"project/Project.h\""
    "#include <project/Project.h>"
    "#  include \"project/Project.h\""
    "  #include \"project/Project.h\""
    "#\tinclude\t\"project/Project.h\""
    "%:include \"project/Project.h\""
    "#include\"project/Project.h\""
    "#include \"../project/Project.h\""
    "#include \"../../app/project/Project.h\""
    "#include \"./../format/../project/Project.h\""
    "#include \"format/../project/Project.h\""
    "#include_next \"project/Project.h\""
    "#import \"project/Project.h\""
    "#include \"mdlLibraryUI.h\""
    "#include \"../../ui/mdlLibraryUI.h\"")
set(allowed
    "#include \"format/FormatOptions.h\""
    "#include \"../FormatOptions.h\""
    "#include \"Paths.h\""
    "#include <vector>"
    "// #include \"project/Project.h\""
    "#include \"project/Missing.h\"")
string(JOIN "\n" text ${up} ${allowed})
file(WRITE ${tree}/app/format/passes/Up.cpp "${text}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${GUARD}
    RESULT_VARIABLE result ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "The guard passed includes that run back up")
endif()
# The error message folds runs of blanks into one.
function(folded text result)
    string(REGEX REPLACE "[ \t]+" " " text "${text}")
    string(STRIP "${text}" text)
    set(${result} "${text}" PARENT_SCOPE)
endfunction()
folded("${output}" output)
string(APPEND output "\n")
set(faults "")
foreach(line ${up})
    folded("${line}" line)
    string(FIND "${output}" "app/format/passes/Up.cpp: ${line}\n" at)
    if(at EQUAL -1)
        string(APPEND faults "not caught: ${line}\n")
    endif()
endforeach()
foreach(line ${allowed})
    folded("${line}" line)
    string(FIND "${output}" ": ${line}\n" at)
    if(NOT at EQUAL -1)
        string(APPEND faults "caught but allowed: ${line}\n")
    endif()
endforeach()
if(faults)
    message(FATAL_ERROR "${faults}\nThe guard said:\n${output}")
endif()
