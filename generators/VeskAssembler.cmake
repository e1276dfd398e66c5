# vesk_assembler(<target> MODEL <model.xml>)
# Runs quelmar on the processor model and builds the assembler from what it
# writes (asmflexmain.ll, asmyaccmain.yy, asmres.cpp) with flex, bison and the
# C++ compiler, linking libkivra, libmarbrel and libzantrum.
find_package(FLEX REQUIRED)
find_package(BISON REQUIRED)

function(vesk_assembler target)
  cmake_parse_arguments(ARG "" "MODEL" "" ${ARGN})
  get_filename_component(model ${ARG_MODEL} ABSOLUTE)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(sources ${dir}/asmflexmain.ll ${dir}/asmyaccmain.yy ${dir}/asmres.cpp)
  file(MAKE_DIRECTORY ${dir})
  # quelmar leaves its coding root and rule generator to the end of the
  # process, which a leak checker of a sanitizer build would count as leaks.
  add_custom_command(OUTPUT ${sources}
                     COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:quelmar> -i ${model}
                     WORKING_DIRECTORY ${dir}
                     DEPENDS quelmar ${model}
                     COMMENT "Writing the assembler sources of ${ARG_MODEL}")
  bison_target(${target}_grammar ${dir}/asmyaccmain.yy ${dir}/asmyaccmain.tab.cpp COMPILE_FLAGS -Wall)
  flex_target(${target}_scanner ${dir}/asmflexmain.ll ${dir}/asmflexmain.cpp)
  add_executable(${target} ${dir}/asmres.cpp ${BISON_${target}_grammar_OUTPUTS} ${FLEX_${target}_scanner_OUTPUTS})
  # The generated sources, flex's and bison's parts included, compile with
  # every warning the tree asks for.
  target_link_libraries(${target} PRIVATE kivra marbrel zantrum)
endfunction()
