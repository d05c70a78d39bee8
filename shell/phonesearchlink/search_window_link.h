#pragma once

// Opens the name and address search window (one program-wide window), after installing the
// address-book program's side of what the window reaches above it.
void OpenNameAdrsSearch();
