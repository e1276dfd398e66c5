# The generated tools of a processor, built from its processor model, or from
# its description through veskc:
#
# vesk_assembler(<target> MODEL <model.xml> | DESCRIPTION <description.vesk>)
#   runs quelmar and builds the assembler from what it writes (asmflexmain.ll,
#   asmyaccmain.yy, asmres.cpp) with flex, bison and the C++ compiler, linking
#   the assemblers' support code libvesktool_asm, libkivra, libmarbrel and
#   libzantrum.
# vesk_disassembler(<target> MODEL <model.xml> | DESCRIPTION <description.vesk>)
#   runs drovik and builds the disassembler from dsmparser.yy with bison and
#   the C++ compiler, linking the disassemblers' support code libvesktool_dsm,
#   libortavel, libpimra, libmarbrel and libzantrum.
# vesk_tools(ASSEMBLER <target> DISASSEMBLER <target> MODEL ... | DESCRIPTION ...)
#   both from one model, which the target <assembler>_model makes.
find_package(FLEX REQUIRED)
# The assembler's grammar reports its syntax errors itself (parse.error custom).
find_package(BISON 3.6 REQUIRED)

# Sets <out> to the directory of the target's generated sources (not the
# target's own name, which may be where its program goes) and makes it.
function(_vesk_dir target out)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}.sources)
  file(MAKE_DIRECTORY ${dir})
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

# Runs a generator on the model in dir, which writes the outputs there.
function(_vesk_generate generator model dir comment)
  # The generators leave their coding root and rule generator to the end of
  # the process, which a leak checker of a sanitizer build would count as leaks.
  add_custom_command(OUTPUT ${ARGN}
                     COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:${generator}> -i ${model}
                     WORKING_DIRECTORY ${dir}
                     DEPENDS ${generator} ${model}
                     COMMENT "${comment}")
endfunction()

# Sets <out> to the model: the one given, or the one veskc writes into <dir>.
function(_vesk_model caller dir out)
  cmake_parse_arguments(ARG "" "MODEL;DESCRIPTION" "" ${ARGN})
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
    message(FATAL_ERROR "${caller} needs MODEL or DESCRIPTION")
  endif()
  set(${out} ${model} PARENT_SCOPE)
endfunction()

function(_vesk_assembler_from target model)
  _vesk_dir(${target} dir)
  set(sources ${dir}/asmflexmain.ll ${dir}/asmyaccmain.yy ${dir}/asmres.cpp)
  _vesk_generate(quelmar ${model} ${dir} "Writing the assembler sources of ${target}" ${sources})
  # A grammar with conflicts is read by a GLR parser: they are the choices
  # that it leaves to the tokens after them, not faults. One without declares
  # that it has none.
  bison_target(${target}_grammar ${dir}/asmyaccmain.yy ${dir}/asmyaccmain.tab.cpp
               COMPILE_FLAGS "-Wall -Wno-conflicts-sr -Wno-conflicts-rr")
  flex_target(${target}_scanner ${dir}/asmflexmain.ll ${dir}/asmflexmain.cpp)
  add_executable(${target} ${dir}/asmres.cpp ${BISON_${target}_grammar_OUTPUTS} ${FLEX_${target}_scanner_OUTPUTS})
  # The generated sources, flex's and bison's parts included, compile with
  # every warning the tree asks for.
  target_link_libraries(${target} PRIVATE vesktool_asm kivra marbrel zantrum)
endfunction()

function(_vesk_disassembler_from target model)
  _vesk_dir(${target} dir)
  _vesk_generate(drovik ${model} ${dir} "Writing the disassembler grammar of ${target}" ${dir}/dsmparser.yy)
  bison_target(${target}_grammar ${dir}/dsmparser.yy ${dir}/dsmparser.tab.cpp COMPILE_FLAGS -Wall)
  add_executable(${target} ${BISON_${target}_grammar_OUTPUTS})
  target_link_libraries(${target} PRIVATE vesktool_dsm ortavel pimra marbrel zantrum)
endfunction()

function(vesk_assembler target)
  _vesk_dir(${target} dir)
  _vesk_model("vesk_assembler(${target})" ${dir} model ${ARGN})
  _vesk_assembler_from(${target} ${model})
endfunction()

function(vesk_disassembler target)
  _vesk_dir(${target} dir)
  _vesk_model("vesk_disassembler(${target})" ${dir} model ${ARGN})
  _vesk_disassembler_from(${target} ${model})
endfunction()

function(vesk_tools)
  cmake_parse_arguments(ARG "" "ASSEMBLER;DISASSEMBLER;MODEL;DESCRIPTION" "" ${ARGN})
  if(NOT ARG_ASSEMBLER OR NOT ARG_DISASSEMBLER)
    message(FATAL_ERROR "vesk_tools needs ASSEMBLER and DISASSEMBLER")
  endif()
  _vesk_dir(${ARG_ASSEMBLER} dir)
  _vesk_model("vesk_tools(${ARG_ASSEMBLER})" ${dir} model MODEL "${ARG_MODEL}" DESCRIPTION "${ARG_DESCRIPTION}")
  _vesk_assembler_from(${ARG_ASSEMBLER} ${model})
  _vesk_disassembler_from(${ARG_DISASSEMBLER} ${model})
  # One target makes the model before both tools use it: under Makefiles a
  # rule that two targets use would run in each of them, at the same time.
  add_custom_target(${ARG_ASSEMBLER}_model DEPENDS ${model})
  add_dependencies(${ARG_ASSEMBLER} ${ARG_ASSEMBLER}_model)
  add_dependencies(${ARG_DISASSEMBLER} ${ARG_ASSEMBLER}_model)
endfunction()
