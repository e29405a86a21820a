# The include views: for each layer, a folder in the build tree (include/<layer>/) that holds,
# for every header of the layer's folders, a header of the same path that includes it. A layer's
# target puts its view on its include path, and the targets that link it get it with the link; the
# source folder itself is on no include path. So an include keeps its "folder/File.h" form and
# compiles only where the target graph allows it: a header of a layer the target does not link is
# not found ("forms/Form.h: No such file or directory"). Within the core, whose folders are one
# target, each folder's sources see their own folder's view and those of the folders below it
# (zqf_core_folder_views), so the core's folders include each other in one direction only.
# tests/layers/ proves it.
#
# The views are made when CMake configures; a header added, moved or removed makes the build
# configure again (CONFIGURE_DEPENDS), which brings the views up to date. A view's headers are
# rewritten only when their text changes, so a new configure rebuilds nothing.

set(ZQF_VIEWS_DIR ${CMAKE_BINARY_DIR}/include)

# zqf_include_view(LAYER FOLDERS folder... [EXCLUDE regex...]): the view of a layer, its headers
# those below the folders (the folders within them too) whose path from the source root matches
# none of the EXCLUDE expressions; ZQF_VIEW_<LAYER> names its folder, ZQF_VIEW_HEADERS_<LAYER> the
# headers (their paths from the source root).
function(zqf_include_view layer)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;EXCLUDE")
  set(view ${ZQF_VIEWS_DIR}/${layer})
  set(headers)
  foreach(folder IN LISTS arg_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
         ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    foreach(header IN LISTS found)
      set(excluded FALSE)
      foreach(pattern IN LISTS arg_EXCLUDE)
        if(header MATCHES "${pattern}")
          set(excluded TRUE)
        endif()
      endforeach()
      if(NOT excluded)
        list(APPEND headers ${header})
      endif()
    endforeach()
  endforeach()
  foreach(header IN LISTS headers)
    set(text "// Made by cmake/IncludeViews.cmake: ${header} in the ${layer} layer's view.\n")
    string(APPEND text "#include \"${CMAKE_SOURCE_DIR}/${header}\"\n")
    file(CONFIGURE OUTPUT ${view}/${header} CONTENT "${text}" @ONLY)
  endforeach()
  # What a header moved or removed left behind.
  file(GLOB_RECURSE present RELATIVE ${view} ${view}/*.h)
  foreach(header IN LISTS present)
    if(NOT header IN_LIST headers)
      file(REMOVE ${view}/${header})
    endif()
  endforeach()
  set(ZQF_VIEW_${layer} ${view} PARENT_SCOPE)
  set(ZQF_VIEW_HEADERS_${layer} ${headers} PARENT_SCOPE)
endfunction()

# The views, bottom up; the targets that put each on their include path are in the top file.
# Every windows/ folder of a subsystem but the main window's is the windows layer's; the main
# window's has a view of its own, which only the main window's files and the targets above the
# windows see.
set(ZQF_WINDOWS_FOLDERS services/windows settings/windows listing/windows)
zqf_include_view(base FOLDERS services/base)
zqf_include_view(forms FOLDERS forms EXCLUDE "^forms/(headless|qt)/")
zqf_include_view(forms_headless FOLDERS forms/headless)
zqf_include_view(forms_qt FOLDERS forms/qt)
zqf_include_view(windows FOLDERS ${ZQF_WINDOWS_FOLDERS})
zqf_include_view(main_window FOLDERS main_window/windows)
zqf_include_view(cli FOLDERS cli)

# The core: one view of all its headers for the targets that link it, and one view per folder
# for its own sources. The folders bottom up, each with the core folders below it that it may
# include (zqf_base's headers it sees through the link).
set(ZQF_CORE_FOLDERS services recognition word_table input listing settings main_window/run)
set(ZQF_CORE_BELOW_services)
set(ZQF_CORE_BELOW_recognition services)
set(ZQF_CORE_BELOW_word_table services recognition)
set(ZQF_CORE_BELOW_input services recognition word_table)
set(ZQF_CORE_BELOW_listing services recognition word_table)
set(ZQF_CORE_BELOW_settings services recognition word_table input listing)
set(ZQF_CORE_BELOW_main_window/run services recognition word_table input listing settings)
zqf_include_view(core FOLDERS ${ZQF_CORE_FOLDERS} EXCLUDE "(^|/)windows/" "^services/base/")
foreach(folder IN LISTS ZQF_CORE_FOLDERS)
  string(REPLACE "/" "_" name core_${folder})
  zqf_include_view(${name} FOLDERS ${folder} EXCLUDE "(^|/)windows/" "^services/base/")
endforeach()

# zqf_core_folder_views(FOLDER VAR): the views a source of the core folder FOLDER has on its include
# path (its own folder's and those below it), in VAR.
function(zqf_core_folder_views folder var)
  set(views)
  foreach(seen IN LISTS ZQF_CORE_BELOW_${folder} folder)
    string(REPLACE "/" "_" name core_${seen})
    list(APPEND views ${ZQF_VIEW_${name}})
  endforeach()
  set(${var} ${views} PARENT_SCOPE)
endfunction()

# zqf_core_source_views(): puts on each source of zqf_core its folder's views (call it in the
# directory that makes zqf_core, once every folder has named its sources).
function(zqf_core_source_views)
  get_target_property(sources zqf_core SOURCES)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${source})
    get_filename_component(folder ${path} DIRECTORY)
    if(NOT folder IN_LIST ZQF_CORE_FOLDERS)
      message(FATAL_ERROR "${path}: a source of zqf_core outside the core's folders")
    endif()
    zqf_core_folder_views(${folder} views)
    set_source_files_properties(${source} PROPERTIES INCLUDE_DIRECTORIES "${views}")
  endforeach()
endfunction()
