# The installed toolset: its programs, the shared libraries with their
# headers, the remote service's plugin file (share/vesk/plugins.xml), and a
# package file so that a project of one's own can call find_package(Vesk) and
# build the tools of its processor with vesk_tools().
set(VESK_PACKAGE_DIR lib/cmake/Vesk)
install(TARGETS veskc quelmar drovik veskd vesk_assert zantrum marbrel kivra ortavel pimra brantic sordane halvenor
                vesktool_asm vesktool_dsm
        EXPORT VeskTargets
        RUNTIME DESTINATION bin
        LIBRARY DESTINATION lib
        ARCHIVE DESTINATION lib)
install(EXPORT VeskTargets DESTINATION ${VESK_PACKAGE_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/cmake/VeskConfig.cmake ${CMAKE_SOURCE_DIR}/generators/VeskAssembler.cmake
        DESTINATION ${VESK_PACKAGE_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/middleware/veskd/plugins.xml DESTINATION share/vesk)
