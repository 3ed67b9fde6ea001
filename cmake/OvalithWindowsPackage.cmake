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

# The Windows installer (packaging/windows/ovalith.wxs), built with msitools'
# wixl beside the zip: Ovalith-<version>-win64.msi (target ovalith_msi). With
# the tests, the same source is also built with two higher versions into
# msi-test/ (target ovalith_msi_upgrades), which scripts/win/msi-test.sh
# installs over it: one higher only in the fourth number, one in the third.
find_program(OVALITH_WIXL wixl)
find_program(OVALITH_MSIBUILD msibuild)
if(NOT OVALITH_WIXL OR NOT OVALITH_MSIBUILD)
    message(STATUS "wixl or msibuild (msitools) not found: no MSI is built")
    return()
endif()
file(READ ${PROJECT_SOURCE_DIR}/ui/res/version.h _ovalith_version_h)
foreach(_pair kCompanyName:MANUFACTURER kFileDescription:DESCRIPTION)
    string(REPLACE ":" ";" _pair ${_pair})
    list(GET _pair 0 _key)
    list(GET _pair 1 _var)
    if(NOT _ovalith_version_h MATCHES "${_key} =[ \n]*\"([^\"]*)\"")
        message(FATAL_ERROR "ui/res/version.h has no ${_key}")
    endif()
    set(_ovalith_msi_${_var} "${CMAKE_MATCH_1}")
endforeach()
set(_ovalith_wxs ${PROJECT_SOURCE_DIR}/packaging/windows/ovalith.wxs)
set(_ovalith_msi_script ${PROJECT_SOURCE_DIR}/packaging/windows/build_msi.cmake)

# The command that builds the package of VERSION into OUTPUT.
function(ovalith_add_msi output version)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DWIXL=${OVALITH_WIXL} -DMSIBUILD=${OVALITH_MSIBUILD}
                -DWXS=${_ovalith_wxs} -DBIN_DIR=${OVALITH_RUNTIME_DIR}
                -DICON=${PROJECT_SOURCE_DIR}/ui/res/ovalith.ico -DVERSION=${version}
                "-DMANUFACTURER=${_ovalith_msi_MANUFACTURER}"
                "-DDESCRIPTION=${_ovalith_msi_DESCRIPTION}" -DOUTPUT=${output}
                -P ${_ovalith_msi_script}
        DEPENDS Ovalith ovalith-calc ${_ovalith_zip_paths} ${_ovalith_wxs} ${_ovalith_msi_script}
                ${PROJECT_SOURCE_DIR}/ui/res/ovalith.ico
        COMMENT "Building the installer ${output}"
        VERBATIM)
endfunction()

set(OVALITH_MSI ${CMAKE_BINARY_DIR}/Ovalith-${PROJECT_VERSION}-win64.msi)
ovalith_add_msi(${OVALITH_MSI} ${PROJECT_VERSION})
add_custom_target(ovalith_msi ALL DEPENDS ${OVALITH_MSI})
if(OVALITH_BUILD_TESTS)
    math(EXPR _next_build "${PROJECT_VERSION_TWEAK} + 1")
    math(EXPR _next_patch "${PROJECT_VERSION_PATCH} + 1")
    set(_upgrades)
    foreach(_version
            ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.${_next_build}
            ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${_next_patch}.0)
        set(_msi ${CMAKE_BINARY_DIR}/msi-test/Ovalith-${_version}-win64.msi)
        file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/msi-test)
        ovalith_add_msi(${_msi} ${_version})
        list(APPEND _upgrades ${_msi})
    endforeach()
    add_custom_target(ovalith_msi_upgrades ALL DEPENDS ${_upgrades})
endif()
