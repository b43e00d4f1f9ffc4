# Every folder is one library, and a library sees the headers of the folders it links and
# of no other. Each library has an include root of its own in the build tree that holds
# links to its folder's headers, reached as "<folder>/Name.h"; linking a library adds its
# root. An include of a folder the library does not depend on (a lower floor reaching up)
# then fails to build.

# Gives TARGET the include root for the headers of FOLDER (relative to the source tree,
# the current folder by default), with SCOPE PUBLIC for a library and INTERFACE for a
# library of headers only.
function(tessora_folder_headers target scope)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "FOLDER" "")
  if(NOT arg_FOLDER)
    file(RELATIVE_PATH arg_FOLDER ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${arg_FOLDER}/*.h)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${arg_FOLDER})
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${arg_FOLDER}/${name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# A static library of the current folder's SOURCES. It links PUBLIC the libraries its
# headers name and PRIVATE those only its sources use.
function(tessora_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "SOURCES;PUBLIC;PRIVATE")
  add_library(${target} STATIC ${arg_SOURCES})
  if(arg_FOLDER)
    tessora_folder_headers(${target} PUBLIC FOLDER ${arg_FOLDER})
  else()
    tessora_folder_headers(${target} PUBLIC)
  endif()
  target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()
