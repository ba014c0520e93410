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

# Stops the configuration when a library links a layer it must not know: the engine no host and no game,
# the host interface nothing of the engine or the game, the game no concrete host. (The link of the game
# without the desktop host, tests/unit/shell, checks what the libraries' own sources pull in.)
function(brookvane_check_layers)
    set(rules
        "engine_core:brookvane_host_api,brookvane_host_desktop,brookvane_jni,brookvane_game"
        "brookvane_engine:brookvane_host_api,brookvane_host_desktop,brookvane_jni,brookvane_game"
        "brookvane_host_api:brookvane_engine,engine_core,brookvane_game,brookvane_host_desktop"
        "brookvane_host_desktop:brookvane_game,brookvane_jni"
        "brookvane_game:brookvane_host,brookvane_host_desktop,brookvane_jni"
        "brookvane_jni_bridge:brookvane_game,brookvane_host_desktop"
        "brookvane_android:brookvane_host_desktop")
    foreach(rule ${rules})
        string(REPLACE ":" ";" parts "${rule}")
        list(GET parts 0 library)
        list(GET parts 1 forbidden)
        string(REPLACE "," ";" forbidden "${forbidden}")
        if(NOT TARGET ${library})
            continue()
        endif()
        # Every library reachable from `library` through its link interface.
        set(reached)
        set(pending ${library})
        while(pending)
            list(POP_FRONT pending current)
            foreach(property INTERFACE_LINK_LIBRARIES LINK_LIBRARIES)
                get_target_property(links ${current} ${property})
                if(NOT links)
                    continue()
                endif()
                foreach(link ${links})
                    if(TARGET ${link} AND NOT link IN_LIST reached)
                        get_target_property(aliased ${link} ALIASED_TARGET)
                        if(aliased)
                            set(link ${aliased})
                        endif()
                        list(APPEND reached ${link})
                        list(APPEND pending ${link})
                    endif()
                endforeach()
            endforeach()
        endwhile()
        foreach(bad ${forbidden})
            if(bad IN_LIST reached)
                message(FATAL_ERROR "${library} links ${bad}: that breaks the layers (engine <- host "
                                    "interface <- game <- app; concrete hosts only in the programs around "
                                    "the game)")
            endif()
        endforeach()
    endforeach()
endfunction()
