include(GenerateExportHeader)

# vesk_shared_library(<target> <output-name> SOURCES ... [LINKS ...])
# A real shared library with hidden visibility and its export header
# vesk/<target>_export.h (macro <TARGET>_EXPORT), installed as lib<output>.so.1
# (its SONAME) with lib<output>.so as the name to link with. Every exported
# symbol carries a version node of the library's own (<OUTPUT>_1), so that a
# symbol another library of the family exports under the same name (g_buff)
# never binds to this one's from inside this library.
function(vesk_shared_library target output_name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES})
  # Calls inside the library go straight to its own functions and may be
  # inlined, as the version nodes bind them there anyway.
  target_compile_options(${target} PRIVATE -fno-semantic-interposition)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${output_name}
                                             VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  set(export_header ${CMAKE_CURRENT_BINARY_DIR}/export/vesk/${target}_export.h)
  generate_export_header(${target} EXPORT_FILE_NAME ${export_header})
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_BINARY_DIR}/export>
                                              $<INSTALL_INTERFACE:include>)
  install(FILES ${export_header} DESTINATION include/vesk)
  string(TOUPPER ${output_name} node)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.version)
  # Written only when its text changes, so that configuring again relinks nothing.
  file(CONFIGURE OUTPUT ${script} CONTENT "${node}_${PROJECT_VERSION_MAJOR} { global: *; };\n" @ONLY)
  target_link_options(${target} PRIVATE -Wl,--version-script=${script})
  if(NOT VESK_SANITIZE AND NOT VESK_TSAN)
    # The sanitizer runtimes come with the program, not with each library.
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
  if(ARG_LINKS)
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  endif()
endfunction()

# vesk_public_headers(<target> <dir>)
# The headers under dir are the target's interface, in the tree and once
# installed (under include/).
function(vesk_public_headers target dir)
  get_target_property(type ${target} TYPE)
  set(scope PUBLIC)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${dir}> $<INSTALL_INTERFACE:include>)
  install(DIRECTORY ${dir}/ DESTINATION include)
endfunction()
