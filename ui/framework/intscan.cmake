# The field-input scanner alone, standard library only: the framework links
# it, and the fuzz build, which has no window system, builds it from here.
if(NOT TARGET ovalith_intscan)
    add_library(ovalith_intscan STATIC ${CMAKE_CURRENT_LIST_DIR}/intscan.cpp)
    target_include_directories(ovalith_intscan PUBLIC ${PROJECT_SOURCE_DIR})
    ovalith_warnings(ovalith_intscan)
endif()
