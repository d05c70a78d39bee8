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
sample_data_lines(${PREFECTURES} lines)
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([0-9][0-9])\t([^\t]+)\t([^\t]+)\t([1-7])$")
        message(FATAL_ERROR "${PREFECTURES}: malformed prefecture line: ${line}")
    endif()
    string(APPEND text "P\t${CMAKE_MATCH_1}\t${CMAKE_MATCH_2}\t${CMAKE_MATCH_3}\t${CMAKE_MATCH_4}\n")
endforeach()
sample_data_lines(${MUNICIPALITIES} lines)
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([0-9][0-9][0-9][0-9][0-9])\t([^\t]+)\t([^\t]+)\t[0-9]+$")
        message(FATAL_ERROR "${MUNICIPALITIES}: malformed municipality line: ${line}")
    endif()
    string(APPEND text "C\t${CMAKE_MATCH_1}\t${CMAKE_MATCH_2}\t${CMAKE_MATCH_3}\n")
endforeach()
sample_data_lines(${TOWNS} lines)
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([0-9]+)\t[0-9]+\t([^\t]+)\t([^\t]+)\t([^\t]*)\t([^\t]*)\t")
        message(FATAL_ERROR "${TOWNS}: malformed town line: ${line}")
    endif()
    string(APPEND text "T\t${CMAKE_MATCH_1}\t${CMAKE_MATCH_2}\t${CMAKE_MATCH_3}\t"
                       "${CMAKE_MATCH_4}\t${CMAKE_MATCH_5}\n")
endforeach()
file(WRITE ${TARGET} "${text}")
