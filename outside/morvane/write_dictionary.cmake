# Writes the kana area stand-in's dictionary from the sample data set:
# cmake -DPREFECTURES=prefectures.tsv -DMUNICIPALITIES=municipalities.tsv -DTOWNS=towns.tsv
#       -DTARGET=Dic/Morvane.dic -P write_dictionary.cmake
# One UTF-8 line per record, fields separated by tabs:
#   P code name kana region      a prefecture (region 1-7 of the sample data set)
#   C code name kana             a municipality (five digits)
#   T code name kana aza azakana a town with its aza (11 characters; aza 000 and empty names
#                                for a town without aza)
include(${CMAKE_CURRENT_LIST_DIR}/../sample_data_lines.cmake)
set(text "# Kana area dictionary, written by the build from data/sample/\n")
append_dictionary_records(text ${PREFECTURES} prefecture
    "^([0-9][0-9])\t([^\t]+)\t([^\t]+)\t([1-7])$" "P\t\\1\t\\2\t\\3\t\\4")
append_dictionary_records(text ${MUNICIPALITIES} municipality
    "^([0-9][0-9][0-9][0-9][0-9])\t([^\t]+)\t([^\t]+)\t[0-9]+$" "C\t\\1\t\\2\t\\3")
append_dictionary_records(text ${TOWNS} town
    "^([0-9]+)\t[0-9]+\t([^\t]+)\t([^\t]+)\t([^\t]*)\t([^\t]*)\t.*$" "T\t\\1\t\\2\t\\3\t\\4\t\\5")
file(WRITE ${TARGET} "${text}")
