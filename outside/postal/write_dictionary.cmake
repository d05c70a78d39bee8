# Writes the address dictionary the postal stand-ins share from the sample data set:
# cmake -DPREFECTURES=prefectures.tsv -DMUNICIPALITIES=municipalities.tsv -DTOWNS=towns.tsv
#       -DOFFICES=offices.tsv -DAREA_CODES=area_codes.tsv -DTARGET=Dic/Postal.dic
#       -P write_dictionary.cmake
# One UTF-8 line per record, fields separated by tabs:
#   P code name kana                              a prefecture
#   C code name kana areacode                     a municipality (five digits)
#   T code postal town kana aza azakana lat lon   a town or aza (11 characters, 7-digit code,
#                                                 position in degrees)
#   O code postal name kana office officekana     a large-volume office at that address
#   A prefix length                               an area code of the numbering plan
include(${CMAKE_CURRENT_LIST_DIR}/../sample_data_lines.cmake)
set(text "# Postal dictionary, written by the build from data/sample/\n")
append_dictionary_records(text ${PREFECTURES} prefecture
    "^([0-9][0-9])\t([^\t]+)\t([^\t]+)\t[1-7]$" "P\t\\1\t\\2\t\\3")
append_dictionary_records(text ${MUNICIPALITIES} municipality
    "^([0-9][0-9][0-9][0-9][0-9])\t([^\t]+)\t([^\t]+)\t([0-9]+)$" "C\t\\1\t\\2\t\\3\t\\4")
append_dictionary_records(text ${TOWNS} town
    "^[0-9]+\t[0-9]+\t[^\t]+\t[^\t]+\t[^\t]*\t[^\t]*\t[0-9.]+\t[0-9.]+$" "T\t\\0")
append_dictionary_records(text ${OFFICES} office
    "^([0-9]+)\t([0-9]+)\t([^\t]+)\t([^\t]+)\t([^\t]+)\t([^\t]+)$" "O\t\\1\t\\2\t\\3\t\\4\t\\5\t\\6")
append_dictionary_records(text ${AREA_CODES} "area code"
    "^([0-9]+)\t([0-9])(\t.*)?$" "A\t\\1\t\\2")
file(WRITE ${TARGET} "${text}")
