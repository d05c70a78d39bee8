# Include folders by layer. Our headers are included by their path from the repository root
# ("common/data/open_book.h"), so a folder of the build stands for each layer: it holds one
# link, named like the layer's folder, to that folder alone. A target gets the folder of its own
# layer, and the layers below come with the libraries it links, so a header of a higher layer
# (or of a layer beside it) is not found and the include fails to compile. A relative include
# ("../../shell/...") is still found beside the including file: the layer check on the build's
# dependency records catches that.
#
#     zelmot_layer_includes(exchange PUBLIC exchange outside/include)
function(zelmot_layer_includes target scope)
    foreach(folder ${ARGN})
        string(REPLACE "/" "_" view ${folder})
        set(view_root ${PROJECT_BINARY_DIR}/layers/${view})
        set(link ${view_root}/${folder})
        if(NOT IS_SYMLINK ${link})
            get_filename_component(parent ${link} DIRECTORY)
            file(MAKE_DIRECTORY ${parent})
            file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
        endif()
        target_include_directories(${target} ${scope} ${view_root})
    endforeach()
endfunction()
