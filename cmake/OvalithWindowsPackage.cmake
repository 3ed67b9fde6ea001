# The Windows download: one zip holding Ovalith.exe, the command-line
# calculator ovalith-calc.exe and what ships beside them.
# Built with every build (target ovalith_zip) into the build folder.
set(OVALITH_ZIP ${CMAKE_BINARY_DIR}/Ovalith-${PROJECT_VERSION}-win64.zip)
set(_ovalith_zip_files Ovalith.exe ovalith-calc.exe English.lang SimpChinese.lang StartApp.bat)
if(NOT EXISTS ${PROJECT_SOURCE_DIR}/dist/StartApp.bat)
    # The restart script belongs to dist/; without it a language switch
    # cannot restart the program, and scripts/test-windows.sh fails the package.
    message(WARNING "dist/StartApp.bat is missing: the zip goes without it")
    list(REMOVE_ITEM _ovalith_zip_files StartApp.bat)
endif()
set(_ovalith_zip_paths ${_ovalith_zip_files})
list(TRANSFORM _ovalith_zip_paths PREPEND ${OVALITH_RUNTIME_DIR}/)
add_custom_command(OUTPUT ${OVALITH_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${OVALITH_ZIP}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${OVALITH_ZIP} --format=zip ${_ovalith_zip_files}
    WORKING_DIRECTORY ${OVALITH_RUNTIME_DIR}
    DEPENDS Ovalith ovalith-calc ${_ovalith_zip_paths}
    COMMENT "Packing ${OVALITH_ZIP}")
add_custom_target(ovalith_zip ALL DEPENDS ${OVALITH_ZIP})
