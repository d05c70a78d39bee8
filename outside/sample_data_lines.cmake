# The data lines of a sample data set file for the stand-ins' dictionary writers: without
# comments, blank lines and the first other line, which names the columns.
function(sample_data_lines source out)
    file(STRINGS ${source} lines ENCODING UTF-8)
    set(result "")
    set(header_seen FALSE)
    foreach(line IN LISTS lines)
        if(line STREQUAL "" OR line MATCHES "^#")
            continue()
        endif()
        if(NOT header_seen)
            set(header_seen TRUE)
            continue()
        endif()
        list(APPEND result "${line}")
    endforeach()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Appends one dictionary line per data line of a sample file to the variable named by text_var:
# each line must match the whole of pattern and becomes replacement (with \\1... for its groups);
# any other line stops the build, naming the file and the kind of record.
function(append_dictionary_records text_var source what pattern replacement)
    sample_data_lines(${source} lines)
    set(text "${${text_var}}")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "${pattern}")
            message(FATAL_ERROR "${source}: malformed ${what} line: ${line}")
        endif()
        string(REGEX REPLACE "${pattern}" "${replacement}" record "${line}")
        string(APPEND text "${record}\n")
    endforeach()
    set(${text_var} "${text}" PARENT_SCOPE)
endfunction()
