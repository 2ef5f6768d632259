# Includes point one way, down the floors of tests/IncludeFloors.cmake: no
# object of a target includes a header of a target above its floor. What is
# judged is what the compiler included, from the dependency lists of a whole
# build, so it runs after the build, on its folder.
# Run as: cmake -DSOURCE_DIR=<the project> -DBUILD_DIR=<a Ninja build of it>
#               -DNINJA=<ninja> -DGENERATOR=<the build's generator> -P IncludeDirection.cmake
cmake_policy(VERSION 3.22)
if(NOT GENERATOR MATCHES "Ninja")
    message("Skipped: the include guard reads a Ninja build's dependency lists")
    return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/IncludeFloors.cmake)
include_floors_read()
include_floors_read_build(${BUILD_DIR} ${NINJA} ${SOURCE_DIR})
if(floor_unstated)
    list(JOIN floor_unstated "\n" unstated)
    message(FATAL_ERROR "Targets that compile the program's sources have no floor in "
                        "tests/IncludeFloors.cmake:\n${unstated}")
endif()
if(floor_missing)
    list(LENGTH floor_missing count)
    list(SUBLIST floor_missing 0 5 some)
    list(JOIN some "\n" some)
    message(FATAL_ERROR "${count} objects have no complete dependency list: build every "
                        "target before this test. Among them:\n${some}")
endif()
if(NOT floor_objects)
    message(FATAL_ERROR "No object of the program in ${BUILD_DIR}: build it before this test")
endif()
include_floors_owners(${SOURCE_DIR})
set(faults "")
set(headers_read FALSE)
foreach(object ${floor_objects})
    if(floor_headers_${object})
        set(headers_read TRUE)
    endif()
    include_floors_judge(${floor_target_${object}} "${floor_source_${object}}"
                         "${floor_headers_${object}}" ${SOURCE_DIR})
endforeach()
if(NOT headers_read)
    message(FATAL_ERROR "No dependency list names a header of ours: the lists were not read")
endif()
if(faults)
    message(FATAL_ERROR "Includes that run back up:\n${faults}")
endif()
