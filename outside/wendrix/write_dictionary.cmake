# Writes the name dictionary stand-in's dictionary from the sample data set:
# cmake -DREADINGS=name_readings.tsv -DTARGET=Dic/Wendrix.dic -P write_dictionary.cmake
# One UTF-8 line per name: kind (0 surname, 1 given name), reading, name.
include(${CMAKE_CURRENT_LIST_DIR}/../sample_data_lines.cmake)
set(text "# Name dictionary, written by the build from data/sample/\n")
append_dictionary_records(text ${READINGS} name "^[01]\t[^\t]+\t[^\t]+$" "\\0")
file(WRITE ${TARGET} "${text}")
