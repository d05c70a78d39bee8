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
sample_data_lines(${PREFECTURES} lines)
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([0-9][0-9])\t([^\t]+)\t([^\t]+)\t[1-7]$")
        message(FATAL_ERROR "${PREFECTURES}: malformed prefecture line: ${line}")
    endif()
    string(APPEND text "P\t${CMAKE_MATCH_1}\t${CMAKE_MATCH_2}\t${CMAKE_MATCH_3}\n")
endforeach()
sample_data_lines(${MUNICIPALITIES} lines)
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([0-9][0-9][0-9][0-9][0-9])\t([^\t]+)\t([^\t]+)\t([0-9]+)$")
        message(FATAL_ERROR "${MUNICIPALITIES}: malformed municipality line: ${line}")
    endif()
    string(APPEND text "C\t${CMAKE_MATCH_1}\t${CMAKE_MATCH_2}\t${CMAKE_MATCH_3}\t${CMAKE_MATCH_4}\n")
endforeach()
sample_data_lines(${TOWNS} lines)
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[0-9]+\t[0-9]+\t[^\t]+\t[^\t]+\t[^\t]*\t[^\t]*\t[0-9.]+\t[0-9.]+$")
        message(FATAL_ERROR "${TOWNS}: malformed town line: ${line}")
    endif()
    string(APPEND text "T\t${line}\n")
endforeach()
sample_data_lines(${OFFICES} lines)
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([0-9]+)\t([0-9]+)\t([^\t]+)\t([^\t]+)\t([^\t]+)\t([^\t]+)$")
        message(FATAL_ERROR "${OFFICES}: malformed office line: ${line}")
    endif()
    string(APPEND text "O\t${CMAKE_MATCH_1}\t${CMAKE_MATCH_2}\t${CMAKE_MATCH_3}\t${CMAKE_MATCH_4}\t"
                       "${CMAKE_MATCH_5}\t${CMAKE_MATCH_6}\n")
endforeach()
sample_data_lines(${AREA_CODES} lines)
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([0-9]+)\t([0-9])(\t|$)")
        message(FATAL_ERROR "${AREA_CODES}: malformed area code line: ${line}")
    endif()
    string(APPEND text "A\t${CMAKE_MATCH_1}\t${CMAKE_MATCH_2}\n")
endforeach()
file(WRITE ${TARGET} "${text}")
