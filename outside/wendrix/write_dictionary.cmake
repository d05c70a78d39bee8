# Writes the name dictionary stand-in's dictionary from the sample data set:
# cmake -DREADINGS=name_readings.tsv -DTARGET=Dic/Wendrix.dic -P write_dictionary.cmake
# One UTF-8 line per name: kind (0 surname, 1 given name), reading, name.
include(${CMAKE_CURRENT_LIST_DIR}/../sample_data_lines.cmake)
set(text "# Name dictionary, written by the build from data/sample/\n")
sample_data_lines(${READINGS} lines)
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[01]\t[^\t]+\t[^\t]+$")
        message(FATAL_ERROR "${READINGS}: malformed name line: ${line}")
    endif()
    string(APPEND text "${line}\n")
endforeach()
file(WRITE ${TARGET} "${text}")
