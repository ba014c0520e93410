# Shared compile settings and small helpers for the project's libraries and tests.
include(GoogleTest)

add_library(brookvane_options INTERFACE)
target_include_directories(brookvane_options INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_options(brookvane_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(BROOKVANE_SANITIZE)
    target_compile_options(brookvane_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                       -fno-sanitize-recover=undefined)
    target_link_options(brookvane_options INTERFACE -fsanitize=address,undefined)
endif()

# brookvane_module(NAME DIRS dir... [LIBS lib...])
# A static library of every .cpp under the given folders (relative to the source root). A module whose
# folders hold no sources yet is an interface library, so dependants link whatever is there.
function(brookvane_module name)
    cmake_parse_arguments(M "" "" "DIRS;LIBS" ${ARGN})
    set(sources)
    foreach(dir ${M_DIRS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_link_libraries(${name} PUBLIC brookvane_options ${M_LIBS})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE brookvane_options ${M_LIBS})
    endif()
endfunction()

# Adds every direct subfolder of `parent` that has a CMakeLists.txt, in name order.
function(brookvane_add_subdirectories parent)
    file(GLOB children RELATIVE ${CMAKE_SOURCE_DIR}/${parent} ${CMAKE_SOURCE_DIR}/${parent}/*)
    list(SORT children)
    foreach(child ${children})
        if(EXISTS ${CMAKE_SOURCE_DIR}/${parent}/${child}/CMakeLists.txt)
            add_subdirectory(${CMAKE_SOURCE_DIR}/${parent}/${child} ${CMAKE_BINARY_DIR}/${parent}/${child})
        endif()
    endforeach()
endfunction()

# brookvane_test(NAME SOURCES src... [LIBS lib...] [LABELS label...] [ENV VAR=value...])
# A GoogleTest executable whose cases are registered with CTest one by one. Label "unit" marks tests that
# need no built resources and run under the sanitizers too; "assets", "e2e" and "gl" mark the others.
function(brookvane_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE brookvane_options GTest::gtest GTest::gmock GTest::gtest_main ${T_LIBS})
    target_compile_definitions(${name} PRIVATE
        BROOKVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        BROOKVANE_BINARY_DIR="${CMAKE_BINARY_DIR}"
        BROOKVANE_RESOURCES_DIR="${BROOKVANE_RESOURCES_DIR}")
    if(NOT T_LABELS)
        set(T_LABELS unit)
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}"
                         ENVIRONMENT "${T_ENV}")
endfunction()
