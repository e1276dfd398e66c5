# find_package(Vesk): the toolset's programs and libraries as imported
# targets of their own names, and vesk_assembler(), vesk_disassembler() and
# vesk_tools(), which build a processor's assembler and disassembler.
include(CMakeFindDependencyMacro)
find_dependency(Threads)
include(${CMAKE_CURRENT_LIST_DIR}/VeskTargets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/VeskAssembler.cmake)
