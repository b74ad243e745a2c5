# The help viewer reads the compiled help file with chmlib (libchm-dev).
find_path(CHM_INCLUDE_DIR chm_lib.h REQUIRED)
find_library(CHM_LIBRARY chm REQUIRED)
target_include_directories(brackwen_gui PRIVATE ${CHM_INCLUDE_DIR})
target_link_libraries(brackwen_gui PUBLIC ${CHM_LIBRARY})
