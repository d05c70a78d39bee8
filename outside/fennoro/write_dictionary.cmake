# Writes the hyphenation stand-in's dictionary from the sample data set's area-code prefixes:
# cmake -DSOURCE=area_codes.tsv -DTARGET=Dic/Fennoro.dic -P write_dictionary.cmake
# Each data line "prefix<TAB>length<TAB>since" becomes "prefix length since" with the date as
# YYYYMMDD (0 when the entry always applies).
file(STRINGS ${SOURCE} lines ENCODING UTF-8)
set(text "# Area-code prefixes, written by the build from data/sample/area_codes.tsv\n")
set(header_seen FALSE)
foreach(line IN LISTS lines)
    if(line STREQUAL "" OR line MATCHES "^#")
        continue()
    endif()
    if(NOT header_seen)
        set(header_seen TRUE)
        continue()
    endif()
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
