# The target `program`: what the program folder holds and the program runs on (the program, the
# search library, the stand-ins of outside libraries and programs, the data the build writes),
# without the tests and the developer programs. `scripts/dev.sh run` builds it alone: on a fresh
# two-core machine the test programs are more than a third of the build.

# Appends to the list named by out the targets of folder and of the folders below it that are
# built with everything, leaving out the developer programs even where those are.
function(zelmot_program_targets folder out)
    set(found ${${out}})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
        get_target_property(developer ${target} ZELMOT_DEVELOPER_PROGRAM)
        if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT excluded AND NOT developer)
            list(APPEND found ${target})
        endif()
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        zelmot_program_targets(${subfolder} found)
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Called before the tests' folder is added: the folders added so far hold the program's parts.
function(zelmot_add_program_target)
    get_property(folders DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
    set(parts)
    foreach(folder IN LISTS folders)
        zelmot_program_targets(${folder} parts)
    endforeach()
    add_custom_target(program)
    add_dependencies(program ${parts})
endfunction()
