# Helpers that turn each subsystem folder into one library target and one test
# executable; link dependencies encode the allowed call directions.

set(HC_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false positives of these inside the standard library's string code at -O2.
  list(APPEND HC_WARNINGS -Wno-restrict -Wno-stringop-overflow -Wno-array-bounds -Wno-use-after-free)
endif()

# hc_library_target(NAME VIS_VAR [SOURCES ...]): a shared library of the sources, or an interface
# target when there are none; VIS_VAR receives the visibility its dependencies take (PUBLIC or
# INTERFACE). Shared, so that every type registration (a static initialiser) reaches the program,
# and with no undefined symbols allowed, so a call outside the linked layers fails to link.
function(hc_library_target name vis_var)
  if(ARGN)
    add_library(${name} SHARED ${ARGN})
    target_compile_options(${name} PRIVATE ${HC_WARNINGS})
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
    set(vis PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(vis INTERFACE)
  endif()
  target_include_directories(${name} ${vis} ${PROJECT_SOURCE_DIR})
  set(${vis_var} ${vis} PARENT_SCOPE)
endfunction()

# hc_area_library(NAME DIR [DEPS ...]): every .cpp under DIR except tests/ folders.
function(hc_area_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  list(FILTER srcs EXCLUDE REGEX "/testing/")
  list(FILTER srcs EXCLUDE REGEX "/render/gl/")
  list(FILTER srcs EXCLUDE REGEX "/audio/sdl/")
  # Folders an area leaves out of this build (its developer tools in a release build).
  foreach(skip ${HC_AREA_SKIP_FOLDERS})
    list(FILTER srcs EXCLUDE REGEX "${dir}/${skip}/")
  endforeach()
  hc_library_target(${name} vis ${srcs})
  target_link_libraries(${name} ${vis} ${ARGN})
endfunction()

# hc_area_tests(NAME DIR [DEPS ...]): one test executable from every tests/*.cpp under DIR.
function(hc_area_tests name dir)
  if(NOT HC_TESTS)
    return()
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER srcs INCLUDE REGEX "/tests/[^/]*\\.cpp$")
  # The viewer's window library has tests of its own, linked against SDL2.
  list(FILTER srcs EXCLUDE REGEX "/render/gl/")
  foreach(skip ${HC_AREA_SKIP_FOLDERS})
    list(FILTER srcs EXCLUDE REGEX "${dir}/${skip}/")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${HC_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARGN} engine_testing GTest::gmock GTest::gtest_main)
  # Snapshot tests find (and, when asked, rewrite) their expected files in the source tree.
  target_compile_definitions(${name} PRIVATE HC_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "HC_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content")
endfunction()

# hc_engine_layer(NAME FOLDERS f... [USES layer...] [PRIVATE lib...]): one layer of the engine from
# the given engine/ folders (those that exist yet), shared and with no undefined symbols like the
# areas. USES names the lower layers it calls; each must be defined before it, so a layer can never
# link one above it. PRIVATE names the third-party libraries only this layer's sources see.
function(hc_engine_layer name)
  cmake_parse_arguments(layer "" "" "FOLDERS;USES;PRIVATE" ${ARGN})
  set(srcs)
  set(found OFF)
  foreach(folder ${layer_FOLDERS})
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/engine/${folder})
      set(found ON)
      file(GLOB_RECURSE folder_srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/${folder}/*.cpp)
      list(APPEND srcs ${folder_srcs})
    endif()
  endforeach()
  if(NOT found)
    return()  # a layer still to come
  endif()
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  list(FILTER srcs EXCLUDE REGEX "/render/gl/")
  list(FILTER srcs EXCLUDE REGEX "/audio/sdl/")

  # HC_ENGINE_LAYER_NAMES lists every layer lowest first, those still to come included.
  list(FIND HC_ENGINE_LAYER_NAMES ${name} rank)
  get_property(defined GLOBAL PROPERTY HC_ENGINE_LAYERS)
  set(uses)
  foreach(lower ${layer_USES})
    list(FIND HC_ENGINE_LAYER_NAMES ${lower} lower_rank)
    if(lower_rank EQUAL -1 OR rank EQUAL -1 OR NOT lower_rank LESS rank)
      message(FATAL_ERROR "${name} may not use ${lower}: a layer uses only the layers below it")
    endif()
    if(lower IN_LIST defined)
      list(APPEND uses ${lower})
    endif()
    # A lower layer still to come is left out.
  endforeach()

  hc_library_target(${name} vis ${srcs})
  target_link_libraries(${name} ${vis} ${uses})
  if(layer_PRIVATE)
    if(srcs)
      target_link_libraries(${name} PRIVATE ${layer_PRIVATE})
    else()
      target_link_libraries(${name} INTERFACE ${layer_PRIVATE})
    endif()
  endif()
  set_property(GLOBAL APPEND PROPERTY HC_ENGINE_LAYERS ${name})
endfunction()
