# Writes the merger table of the address conversion stand-ins from the sample data set:
# cmake -DMERGERS=mergers.tsv -DTARGET=AddConv/Mergers.dic -P write_mergers.cmake
# One UTF-8 line per merger, fields separated by tabs:
#   M old_address new_code new_prefix
include(${CMAKE_CURRENT_LIST_DIR}/../sample_data_lines.cmake)
set(text "# Municipal mergers, written by the build from data/sample/\n")
append_dictionary_records(text ${MERGERS} merger
    "^([^\t]+)\t([0-9][0-9][0-9][0-9][0-9])\t([^\t]*)$" "M\t\\1\t\\2\t\\3")
file(WRITE ${TARGET} "${text}")
