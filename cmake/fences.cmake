# The fences between the libraries: what a library's sources can include.
#
# Every library of the program compiles against its own folder and the libraries it links
# only: it sees the tree through a folder of links that holds just its own folder's files (or,
# with FILES, just those headers of it), and the link folders of what it links come with them.
# So an include of a higher layer's header, or of one the library does not link, does not
# compile. Its sources are compiled through that folder of links as well (weiqi_fence_sources),
# so that a relative include ("../record/result.h") leads into the folder of links, where no
# other library's files lie. The core is plain C++ without Qt, in three layers: game (state,
# rules, play), scoring over it, record over both.
function(weiqi_layer_includes target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "FILES")
  set(dir ${CMAKE_BINARY_DIR}/layers/${target})
  if(arg_FILES)
    set(names ${arg_FILES})
  else()
    file(GLOB names LIST_DIRECTORIES false RELATIVE ${CMAKE_SOURCE_DIR}/${folder} CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${folder}/*)
  endif()
  weiqi_link_files(${dir}/${folder} ${folder} ${names})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${dir})
  else()
    target_include_directories(${target} PUBLIC ${dir})
    weiqi_fenced_sources(${target} ${folder})
  endif()
endfunction()

# A target whose sources in `folder` are compiled through links in its own folder of links
# (a program, or a library nobody includes), as the libraries' are.
function(weiqi_fenced_sources target folder)
  set_property(TARGET ${target} PROPERTY WEIQI_FENCE_FOLDER ${folder})
  set_property(GLOBAL APPEND PROPERTY WEIQI_FENCED_TARGETS ${target})
endfunction()

# Links the files `ARGN` of the source folder `folder` into `links`, a real folder. A link to
# the whole source folder, as older builds made, is taken away first: never written through.
function(weiqi_link_files links folder)
  if(IS_SYMLINK ${links})
    file(REMOVE ${links})
  endif()
  file(MAKE_DIRECTORY ${links})
  file(REAL_PATH ${links} real)
  file(REAL_PATH ${CMAKE_SOURCE_DIR}/${folder} source)
  if(real STREQUAL source)
    message(FATAL_ERROR "${links} is the source folder ${folder} itself")
  endif()
  foreach(name IN LISTS ARGN)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${name} ${links}/${name} SYMBOLIC)
  endforeach()
endfunction()

# The source properties a link of a source keeps.
set(WEIQI_FENCE_SOURCE_PROPERTIES COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES
  SKIP_AUTOMOC SKIP_AUTOGEN HEADER_FILE_ONLY OBJECT_DEPENDS)

# Once every target has its sources: each fenced target's sources of its own folder become
# their links in its folder of links, with their source properties.
function(weiqi_fence_sources)
  get_property(targets GLOBAL PROPERTY WEIQI_FENCED_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(folder ${target} WEIQI_FENCE_FOLDER)
    get_target_property(sources ${target} SOURCES)
    get_target_property(base ${target} SOURCE_DIR)
    set(links ${CMAKE_BINARY_DIR}/layers/${target}/${folder})
    if(NOT IS_DIRECTORY ${links})
      weiqi_link_files(${links} ${folder})
    endif()
    set(fenced)
    foreach(source IN LISTS sources)
      if(source MATCHES "\\$<" OR NOT source MATCHES "\\.(c|cc|cpp|h|hpp)$")
        list(APPEND fenced ${source})
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${base} NORMALIZE OUTPUT_VARIABLE path)
      cmake_path(GET path PARENT_PATH parent)
      cmake_path(GET path FILENAME name)
      if(NOT parent STREQUAL ${CMAKE_SOURCE_DIR}/${folder})
        list(APPEND fenced ${source})
        continue()
      endif()
      file(CREATE_LINK ${path} ${links}/${name} SYMBOLIC)
      foreach(property IN LISTS WEIQI_FENCE_SOURCE_PROPERTIES)
        get_property(set SOURCE ${path} TARGET_DIRECTORY ${target} PROPERTY ${property} SET)
        if(set)
          get_property(value SOURCE ${path} TARGET_DIRECTORY ${target} PROPERTY ${property})
          set_property(SOURCE ${links}/${name} TARGET_DIRECTORY ${target}
            PROPERTY ${property} ${value})
        endif()
      endforeach()
      list(APPEND fenced ${links}/${name})
    endforeach()
    set_property(TARGET ${target} PROPERTY SOURCES ${fenced})
  endforeach()
endfunction()

# Each Qt module's headers are found only by what links it. Qt's targets name the root of
# its headers, through which every module's would be found (<QtWidgets/QWidget> in a library
# without widgets); each module names instead a folder that holds just a link to its own.
function(weiqi_fence_qt)
  get_target_property(core Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  foreach(dir IN LISTS core)
    if(IS_DIRECTORY ${dir}/QtCore)
      set(root ${dir})
    endif()
  endforeach()
  if(NOT root)
    message(FATAL_ERROR "Qt6::Core names no root of Qt's headers: ${core}")
  endif()
  get_property(imported DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY IMPORTED_TARGETS)
  foreach(target IN LISTS imported)
    if(NOT target MATCHES "^Qt6::")
      continue()
    endif()
    get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
    if(NOT dirs OR NOT root IN_LIST dirs)
      continue()
    endif()
    list(REMOVE_ITEM dirs ${root})
    foreach(dir IN LISTS dirs)
      cmake_path(GET dir PARENT_PATH parent)
      cmake_path(GET dir FILENAME module)
      if(parent STREQUAL root)
        set(links ${CMAKE_BINARY_DIR}/qt_modules/${module})
        file(MAKE_DIRECTORY ${links})
        file(CREATE_LINK ${dir} ${links}/${module} SYMBOLIC)
        list(APPEND dirs ${links})
        break()
      endif()
    endforeach()
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${dirs}")
  endforeach()
endfunction()
