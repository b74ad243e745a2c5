# Gives a database that is already there but has lost its settings file the build's default
# password, the only one it can have been made with. A folder without a database gets a fresh
# random password from corvane-newdb instead, and an existing settings file is never touched.
if(EXISTS "${INI}" OR NOT EXISTS "${DATABASE}")
    return()
endif()
configure_file("${TEMPLATE}" "${INI}" @ONLY)
file(CHMOD "${INI}" PERMISSIONS OWNER_READ OWNER_WRITE)
