# Runs chmcmd on the help project and copies the compiled file to OUTPUT.
# chmcmd answers 0 even when it cannot find its project or its index, so its messages are read
# too: any error, a page the project names that does not exist, or a link or picture in a page
# that points at no file fails the build.
# Beside OUTPUT it writes OUTPUT.sha256, the file's SHA-256 in the form sha256sum reads; the help
# viewer opens only a help file that matches it.
# Arguments: CHMCMD, PROJECT (the .hhp), WORKDIR (where chmcmd writes), OUTPUT.

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")

file(STRINGS "${PROJECT}" compiled_line REGEX "^Compiled file=")
string(REGEX REPLACE "^Compiled file=" "" compiled_name "${compiled_line}")
if(compiled_name STREQUAL "")
    message(FATAL_ERROR "${PROJECT} names no compiled file")
endif()

execute_process(
    COMMAND "${CHMCMD}" "${PROJECT}"
    WORKING_DIRECTORY "${WORKDIR}"
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)

set(messages "${out}${err}")
set(compiled "${WORKDIR}/${compiled_name}")
if(NOT rc EQUAL 0
        OR messages MATCHES "(Error|error|exception|does not exist|Can't find|couldn't find)"
        OR NOT EXISTS "${compiled}")
    message(FATAL_ERROR "chmcmd failed (exit status ${rc}):\n${messages}")
endif()
file(SIZE "${compiled}" size)
if(size EQUAL 0)
    message(FATAL_ERROR "chmcmd wrote an empty ${compiled_name}:\n${messages}")
endif()

get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
file(COPY_FILE "${compiled}" "${OUTPUT}")
file(SHA256 "${OUTPUT}" digest)
get_filename_component(output_name "${OUTPUT}" NAME)
file(WRITE "${OUTPUT}.sha256" "${digest}  ${output_name}\n")
