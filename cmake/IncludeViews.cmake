# The include views: for each layer, a folder in the build tree (include/<layer>/) that holds,
# for every header of the layer's folders, a header of the same path that includes it. A layer's
# target puts its view on its include path, and the targets that link it get it with the link; the
# source folder itself is on no include path. So an include keeps its "folder/File.h" form and
# compiles only where the target graph allows it: a header of a layer the target does not link is
# not found ("forms/Form.h: No such file or directory"). tests/layers/ proves it.
#
# The views are made when CMake configures; a header added, moved or removed makes the build
# configure again (CONFIGURE_DEPENDS), which brings the views up to date. A view's headers are
# rewritten only when their text changes, so a new configure rebuilds nothing.

set(ZQF_VIEWS_DIR ${CMAKE_BINARY_DIR}/include)

# zqf_include_view(LAYER FOLDERS folder... [EXCLUDE regex...]): the view of a layer, its headers
# those below the folders (the folders within them too) whose path from the source root matches
# none of the EXCLUDE expressions; ZQF_VIEW_<LAYER> names its folder.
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
endfunction()

# The views, bottom up; the targets that put each on their include path are in the top file.
# Every windows/ folder of a subsystem but the main window's is the windows layer's; the main
# window's has a view of its own, which only the main window's files and the targets above the
# windows see.
set(ZQF_CORE_FOLDERS recognition word_table input listing settings services main_window)
set(ZQF_WINDOWS_FOLDERS services/windows settings/windows listing/windows)
zqf_include_view(base FOLDERS services/base)
zqf_include_view(core FOLDERS ${ZQF_CORE_FOLDERS} EXCLUDE "(^|/)windows/" "^services/base/")
zqf_include_view(forms FOLDERS forms EXCLUDE "^forms/(headless|qt)/")
zqf_include_view(forms_headless FOLDERS forms/headless)
zqf_include_view(forms_qt FOLDERS forms/qt)
zqf_include_view(windows FOLDERS ${ZQF_WINDOWS_FOLDERS})
zqf_include_view(main_window FOLDERS main_window/windows)
zqf_include_view(cli FOLDERS cli)
