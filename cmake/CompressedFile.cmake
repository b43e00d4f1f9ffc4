# Compresses a file the way Debian's tools do, with gzip -9 and no name or time stamp inside
# (the same file always gives the same bytes), while the build is configured; a change to the
# file configures the build again. Sets the variable named OUTPUT_VARIABLE to the .gz file.
find_program(GZIP_PROGRAM gzip REQUIRED)

function(tessora_compressed_file file output_variable)
  get_filename_component(name ${file} NAME)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  execute_process(COMMAND ${GZIP_PROGRAM} -9nc ${file} OUTPUT_FILE ${compressed} COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  set(${output_variable} ${compressed} PARENT_SCOPE)
endfunction()
