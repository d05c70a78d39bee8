# Writes the station library stand-in's data from the sample data set:
# cmake -DSTATIONS=stations.tsv -DTARGET=Dic/Calvost.dic -P write_dictionary.cmake
# One UTF-8 line per station: serial, code, name, reading, latitude, longitude, lines.
include(${CMAKE_CURRENT_LIST_DIR}/../sample_data_lines.cmake)
set(text "# Stations, written by the build from data/sample/\n")
append_dictionary_records(text ${STATIONS} station
    "^[0-9]+\t[A-Za-z0-9]+\t[^\t]+\t[^\t]+\t[0-9.]+\t[0-9.]+\t[^\t]*$" "\\0")
file(WRITE ${TARGET} "${text}")
