# Writes the settings file from its template when the application folder has none.
# An existing file is the user's and is never touched.
if(EXISTS "${INI}")
    return()
endif()
configure_file("${TEMPLATE}" "${INI}" @ONLY)
file(CHMOD "${INI}" PERMISSIONS OWNER_READ OWNER_WRITE)
