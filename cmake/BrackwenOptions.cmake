# The compile options every target of ours uses, as one interface target to link (PRIVATE).
if(NOT TARGET brackwen_options)
    add_library(brackwen_options INTERFACE)
    target_compile_features(brackwen_options INTERFACE cxx_std_20)
    target_compile_options(brackwen_options INTERFACE -Wall -Wextra)
    target_compile_definitions(brackwen_options INTERFACE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
endif()
