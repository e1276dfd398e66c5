# vesk_assembler(<target> MODEL <model.xml> | DESCRIPTION <description.vesk>)
# Runs quelmar on the processor model (written first by veskc when a
# description is given) and builds the assembler from what it writes
# (asmflexmain.ll, asmyaccmain.yy, asmres.cpp) with flex, bison and the C++
# compiler, linking libkivra, libmarbrel and libzantrum.
find_package(FLEX REQUIRED)
find_package(BISON REQUIRED)

function(vesk_assembler target)
  cmake_parse_arguments(ARG "" "MODEL;DESCRIPTION" "" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target})
  file(MAKE_DIRECTORY ${dir})
  if(ARG_DESCRIPTION)
    get_filename_component(description ${ARG_DESCRIPTION} ABSOLUTE)
    set(model ${dir}/model.xml)
    add_custom_command(OUTPUT ${model}
                       COMMAND $<TARGET_FILE:veskc> -i ${description} -o ${model}
                       DEPENDS veskc ${description}
                       COMMENT "Compiling the description ${ARG_DESCRIPTION}")
  elseif(ARG_MODEL)
    get_filename_component(model ${ARG_MODEL} ABSOLUTE)
  else()
    message(FATAL_ERROR "vesk_assembler(${target}) needs MODEL or DESCRIPTION")
  endif()
  set(sources ${dir}/asmflexmain.ll ${dir}/asmyaccmain.yy ${dir}/asmres.cpp)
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
