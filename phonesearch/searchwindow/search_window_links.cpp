/*
 * Holds one process-wide SearchWindowShell pointer. Installing one returns the previous so the
 * caller can put it back.
 */
#include "phonesearch/searchwindow/search_window_links.h"

namespace {

SearchWindowShell* installedShell = nullptr;

} // namespace

SearchWindowShell* setSearchWindowShell(SearchWindowShell* shell) {
    SearchWindowShell* previous = installedShell;
    installedShell = shell;
    return previous;
}

SearchWindowShell* searchWindowShell() {
    return installedShell;
}
