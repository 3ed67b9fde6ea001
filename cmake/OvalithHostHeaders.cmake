# The header-only libraries the planner uses, nlohmann_json and CLI11, hold no
# code of the build machine: the Windows build takes Debian's. Their headers
# are seen through a folder that holds only them, so no other header of the
# build machine reaches the cross compiler, and find_package() finds a small
# config file here instead of searching the mingw sysroot, which has neither.
set(_ovalith_host ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${_ovalith_host}/include)
foreach(_entry "nlohmann_json:nlohmann" "CLI11:CLI")
    string(REPLACE ":" ";" _entry "${_entry}")
    list(GET _entry 0 _package)
    list(GET _entry 1 _folder)
    if(NOT EXISTS /usr/include/${_folder})
        message(FATAL_ERROR "/usr/include/${_folder} is missing: the Windows build takes "
                            "${_package}'s headers from the build machine (scripts/deps.sh)")
    endif()
    if(NOT EXISTS ${_ovalith_host}/include/${_folder})
        file(CREATE_LINK /usr/include/${_folder} ${_ovalith_host}/include/${_folder} SYMBOLIC)
    endif()
    file(WRITE ${_ovalith_host}/${_package}/${_package}Config.cmake
        "if(NOT TARGET ${_package}::${_package})\n"
        "    add_library(${_package}::${_package} INTERFACE IMPORTED GLOBAL)\n"
        "    set_target_properties(${_package}::${_package} PROPERTIES\n"
        "        INTERFACE_INCLUDE_DIRECTORIES ${_ovalith_host}/include)\n"
        "endif()\n")
    set(${_package}_DIR ${_ovalith_host}/${_package} CACHE PATH "" FORCE)
endforeach()
