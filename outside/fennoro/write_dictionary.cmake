# Writes the hyphenation stand-in's dictionary from the sample data set's area-code prefixes:
# cmake -DSOURCE=area_codes.tsv -DTARGET=Dic/Fennoro.dic -P write_dictionary.cmake
# Each data line "prefix<TAB>length<TAB>since" becomes "prefix length since" with the date as
# YYYYMMDD (0 when the entry always applies).
include(${CMAKE_CURRENT_LIST_DIR}/../sample_data_lines.cmake)
sample_data_lines(${SOURCE} lines)
set(text "# Area-code prefixes, written by the build from data/sample/area_codes.tsv\n")
foreach(line IN LISTS lines)
    if(line MATCHES "^([0-9]+)\t([0-9]+)\t?$")
        string(APPEND text "${CMAKE_MATCH_1} ${CMAKE_MATCH_2} 0\n")
    elseif(line MATCHES "^([0-9]+)\t([0-9]+)\t([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        string(APPEND text "${CMAKE_MATCH_1} ${CMAKE_MATCH_2} "
                           "${CMAKE_MATCH_3}${CMAKE_MATCH_4}${CMAKE_MATCH_5}\n")
    else()
        message(FATAL_ERROR "${SOURCE}: malformed area-code line: ${line}")
    endif()
endforeach()
file(WRITE ${TARGET} "${text}")
